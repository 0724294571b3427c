// frmINV: the writes of the OK action, all inside its transaction: the header, the sold lines,
// the other charges, the returned lines and the "RB" cancellation of the returned invoice.
#include "common/auditing.h"
#include "common/caller_context.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/register_link.h"
#include "editor/charge_records.h"
#include "editor/document_links.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"
#include "editor/line_records.h"
#include "editor/return_hooks.h"
#include "platform/automation/error.h"

namespace siq::editor {

using namespace detail;

namespace {

std::optional<int64_t> selectedId(const forms::ComboBox& combo) {
    if (combo.ListIndex() < 0) return std::nullopt;
    return combo.ItemData(combo.ListIndex());
}

}  // namespace

HeaderRecord frmINV::HeaderFromScreen() const {
    HeaderRecord r;
    r.customerId = selectedId(cboCustomer).value_or(0);
    r.salespersonId = selectedId(cboSalesperson);
    r.referenceNo = txtRefno.Text();
    r.address = txtAddress.Text();
    r.invoiceDate = documentDate;
    r.transFinished = chktransFinished.Value() == 1;
    r.noOfDetails = lvwAll.ListItems.Count();
    r.returnedInvoiceId = lngReturnedInvoiceID;
    r.proforma = chkProforma.Value() == 1;
    r.chosenProformaId = selectedId(cboProforma);
    r.invoiceAmount = numberShown(txtInvoiceAmount.Text());
    r.discountPercent = val(txtDisPercent.Text());
    r.discountAccountId = selectedId(cboDiscountAcc);
    r.cashInvoice = chkCash.Value() == 1;
    r.bankCashAccountId = selectedId(cboBankCash);
    r.chequeNo = txtChequeNo.Text();
    r.dueDate = dtpDueDate.Value();
    r.remarks = txtRemark.Text();
    r.exchangeRates = strExchangeRates;
    r.customerName = txtCustomerName.Text();
    r.bankCashListInUse = cboBankCash.Visible() && cboBankCash.ListIndex() >= 0;
    r.lastBankCashAccountId = lastBankCashAccountId;
    r.lastCustomerId = lastCustomerId;
    return r;
}

// "RA" adds the return path's rows (returned lines, arrivals, stock) after the sold lines;
// a new "RB" cancels the invoice it returns.
int64_t frmINV::WriteDocument() {
    const auto& ctx = callerContext();
    const bool existing = registerContext().strMode == "E";
    const HeaderRecord record = HeaderFromScreen();
    const WrittenHeader header =
        existing ? writeExistingHeader(ctx, lngInvoiceID, record) : writeNewHeader(ctx, record);
    userAuditing().saveUserAuditingInfo(*this, registerContext().strMode, 11, true,
                                        existing ? txtBillNo.Text() : header.invoiceNo,
                                        static_cast<long>(header.invoiceId));
    writeSoldLines(ctx, header.invoiceId, existing, lvwBillItems);
    // Charges shown on the screen are part of the document: written right after its lines.
    writeOtherCharges(ctx, header.invoiceId, existing, lvwOthers);
    if (ctx.strInvoiceType == "RA") {
        // Stored without its returned lines, a return would take nothing back: refuse instead.
        if (!returnHooks().saveReturnAfterDespatch)
            throw AutomationError(err::ObjectRequired, kProjectSource,
                                  "Object required: the return path is not installed");
        returnHooks().saveReturnAfterDespatch(*this, header.invoiceId);
    }
    if (ctx.strInvoiceType == "RB" && !existing && lngReturnedInvoiceID > 0)
        cancelReturnedInvoice(ctx, lngReturnedInvoiceID);
    return header.invoiceId;
}

void frmINV::RefreshRegister(int64_t invoiceId) {
    RegisterRowsLink* reg = loadedRegister();
    const std::string id = std::to_string(invoiceId);
    if (reg) reg->UpdateRegisterRow("ihInvoiceId=" + id, id);
    // A saved return before despatch is an existing document, with or without a register.
    if (callerContext().strInvoiceType == "RB" && registerContext().strMode == "N" &&
        lngReturnedInvoiceID > 0) {
        registerContext().strMode = std::string("E");
        if (reg) reg->MarkRegisterRow(std::to_string(lngReturnedInvoiceID));
    }
}

}  // namespace siq::editor
