// frmINV: the return boxes, a returned line's change handed to the return path, and what the
// return path shows of a returned invoice (return_document.h).

#include "common/amount_in_words.h"
#include "common/entry_aids.h"
#include "common/format.h"
#include "common/rows/bill_line.h"
#include "common/screen_aids.h"
#include "common/screen_face.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "editor/return_hooks.h"
#include "platform/automation/error.h"

namespace siq::editor {

using namespace detail;

namespace {

// Each thread holds one ReturnHooks, default-constructed until installReturnHooks replaces it.
// Every caller tests a hook before calling it, so an unset hook makes its key or button do
// nothing.
ReturnHooks& installedHooks() {
    thread_local ReturnHooks hooks;
    return hooks;
}

bool present(const Variant& v) {
    return !v.isNull() && !v.isEmpty();
}

}  // namespace

// The whole set is replaced at once; hooks left empty in the argument become unset.
void installReturnHooks(ReturnHooks hooks) {
    installedHooks() = std::move(hooks);
}

const ReturnHooks& returnHooks() {
    return installedHooks();
}

// When no ReturnDocument screen is loaded, this throws AutomationError with ObjectRequired rather
// than returning null.
ReturnDocument& ReturnDocument::loaded() {
    auto* document = loadedScreen<ReturnDocument>();
    if (!document) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *document;
}

void frmINV::txtReturnNo_KeyPress(int& keyAscii) {
    trap("txtReturnNo_KeyPress", [&] {
        // Setting keyAscii to 0 consumes the Enter. Any other key, or Enter when the box is
        // disabled or there is no lookup hook, goes to EnterToTab.
        if (keyAscii == forms::vbKeyReturn && txtReturnNo.Enabled() &&
            returnHooks().lookUpReturnNo) {
            keyAscii = 0;
            returnHooks().lookUpReturnNo(*this);
            return;
        }
        EnterToTab(keyAscii);
    });
}

void frmINV::cmdReturn_Click() {
    if (returnHooks().openReturnEntry) returnHooks().openReturnEntry(*this);
}

// The result is true only when the selected line is a returned line and the hook took it. With no
// selection, or a line that is not returned, the caller keeps handling the change itself.
bool frmINV::ChangeReturnedLine() {
    forms::ListItem* line = lvwBillItems.SelectedItem();
    if (!line || !BillLine(*line).isReturned() || !returnHooks().changeReturnedLine) return false;
    returnHooks().changeReturnedLine(*this);
    return true;
}

void frmINV::focusReturnNumber(bool select) {
    if (select) {
        txtReturnNo.setSelStart(0);
        txtReturnNo.setSelLength(static_cast<int>(txtReturnNo.Text().size()));
    }
    focusIfPossible(txtReturnNo);
}

// The screen is reset for a new return. A combo's index is set only when something is selected.
// Each grid is left with a single row. The return button stays disabled until allowReturnEntry
// enables it.
void frmINV::clearForReturn() {
    for (forms::TextBox* box :
         {&txtCustCard, &txtCustomerName, &txtAddress, &txtChequeNo, &txtRefno, &txtRemark,
          &txtBillTotal, &txtOtherCharge, &txtOtherTotal, &txtGrandTotal, &txtTotalTax,
          &txtInvoiceAmount, &txtWords, &txtAmtReceived, &txtDisPercent, &txtDiscAmt, &txtdiscount,
          &txtdiscountamt, &txtReturnNo})
        box->setText("");
    for (forms::ComboBox* list : {&cboCustomer, &cboSalesperson, &cboDiscountAcc})
        if (list->ListIndex() != -1) list->setListIndex(-1);
    lvwBillItems.ListItems.Clear();
    lvwOthers.ListItems.Clear();
    lvwAll.ListItems.Clear();
    for (forms::FlexGrid* grid : {&flxLocations, &flxexpiry, &flxExpiryFromGdn}) grid->setRows(1);
    lngReturnedInvoiceID = 0;
    lastCustomerId = 0;
    blnLinesLocked = false;
    cmdReturn.setEnabled(false);
}

// Cash invoices show their bank/cash account; credit ones the due date.
void frmINV::showReturnedInvoice(const ReturnedInvoiceHeader& header) {
    suite::CommonGen gen;
    if (present(header.bankCashAccountId)) {
        chkCash.setValue(1);
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&cboBankCash, &lblBankCash}) {
            c->setVisible(true);
            c->setEnabled(true);
        }
        gen.selectComboItemByValue(cboBankCash, header.bankCashAccountId);
        fraDuedate.setVisible(false);
        lblCustomer.setVisible(false);
    } else {
        chkCash.setValue(0);
        for (forms::Control* c : std::initializer_list<forms::Control*>{&cboBankCash, &lblBankCash})
            c->setVisible(false);
        cboBankCash.setListIndex(-1);
        fraDuedate.setVisible(true);
    }
    txtChequeNo.setText(header.chequeNo);
    txtChequeNo.setEnabled(false);
    // Setting this id makes preview possible and lets SaveRefusal check the returned invoice.
    lngReturnedInvoiceID = header.invoiceId;
    gen.selectComboItemByValue(cboCustomer, header.customerId);
}

// This re-enables the return button that clearForReturn disabled.
void frmINV::allowReturnEntry(const std::string& referenceNo) {
    cmdReturn.setEnabled(true);
    txtRefno.setText(referenceNo);
}

void frmINV::showSoldInvoice(const SoldInvoiceTotals& totals) {
    if (present(totals.discountAccountId))
        suite::CommonGen().selectComboItemByValue(cboDiscountAcc, totals.discountAccountId);
    txtRemark.setText(totals.remark);
    // One formatted text feeds the bill total, invoice amount, grand total and words. For example,
    // 1234.5 becomes "1234.50".
    const std::string amount = formatNumber(totals.amount, "0.00##");
    txtBillTotal.setText(amount);
    txtInvoiceAmount.setText(amount);
    txtDisPercent.setText(formatNumber(totals.discountPercent, "0.00##"));
    txtGrandTotal.setText(amount);
    txtWords.setText(fnAmountInWords(amount));
    optAmount.setValue(true);
}

// blnLinesLocked is always set, which blocks any proforma copy. The header controls are disabled
// only while OK is enabled.
void frmINV::lockAsSold() {
    blnLinesLocked = true;
    if (!cmdOk.Enabled()) return;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &fraCashCredit, &fraDiscountKind, &txtRemark, &cboCustomer, &chkCash})
        c->setEnabled(false);
}

}  // namespace siq::editor
