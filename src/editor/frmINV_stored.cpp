// frmINV: a stored document shown as the register opens it (opened_document.h).
#include "common/amount_in_words.h"
#include "common/format.h"
#include "common/screen_aids.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "editor/header_record.h"

namespace siq::editor {

using namespace detail;

// The guard sets holdRate_ for the whole method. On every exit, a throw included, it clears the
// flag and empties heldRate_, so nothing held while these controls are filled outlives the call.
void frmINV::showStoredHeader(const StoredHeader& h) {
    struct RateHeld {
        frmINV& form;
        explicit RateHeld(frmINV& f) : form(f) { form.holdRate_ = true; }
        ~RateHeld() {
            form.holdRate_ = false;
            form.heldRate_.reset();
        }
    } const rateHeld(*this);
    suite::CommonGen gen;
    gen.selectComboItemByValue(cboCustomer, h.customerId);
    // A Null stored date leaves documentDate and the process date text as they already were.
    if (!h.invoiceDate.isNull()) {
        documentDate = h.invoiceDate.toDate();
        txtProcessDate.setText(formatDate(documentDate, "dd/mm/yyyy"));
    }
    txtBillNo.setText(h.invoiceNo);
    txtRefno.setText(h.referenceNo);
    if (!h.discountAccountId.isNull())
        gen.selectComboItemByValue(cboDiscountAcc, h.discountAccountId);
    // A stored bank/cash account makes the document a cash one and shows its list. Without one,
    // the document is shown as credit with the list hidden, and only then is a stored due date
    // shown.
    if (!h.bankCashAccountId.isNull()) {
        chkCash.setValue(1);
        cboBankCash.setVisible(true);
        gen.selectComboItemByValue(cboBankCash, h.bankCashAccountId);
    } else {
        chkCash.setValue(0);
        cboBankCash.setVisible(false);
        // A stored due date is shown as stored: the check is for dates a person changes.
        if (!h.dueDate.isNull()) ShowStoredDueDate(h.dueDate.toDate());
    }
    if (!h.salespersonId.isNull()) gen.selectComboItemByValue(cboSalesperson, h.salespersonId);
    txtChequeNo.setText(h.chequeNo);
    txtRemark.setText(h.remarks);
    // The amount is formatted once and that same text feeds both the amount box and the words, so
    // the words always match the digits shown; 1234.5 shows as "1234.50".
    const std::string amount = formatNumber(h.invoiceAmount, "0.00##");
    txtInvoiceAmount.setText(amount);
    txtAddress.setText(h.address);
    txtDisPercent.setText(formatNumber(h.discountPercent, "0.00##"));
    txtExchangeRate.setText(h.exchangeRate);
    txtWords.setText(fnAmountInWords(amount));
    txtCustomerName.setText(h.customerName);
}

// The return number box and label appear, locked, only when the stored row names a returned
// invoice; otherwise both are hidden.
void frmINV::showStoredState(const StoredHeader& h, bool linesLocked) {
    blnLinesLocked = linesLocked;
    if (!h.returnsAnInvoice) {
        txtReturnNo.setVisible(false);
        lblReturnNo.setVisible(false);
    } else {
        txtReturnNo.setText(h.returnedInvoiceNo);
        txtReturnNo.setVisible(true);
        lblReturnNo.setVisible(true);
        txtReturnNo.setLocked(true);
    }
    // Only a true flag touches the box; a false one leaves the box as it already is.
    if (h.transFinished) chktransFinished.setValue(1);
    // The save writes the box back: a proforma re-saved unchanged stays a proforma.
    if (h.proforma) chkProforma.setValue(1);
}

// Disabling OK is what keeps the document from being saved; the reason is appended to the existing
// caption.
void frmINV::openReadOnly(const std::string& reason) {
    cmdOk.setEnabled(false);
    setCaption(Caption() + " (read only: " + reason + ")");
}

void frmINV::focusCancel() {
    focusIfPossible(cmdCancel);
}

}  // namespace siq::editor
