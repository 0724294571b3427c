// frmReturn: the checks an item must pass before it is returned.
#include <cmath>

#include "common/caller_context.h"
#include "common/entry_aids.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/screen_aids.h"
#include "editor/return_document.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "returns/frmReturn.h"
#include "returns/frmReturn_internal.h"

namespace siq::returns {

using namespace detail;
using ado::sqlNumber;

namespace {

// Informs, moves the focus to the control that needs fixing and returns false, so each check in
// fnNoerrors is a single return.
bool refuse(const char* message, forms::Control& focus) {
    inform(message);
    focusIfPossible(focus);
    return false;
}

}  // namespace

// Packing and free quantities of the item already taken back from the invoice by other
// uncancelled returns (the document being edited counts through the editor's own lines).
void frmReturn::AlreadyReturned(double& packs, double& free) {
    auto& ed = Editor();
    // A document with no id yet has no saved lines to leave out, so the exclusion is added only
    // when the id is nonzero.
    const std::string thisDocument =
        ed.documentId() != 0 ? " and d.idInvoiceId <> " + sqlNumber(ed.documentId()) : "";
    // Only returned lines (idratetype 1) of this item in this shop count, and only under
    // uncancelled headers; isnull makes no rows count as 0.
    auto rs = callerContext().adocon->Execute(
        "select isnull(sum(d.idpquantity),0), isnull(sum(d.idFreeQuantity),0) "
        "from losSIQuotationDetail d, losSIQuotationHeader h where d.idquantity=" +
        sqlNumber(invoiceId()) + " and d.idShopId=" + shopId() +
        " and d.idratetype=1 and d.iditemid=" + sqlNumber(itemId()) +
        " and h.ihInvoiceId=d.idInvoiceId and h.ihShopId=d.idShopId and h.ihcancelled=0" +
        thisDocument);
    packs = rs->Eof() ? 0 : numberOf(rs->Fields(0).Value());
    free = rs->Eof() ? 0 : numberOf(rs->Fields(1).Value());
    rs->Close();
}

bool frmReturn::ItemAlreadyReturnedInList() {
    // Looks through the editor's item lines for a returned line of the chosen item. In mode "E"
    // this check is skipped, since the line being changed is itself in the list.
    for (BillLine line : BillLines(Editor().itemLines()))
        if (line.itemId() == itemId() && line.isReturned()) return true;
    return false;
}

// The checks run in screen order: invoice, return period, item, duplicate, number format,
// quantities against what was sold, nonzero, then the location split. The first failure informs
// and stops.
bool frmReturn::fnNoerrors() {
    if (cboInvoiceNo.ListIndex() < 0) return refuse("Select the invoice number", cboInvoiceNo);
    if (!WithinReturnPeriod(true)) {
        focusIfPossible(cboInvoiceNo);
        return false;
    }
    if (cboItem.ListIndex() < 0) return refuse("Select item", cboItem);
    if (strMode == "N" && ItemAlreadyReturnedInList())
        return refuse("Item already entered to list for return", cboItem);
    if (itemId() == 0) return refuse("Select the item", cboItem);
    // a pasted quantity passed no key filter: the same limits, no sign
    for (forms::TextBox* box : {&txtReturnQty, &txtReturnFreeQuantity})
        if (!trimBlanks(box->Text()).empty() &&
            !fnCheckNumber(*box, 12, 3, 1e12, "Enter returned quantity",
                           callerContext().MsgboxTitle))
            return false;
    // Example: sold 10 with 4 returned by other returns leaves 6 for this one. 6 passes, while 6.5
    // is refused; the 1e-9 margin only absorbs rounding in the sums.
    double returnedPacks = 0, returnedFree = 0;
    AlreadyReturned(returnedPacks, returnedFree);
    const double returnQty = val(txtReturnQty.Text());
    const double returnFree = val(txtReturnFreeQuantity.Text());
    // Other returns of the invoice count too: together they never exceed what was sold.
    if (returnedPacks + returnQty > val(txtInvoiceQty.Text()) + 1e-9)
        return refuse("Return quantity should not be more than invoice quantity", txtReturnQty);
    if (returnedFree + returnFree > val(txtFreeQuantity.Text()) + 1e-9) {
        inform("Returned Free Quantity should not be more than Free Quantity");
        txtReturnFreeQuantity.setSelStart(0);
        txtReturnFreeQuantity.setSelLength(static_cast<int>(txtReturnFreeQuantity.Text().size()));
        focusIfPossible(txtReturnFreeQuantity);
        return false;
    }
    // Both return quantities empty or 0 leaves nothing to return.
    if (returnQty == 0 && returnFree == 0) return refuse("Enter returned quantity", txtReturnQty);
    // Only the location split must add up to the return quantity, in packings; the expiry rows are
    // not checked against it here.
    if (HasMultipleLocations() && std::abs(LocationPacks() - returnQty) > 1e-9)
        return refuse("The Sum of Location Quantity  and Return Quantity must be equal",
                      txtLocationQuantity);
    return true;
}

}  // namespace siq::returns
