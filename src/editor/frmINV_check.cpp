// frmINV: the document check the OK action runs inside its transaction, before any write.
#include <cmath>

#include "common/caller_context.h"
#include "common/entry_aids.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/quantities.h"
#include "common/rows/bill_line.h"
#include "common/rows/grid_line_rows.h"
#include "common/settings_file.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/command.h"
#include "platform/automation/app_folder.h"

namespace siq::editor {

using namespace detail;

namespace {

// Half of the last kept decimal, so two quantities that differ by less than 0.0005 count as equal
// in the location and expiry checks.
constexpr double kQuantityTolerance = 0.0005;  // quantities are kept to three decimals

// Shows the message, moves focus to the control to correct and returns false, so a check can end
// with a single `return refuse(...)`.
bool refuse(std::string_view text, forms::Control& focus, int icon = forms::vbInformation) {
    forms::msgBox(text, icon, callerContext().MsgboxTitle);
    focusIfPossible(focus);
    return false;
}

}  // namespace

// Checks run in a fixed order and stop at the first failure. Cheap field checks come first, and
// the database-backed credit, location and expiry checks come last. A true result means every
// check passed or the user accepted an exceeded credit limit.
bool frmINV::DocumentCheck() {
    // pasted texts and numbers passed no key filter: the header columns' sizes, and the
    // discount box's own limits
    const std::string& title = callerContext().MsgboxTitle;
    // Each box is paired with the largest text length its column accepts.
    const std::pair<forms::TextBox*, size_t> texts[] = {{&txtCustomerName, 100},
                                                        {&txtRefno, 50},
                                                        {&txtAddress, 250},
                                                        {&txtChequeNo, 30},
                                                        {&txtRemark, 250}};
    for (const auto& [box, size] : texts)
        if (!fnCheckText(*box, size, title)) return false;
    // A blank discount box is skipped. Otherwise it must read as a number of at most 12 digits
    // with 2 decimals and below 1e12.
    if (!trimBlanks(txtDisPercent.Text()).empty() &&
        !fnCheckNumber(txtDisPercent, 12, 2, 1e12, "Discount entered is not possible", title))
        return false;
    if (trimBlanks(txtCustomerName.Text()).empty())
        return refuse("Enter customer name", txtCustomerName);
    // Once the transaction is marked finished, a typed name is not enough: a customer from the
    // list must be selected.
    if (chktransFinished.Value() == 1 && cboCustomer.ListIndex() < 0)
        return refuse("Select customer name", cboCustomer);
    if (chkCash.Value() == 1 && cboBankCash.ListIndex() < 0)
        return refuse("Select Cash Account", cboBankCash);
    // The sales person is demanded only when the shop setting file in the application folder holds
    // 1 for "getsalesperson".
    if (numericSwitch(fnReadSetting("getsalesperson", appFolder() + "/ShopSetting.txt")) == 1 &&
        cboSalesperson.ListIndex() < 0)
        return refuse("Select Sales Person", cboSalesperson);
    // This uses a plain message box instead of refuse because the user is taken to the item page
    // (tab 0) rather than to a control.
    if (lvwBillItems.ListItems.Count() == 0) {
        forms::msgBox("Atleast one detail needed", forms::vbInformation,
                      callerContext().MsgboxTitle);
        SSTab.setTab(0);
        return false;
    }
    // The bank/cash list is hidden only in the credit state, so only credit documents face the
    // credit-limit check.
    if (!cboBankCash.Visible() && !CreditLimitAccepted()) return false;
    if (!LocationQuantitiesMatch()) return false;
    return ExpiryQuantitiesMatch();
}

// Asks the stored procedure whether this amount would take the selected customer past the limit
// for the shop and process date. The return-value parameter is appended first so that it sits at
// index 0.
bool frmINV::CreditLimitAccepted() {
    auto& ctx = callerContext();
    ado::Command cmd;
    cmd.ActiveConnection = ctx.adocon;
    cmd.CommandText = "spCustomerCreditLimitExceeds";
    cmd.CommandType = ado::adCmdStoredProc;
    cmd.Parameters().Append(
        cmd.CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 0));
    cmd.Parameters().Append(cmd.CreateParameter("@companyid", ado::adInteger, ado::adParamInput, 0,
                                                Variant(ctx.intcompanyid)));
    cmd.Parameters().Append(cmd.CreateParameter(
        "@customerid", ado::adInteger, ado::adParamInput, 0,
        Variant(static_cast<long long>(cboCustomer.ItemData(cboCustomer.ListIndex())))));
    cmd.Parameters().Append(cmd.CreateParameter("@shopid", ado::adInteger, ado::adParamInput, 0,
                                                Variant(ctx.intShopID)));
    cmd.Parameters().Append(cmd.CreateParameter("@processdate", ado::adDate, ado::adParamInput, 0,
                                                Variant(ctx.ProcessDate)));
    cmd.Parameters().Append(cmd.CreateParameter("@amount", ado::adDecimal, ado::adParamInput, 0,
                                                Variant(val(txtInvoiceAmount.Text()))));
    cmd.Execute();
    // Only a return value of exactly 1 means the limit is exceeded. Any other value accepts
    // without asking.
    if (cmd.Parameters(0).Value.toInt() != 1) return true;
    // The default button is No, so pressing Enter refuses the save.
    return forms::msgBox(std::string("Credit limit exceeds for this customer") + "\n" +
                             "Are you sure to continue anyway.",
                         forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                         ctx.MsgboxTitle) == forms::vbYes;
}

// This is skipped when the location grid holds no data row (only its heading) or when the shop
// does not use location arrangement.
bool frmINV::LocationQuantitiesMatch() {
    if (flxLocations.Rows() < 2 ||
        !fnLocationArrangement(static_cast<int16_t>(callerContext().intShopID)))
        return true;
    const LocationRows places(flxLocations);
    // Each bill line's quantity must equal the sum of the location rows with the same item and
    // packing type. For example, a line of 10 with locations 4 and 6.0004 passes (difference
    // 0.0004), but 4 and 5.999 fails (difference 0.001).
    for (const BillLine line : BillLines(lvwBillItems)) {
        double placed = 0;
        for (int r = places.first(); r <= places.last(); ++r)
            if (places[r].isOf(line.itemId(), line.packingTypeId())) placed += places[r].itemQty();
        if (std::fabs(placed - line.quantity()) > kQuantityTolerance) {
            forms::msgBox(std::string("Received Quantity and the Sum of ") +
                              "Location Quantity must be equal." + "\n\n" +
                              "To enter quantities in locations, " +
                              "right click on a row and select Edit",
                          forms::vbExclamation, callerContext().MsgboxTitle);
            return false;
        }
    }
    return true;
}

// Expiry rows are matched on the item id alone, without the packing type. Only items that carry an
// expiry date are compared.
bool frmINV::ExpiryQuantitiesMatch() {
    if (flxexpiry.Rows() < 2) return true;
    const ExpiryRows dates(flxexpiry);
    for (const BillLine line : BillLines(lvwBillItems)) {
        if (!fnHasExpiry(line.itemId())) continue;
        double dated = 0;
        for (int r = dates.first(); r <= dates.last(); ++r)
            if (dates[r].itemId() == line.itemId()) dated += dates[r].itemQty();
        if (std::fabs(dated - line.quantity()) > kQuantityTolerance) {
            forms::msgBox(std::string("The InvoicedQuantity and the Sum of ") +
                              "Expiry Quantity must be equal." + "\n\n" +
                              "To enter quantities in expiry details, " +
                              "right click on a row and select Edit",
                          forms::vbExclamation, callerContext().MsgboxTitle);
            return false;
        }
    }
    return true;
}

}  // namespace siq::editor
