/*
 * Looks up the return number typed into the editor and loads the matching invoice for the caller's
 * invoice type. "RA" finds an invoice with despatched lines, refuses it when the count query finds
 * it already returned, shows its header, allows entry and loads its despatch's expiry dates. "RB"
 * finds an invoice with undespatched lines, refuses it if any line is despatched, shows its header
 * and totals, reloads its lines and locks it. Every refusal informs the user and refocuses the
 * return number box.
 */
#include "returns/return_lookup.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/return_document.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_view.h"
#include "returns/return_details.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::returns {

namespace {

using ado::sqlNumber;

constexpr const char* kEditor = "frmINV";

// Each call makes a fresh CommonDb bound to the current connection.
suite::CommonDb database() {
    suite::CommonDb db;
    db.setConnection(callerContext().adocon);
    return db;
}

bool present(const Variant& v) {
    return !v.isNull() && !v.isEmpty();
}

// Reads the invoice id, customer, bank or cash account and cheque number from the current header
// row.
editor::ReturnedInvoiceHeader headerOf(ado::Recordset& rs) {
    editor::ReturnedInvoiceHeader header;
    header.invoiceId = rs["ihInvoiceId"].toInt();
    header.customerId = rs["ihcustomerid"];
    header.bankCashAccountId = rs["ihBankCashAccID"];
    header.chequeNo = rs["ihChequeNo"].toString();
    return header;
}

// The despatch of the invoice, when an uncancelled one exists: its expiry dates.
void loadDespatch(editor::ReturnDocument& ed, int64_t invoiceId) {
    auto db = database();
    const std::string source =
        "losSIQuotationHeader a, meiSpecialDespatchtoshopHeader b" +
        std::string(" where a.ihinvoiceid=b.dhissuenoteid and a.ihshopid=b.dhshopid ") +
        " and ihinvoiceid=" + sqlNumber(invoiceId) + " and ihshopid =" + shopId() +
        " And b.dhCancelled = 0";
    // Both values come from the same join, so a missing despatch or godown fails the check below.
    const Variant despatch = db.returnFieldFrom(source, "dhdespatchid");
    const Variant godown = db.returnFieldFrom(source, "dhgodownid");
    // No despatch row: nothing was issued by one, so there are no dates to offer.
    if (!present(despatch) || !present(godown)) {
        ed.despatchedExpiryRows().setRows(1);
        return;
    }
    LoadDespatchExpiries(ed, despatch.toInt(), godown.toInt());
}

void lookUpAfterDespatch(editor::ReturnDocument& ed, const std::string& number) {
    auto rs = callerContext().adocon->Execute(
        returnableInvoiceStatement(callerContext().intShopID, number, true));
    if (rs->Eof()) {
        inform("Invoice not found.   ");
        ed.focusReturnNumber(true);
        return;
    }
    const int64_t invoiceId = rs->Fields("ihInvoiceId").Value().toInt();
    auto db = database();
    const Variant returned =
        db.returnFieldFrom("losSIQuotationDetail d, losSIQuotationHeader h", "count(*)",
                           " idquantity=" + sqlNumber(invoiceId) + " and idShopId=" + shopId() +
                               " and idratetype=1 and h.ihInvoiceId= " +
                               " d.idInvoiceId and h.ihShopId=d.idShopId "
                               "and h.ihcancelled=0");
    // A count above zero stops the return before anything is shown.
    if (val(returned.toString()) > 0) {
        inform("Invoice already returned.   ");
        ed.focusReturnNumber(true);
        return;
    }
    ed.showReturnedInvoice(headerOf(*rs));
    ed.allowReturnEntry(rs->Fields("IhReferenceNo").Value().toString());
    // Closed only after the header and reference number are read from it.
    rs->Close();
    loadDespatch(ed, invoiceId);
    forms::setScreenPointer(forms::vbDefault);
}

void lookUpBeforeDespatch(editor::ReturnDocument& ed, const std::string& number) {
    auto rs = callerContext().adocon->Execute(
        returnableInvoiceStatement(callerContext().intShopID, number, false));
    if (rs->Eof()) {
        inform("Invoice not found");
        ed.focusReturnNumber(false);
        return;
    }
    const int64_t invoiceId = rs->Fields("ihInvoiceId").Value().toInt();
    // The despatch check uses the shop id from the header row found above.
    const Variant despatched = database().returnFieldFrom(
        "losSIQuotationDetail", "count(*)",
        " idInvoiceId=" + sqlNumber(invoiceId) + " and idShopId=" +
            sqlNumber(rs->Fields("ihshopid").Value().toInt()) + " and despatch=1");
    if (val(despatched.toString()) > 0) {
        inform("Invoice has been despatched, Do Special Invoice Return After Despatch");
        ed.setReturnNumber(number);
        ed.focusReturnNumber(true);
        return;
    }
    ed.showReturnedInvoice(headerOf(*rs));
    editor::SoldInvoiceTotals sold;
    sold.discountAccountId = rs->Fields("ihDiscountAccID").Value();
    sold.remark = rs->Fields("ihRemarks").Value().toString();
    sold.amount = val(rs->Fields("ihInvoiceAmount").Value().toString());
    sold.discountPercent = val(rs->Fields("ihDiscount").Value().toString());
    ed.showSoldInvoice(sold);
    rs->Close();

    // Both lists are emptied because PopulateReturnDetails appends to them.
    ed.itemLines().ListItems.Clear();
    ed.chargeLines().ListItems.Clear();
    PopulateReturnDetails(ed, number);
    ed.refreshTotals();
    // The return takes the invoice back as it was sold.
    ed.lockAsSold();
}

}  // namespace

// The subquery requires at least one rate-type 0 line whose despatch flag is 1 when despatched is
// true and 0 otherwise; the invoice number is quoted with sqlText.
std::string returnableInvoiceStatement(int64_t shopId, const std::string& invoiceNo,
                                       bool despatched) {
    return "Select * from losSIQuotationHeader where ihShopId=" + sqlNumber(shopId) +
           " and ihcancelled=0 and ihproforma=0 and ihtransfinished = 1 and ihInvoiceno=" +
           ado::sqlText(invoiceNo) +
           " and (select count(*) from losSIQuotationDetail where ihInvoiceId=idInvoiceId " +
           " and ihShopId=idShopId and idratetype=0 and  despatch=" + (despatched ? "1" : "0") +
           ")>0";
}

void LookUpReturnNo(editor::ReturnDocument& ed) {
    trapped(kEditor, "txtReturnNo_KeyPress", [&] {
        const std::string number = ed.returnNumber();
        // The number is read before clearing and written back afterwards, so the lookups below use
        // what was typed.
        ed.clearForReturn();
        ed.setReturnNumber(number);
        const auto& kind = callerContext().strInvoiceType;
        // Any other invoice type stops after the editor is cleared.
        if (kind == "RA")
            lookUpAfterDespatch(ed, number);
        else if (kind == "RB")
            lookUpBeforeDespatch(ed, number);
    });
}

}  // namespace siq::returns
