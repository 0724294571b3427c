// frmINV: the header fields (customer, bank/cash, cash or credit, card, due date), the form
// keys and the close question.
#include "common/format.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "printing/text_bill.h"
#include "suite/user_auditing.h"

#include "common/currency.h"

namespace siq::editor {

int64_t frmINV::customerId() const {
    return cboCustomer.selectedData();
}

int64_t frmINV::bankCashAccountId() const {
    return cboBankCash.selectedData();
}

// A bank/cash account counts only while its list is shown and has a selection, which happens only
// in the cash state.
int16_t frmINV::documentCurrency() const {
    return siq::documentCurrency(callerContext(),
                                 cboBankCash.Visible() && cboBankCash.ListIndex() >= 0,
                                 bankCashAccountId(), customerId());
}

double frmINV::discountPercent() const {
    return typedDiscountPercent();
}

// The exact percent from a typed discount amount is used only while the box still shows exactly
// the text stored with it. Any edit, or an empty stored text, falls back to parsing the box.
double frmINV::typedDiscountPercent() const {
    if (exactDiscount_.shown == txtDisPercent.Text() && !exactDiscount_.shown.empty())
        return exactDiscount_.percent;
    return val(txtDisPercent.Text());
}

using namespace detail;

namespace {

constexpr const char* kRelatedDetailsLost = "Related details will be lost, Do you want to continue";

}  // namespace

// The due period is truncated toward zero to whole days, so 30.7 gives the document date plus 30.
Date frmINV::DueDateFor(double duePeriod) const {
    return Date{documentDate.days + static_cast<double>(static_cast<int64_t>(duePeriod))};
}

// Returning false without asking makes the caller reselect the previous customer or account.
bool frmINV::AskRelatedDetailsLost() {
    if (blnLinesLocked) return false;  // the lines stay, so the earlier choice comes back
    return forms::msgBox(kRelatedDetailsLost, forms::vbYesNo | forms::vbInformation,
                         callerContext().MsgboxTitle) == forms::vbYes;
}

// Rows are removed from the last one up to the heading. removeGridRow shrinks the grid to its
// heading on the final row. The net amount is cleared on a customer change and kept on a bank/cash
// change.
void frmINV::ClearItemLines(bool clearNetAmount) {
    lvwBillItems.ListItems.Clear();
    // The godown and location rows belong to the lines just cleared.
    lvwAll.ListItems.Clear();
    for (int r = flxLocations.Rows() - 1; r >= flxLocations.FixedRows(); --r)
        removeGridRow(flxLocations, r);
    txtBillTotal.setText("");
    txtGrandTotal.setText("");
    txtAmtReceived.setText("");
    if (clearNetAmount) txtInvoiceAmount.setText("");
}

void frmINV::cboCustomer_Click() {
    trap("cboCustomer_Click", [&] {
        const long id = cboCustomer.selectedData();
        // The due period and due date are refreshed on every click, including the reselection of a
        // previous customer.
        DuePeriod = val(objDB_
                            ->returnFieldFrom("ashopCustomerDetails", "DuePeriod",
                                              " CustomerID= " + ado::sqlNumber(int64_t{id}) +
                                                  " and shopid=" + shopId())
                            .toString());
        dtpDueDate.setValue(DueDateFor(DuePeriod));
        // The question is asked only for a real switch: not during a reselection, with a customer
        // selected, lines present, a previous nonzero customer and a different id.
        if (!restoringCustomer_ && cboCustomer.Visible() && cboCustomer.ListIndex() >= 0 &&
            lvwBillItems.ListItems.Count() > 0 && lastCustomerId != 0 && id != lastCustomerId) {
            if (AskRelatedDetailsLost()) {
                ClearItemLines(true);
            } else {
                // Reselecting fires this handler again. The flag makes that nested call skip the
                // question, and the nested call refreshes the card and rates for the previous
                // customer.
                restoringCustomer_ = true;
                objGen_->selectComboItemByValue(cboCustomer, Variant(int64_t{lastCustomerId}));
                restoringCustomer_ = false;
                return;
            }
        }
        txtCustCard.setText(
            objDB_
                ->returnFieldFrom("acustomermaster where customerid=" + ado::sqlNumber(int64_t{id}),
                                  "CustomerCardNo")
                .toString());
        // A customer of 0, or the same one again, keeps the typed name and address.
        if (id != 0 && id != lastCustomerId) FillCustomerNameAndAddress(id);
        GetExchangeRate();
        fnBuildRateList(strExchangeRates, "C", id);
        // lastCustomerId keeps the last nonzero customer, so clearing the selection does not lose
        // what a later switch is compared with.
        if (id != 0) lastCustomerId = id;
    });
}

// Decision: a newly chosen customer brings its own name and first address line, so a line can
// be added without typing them; the user may still change both, and choosing the same customer
// again keeps what was typed.
void frmINV::FillCustomerNameAndAddress(long customerId) {
    auto rs = callerContext().adocon->Execute(
        "select CustomerName, Address1 from aCustomerMaster where CustomerID = " +
        ado::sqlNumber(int64_t{customerId}));
    // When no row exists, the name and address are left as they were. Null fields become empty
    // text.
    if (!rs->Eof()) {
        auto text = [](const Variant& v) { return v.isNull() || v.isEmpty() ? "" : v.toString(); };
        txtCustomerName.setText(text(rs->Fields(0).Value()));
        txtAddress.setText(text(rs->Fields(1).Value()));
    }
    rs->Close();
}

void frmINV::cboBankCash_Click() {
    trap("cboBankCash_Click", [&] {
        const long id = cboBankCash.selectedData();
        if (!restoringBankCash_ && cboBankCash.Visible() && cboBankCash.ListIndex() >= 0 &&
            lvwBillItems.ListItems.Count() > 0) {
            auto currencyOf = [&](int64_t account) {
                return objDB_
                    ->returnFieldFrom("aaccountmaster", "currencyid",
                                      "accountid=" + ado::sqlNumber(account))
                    .toString();
            };
            // Currencies are compared as the text of currencyid. Only a change of currency puts
            // the lines at risk; another account in the same currency passes silently.
            if (currencyOf(id) != currencyOf(lastBankCashAccountId)) {
                if (AskRelatedDetailsLost()) {
                    ClearItemLines(false);
                } else {
                    // This works like the customer reselection: the flag suppresses the question
                    // in the nested click.
                    restoringBankCash_ = true;
                    objGen_->selectComboItemByValue(cboBankCash,
                                                    Variant(int64_t{lastBankCashAccountId}));
                    restoringBankCash_ = false;
                    return;
                }
            }
        }
        GetExchangeRate();
        fnBuildRateList(strExchangeRates, "A", id);
        if (id != 0) lastBankCashAccountId = id;
    });
}

void frmINV::cboBankCash_LostFocus() {
    trap("cboBankCash_LostFocus", [&] {
        const auto bankGroup = objDB_->returnFieldFrom("asettings", "BankGroupID").toString();
        const auto group =
            objDB_
                ->returnFieldFrom(
                    "aaccountmaster", "GroupID",
                    "accountid=" + ado::sqlNumber(int64_t{cboBankCash.selectedData()}))
                .toString();
        // The cheque number is enabled only for a selected account whose group equals the bank
        // group setting, compared as numbers. An empty group disables it.
        txtChequeNo.setEnabled(cboBankCash.ListIndex() >= 0 && !group.empty() &&
                               val(group) == val(bankGroup));
    });
}

// Item entry and the header writer take a visible bank/cash list for a cash document, so the
// list is shown exactly in the cash state and hidden in the credit state.
void frmINV::UseCashAccount() {
    auto rs = callerContext().adocon->Execute(
        "select DefaultCashAccountID from aShops where ShopId = " + shopId());
    // When the shop row is missing, an empty value is passed, so no default account is selected.
    const Variant account = rs->Eof() ? Variant() : rs->Fields(0).Value();
    rs->Close();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cboBankCash, &lblBankCash}) {
        c->setVisible(true);
        c->setEnabled(true);
    }
    fraDuedate.setVisible(false);
    // Selecting the default account fires cboBankCash_Click, which refreshes the exchange rate
    // with the list already visible.
    objGen_->selectComboItemByValue(cboBankCash, account);
}

void frmINV::UseCredit() {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cboBankCash, &lblBankCash}) {
        c->setVisible(false);
        c->setEnabled(false);
    }
    // Hidden first: the rate the cleared selection recomputes is then the customer's.
    cboBankCash.setListIndex(-1);
    fraDuedate.setVisible(true);
    fraDuedate.setEnabled(true);
    dtpDueDate.setEnabled(true);
    txtChequeNo.setText("");
}

void frmINV::UseCashOrCredit() {
    // A checkbox value of 1 means cash. Any other value means credit.
    if (chkCash.Value() == 1)
        UseCashAccount();
    else
        UseCredit();
}

void frmINV::optCash_Click() {
    trap("optCash_Click", [&] { UseCashAccount(); });
}

void frmINV::optCredit_Click() {
    trap("optCredit_Click", [&] { UseCredit(); });
}

void frmINV::chkCash_Click() {
    trap("chkCash_Click", [&] { UseCashOrCredit(); });
}

void frmINV::txtCustCard_KeyDown(int keyCode) {
    if (keyCode != forms::vbKeyReturn) return;
    trap("txtCustCard_KeyDown", [&] {
        // The card is read as a number, so nothing typed reaches the statement as text.
        const std::string card = numberToText(val(txtCustCard.Text()));
        const Variant id = objDB_->returnFieldFrom(
            "acustomermaster where CustomerCardNo=" + ado::sqlText(card), "CustomerID");
        // Selecting the found customer fires cboCustomer_Click, which fills in the rest. An
        // unknown card leaves the selection unchanged.
        if (!id.isEmpty() && !id.isNull()) objGen_->selectComboItemByValue(cboCustomer, id);
    });
}

// The due date is checked against the document's own date (the process date of a new
// document, the stored date of an opened one), so an older document keeps its due date.
void frmINV::dtpDueDate_Change() {
    if (dueDateChecking_) return;
    trap("dtpDueDate_Change", [&] {
        // The yyyy/mm/dd strings sort in date order and drop the time, so a due date on the
        // document date itself is accepted.
        if (formatDate(dtpDueDate.Value(), "yyyy/mm/dd") < formatDate(documentDate, "yyyy/mm/dd")) {
            inform("Duedate cannot be less than invoicedate");
            // Resetting the date fires Change again, and the flag ends that nested call before it
            // checks.
            dueDateChecking_ = true;
            dtpDueDate.setValue(DueDateFor(DuePeriod));
            dueDateChecking_ = false;
        }
    });
}

// The flag keeps the check from replacing a stored due date when an opened document is shown.
void frmINV::ShowStoredDueDate(const Date& dueDate) {
    dueDateChecking_ = true;
    dtpDueDate.setValue(dueDate);
    dueDateChecking_ = false;
}

void frmINV::dtpDueDate_KeyDown(int keyCode) {
    if (keyCode == forms::vbKeyReturn) forms::sendKeys("{TAB}");
}

void frmINV::Form_KeyDown(int& keyCode, int shift) {
    trap("Form_KeyDown", [&] {
        switch (keyCode) {
            case forms::vbKeyF10:
                // Each handled key is zeroed so it goes no further. F10 and F11 do nothing while
                // OK is disabled, but F3 and F12 act regardless.
                keyCode = 0;
                if (!cmdOk.Enabled()) return;
                ShowItemPage();
                AddOrEditItem();
                return;
            case forms::vbKeyF11:
                keyCode = 0;
                if (!cmdOk.Enabled()) return;
                ShowOthersPage();
                // F11 opens the charge entry for editing only when charge lines exist. Otherwise
                // it just shows the page.
                if (lvwOthers.ListItems.Count() > 0) {
                    strLineMode = "E";
                    OpenOthersEntry("E");
                }
                return;
            case forms::vbKeyF3:
                keyCode = 0;
                if (CustomerChosen()) OpenItemEntry("N");
                return;
            case forms::vbKeyF12:
                keyCode = 0;
                printing::CashDrawerCheck(*this);
                return;
            default:
                (void)shift;
                return;
        }
    });
}

bool frmINV::hasUnsavedChanges() {
    // A screen with OK disabled never counts as changed. Otherwise the change flag or a changed
    // line count is enough, before any auditing comparison is made.
    if (!cmdOk.Enabled()) return false;
    if (moduleContext().documentChanged || lvwBillItems.ListItems.Count() != billLinesAtStart_ ||
        lvwOthers.ListItems.Count() != otherLinesAtStart_)
        return true;
    auto& object = registerContext().objUserAuditing;
    return object && suite::UserAuditing(object).dataChanged(*this);
}

void frmINV::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
    trap("Form_QueryUnload", [&] {
        // A saved or unchanged document closes without asking.
        if (blnSaved || !hasUnsavedChanges()) return;
        switch (forms::msgBox("Save Changes?",
                              forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton2,
                              callerContext().MsgboxTitle)) {
            case forms::vbNo:
                return;
            case forms::vbYes:
                // The OK action closes the screen itself once the document is saved.
                cancel = 1;
                cmdOk_Click();
                return;
            default:
                // Cancel, or any other answer, keeps the screen open.
                cancel = 1;
                return;
        }
    });
}

}  // namespace siq::editor
