/*
 * Writes and reads the losSIQuotationHeader row of a special invoice through the caller's ADO
 * connection, with every query limited to ctx.intShopID. writeNewHeader and writeExistingHeader
 * open the row for editing and set the columns only they write. Both then call writeSharedColumns,
 * which also works out the exchange rates returned in the WrittenHeader, and link a chosen
 * proforma after the row is updated. readHeader runs a plain select and copies the row into a
 * StoredHeader. When the row names a replaced invoice, a second query in the same shop fetches
 * that invoice's number.
 */
#include "editor/header_record.h"

#include <memory>

#include "common/caller_context.h"
#include "common/currency.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "editor/document_links.h"
#include "editor/document_numbering.h"
#include "editor/loaded_version.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "suite/common_db.h"

namespace siq::editor {

namespace {

// An empty optional becomes Null, so an unselected list stores NULL rather than 0.
Variant idOrNull(const std::optional<int64_t>& id) {
    return id ? Variant(static_cast<long long>(*id)) : Variant::null();
}

Variant flag(bool on) {
    return Variant(on ? 1 : 0);
}

// Returns the first column of the first row, or Null when the query returns no rows.
Variant firstValue(const CallerContext& ctx, const std::string& sql) {
    auto rs = ctx.adocon->Execute(sql);
    return rs->Eof() ? Variant::null() : rs->Fields(0).Value();
}

std::string customerCardNo(const CallerContext& ctx, int64_t customerId) {
    suite::CommonDb db;
    db.setConnection(ctx.adocon);
    return db
        .returnFieldFrom("acustomermaster", "customercardno",
                         " customerid=" + std::to_string(customerId))
        .toString();
}

// Both rates convert from the document's account currency: one into the shop department's currency
// and one into the company's. A Null department is looked up as department 0.
void setRates(const CallerContext& ctx, WrittenHeader& out, const HeaderRecord& record,
              const Variant& departmentId) {
    const int64_t accountCurrency = documentCurrency(
        ctx, record.bankCashListInUse, record.lastBankCashAccountId, record.lastCustomerId);
    const int64_t department = departmentId.isNull() ? 0 : departmentId.toInt();
    const int64_t departmentCurrency = fnGetCurrencyID(ctx, "D", department);
    const int64_t companyCurrency = fnGetCurrencyID(ctx, "Z", 0);
    out.depExRate = fnConvertRate(record.exchangeRates, accountCurrency, departmentCurrency);
    out.exchangeRate = fnConvertRate(record.exchangeRates, accountCurrency, companyCurrency);
}

// The columns every save writes, in the table's order.
void writeSharedColumns(ado::Recordset& rs, const CallerContext& ctx, const HeaderRecord& record,
                        bool newDocument, WrittenHeader& out) {
    const std::string shop = std::to_string(ctx.intShopID);
    // The card number is both written and kept in out for the caller.
    out.customerCardNo = customerCardNo(ctx, record.customerId);
    rs.Fields("ihCustomerCardNo").setValue(out.customerCardNo);
    rs.Fields("ihsalespersonid").setValue(idOrNull(record.salespersonId));
    rs.Fields("IhReferenceNo").setValue(record.referenceNo);
    rs.Fields("ihAddress").setValue(record.address);
    rs.Fields("ihInvoicedate").setValue(record.invoiceDate);
    rs.Fields("ihcustomerid").setValue(Variant(static_cast<long long>(record.customerId)));
    // The department comes from the shop's row. The same value is passed on to setRates below, so
    // the rates use the department just stored.
    const Variant departmentId = firstValue(
        ctx, "select DepartmentID from aShops where " + std::string(" ShopId = ") + shop);
    rs.Fields("ihDepartmentID").setValue(departmentId);
    rs.Fields("ihTransFinished").setValue(flag(record.transFinished));
    rs.Fields("ihNoofDetails").setValue(Variant(static_cast<long long>(record.noOfDetails)));
    // Only a new "RB" document stores the returned invoice's id here; re-saves leave the stored
    // value alone. readHeader treats a nonzero value as "returns an invoice".
    if (newDocument && ctx.strInvoiceType == "RB") {
        rs.Fields("ihnoofocdetails")
            .setValue(Variant(static_cast<long long>(record.returnedInvoiceId)));
    }
    rs.Fields("ihproforma").setValue(flag(record.proforma));
    // The proforma id is written only for a non-proforma document with a proforma chosen;
    // otherwise the column keeps what it had.
    if (!record.proforma && record.chosenProformaId) {
        rs.Fields("ihproformaID").setValue(idOrNull(record.chosenProformaId));
    }
    // Rounded to 4 decimals, with halves going away from zero, so 10.123456 is stored as 10.1235.
    rs.Fields("ihInvoiceAmount")
        .setValue(roundTo(record.invoiceAmount, 4, Rounding::HalfAwayFromZero));
    rs.Fields("ihDiscount").setValue(record.discountPercent);
    rs.Fields("ihDiscountAccID").setValue(idOrNull(record.discountAccountId));
    rs.Fields("ihcashinvoice").setValue(flag(record.cashInvoice));
    rs.Fields("ihBankCashAccID").setValue(idOrNull(record.bankCashAccountId));
    // A cash invoice takes the shop's ShopSalesaccountID; any other takes its diffinCashBoxAcc.
    rs.Fields("IhSalesAccID")
        .setValue(
            firstValue(ctx, record.cashInvoice
                                ? "select ShopSalesaccountID from aShops where ShopId = " + shop
                                : "select diffinCashBoxAcc from aShops where ShopId = " + shop));
    rs.Fields("ihChequeNo").setValue(record.chequeNo);
    rs.Fields("ihDueDate").setValue(record.dueDate);
    rs.Fields("ihRemarks").setValue(record.remarks);
    rs.Fields("ihFinancialID").setValue(ctx.intFinancialID);
    // Every save, new or existing, resets the cancelled and goods-returned flags to 0 and the
    // company to 1.
    rs.Fields("ihcancelled").setValue(0);
    rs.Fields("ihCompanyID").setValue(1);
    rs.Fields("ihgoodsreturned").setValue(0);
    // This must run after the department lookup above, because setRates needs that department.
    setRates(ctx, out, record, departmentId);
    rs.Fields("ihdepexrate").setValue(out.depExRate);
    rs.Fields("ihExchangerate").setValue(out.exchangeRate);
    rs.Fields("ihexchangerates").setValue(record.exchangeRates);
    rs.Fields("ihCustomerName").setValue(record.customerName);
}

// This runs after Update so that the header row exists before the proforma is linked to it.
void linkChosenProforma(const CallerContext& ctx, const HeaderRecord& record, int64_t id) {
    if (!record.proforma && record.chosenProformaId) {
        linkProformaToDocument(ctx, id, *record.chosenProformaId);
    }
}

// Keyset cursor with optimistic locking lets the opened row be changed and written back by Update.
std::shared_ptr<ado::Recordset> openHeader(const CallerContext& ctx, const std::string& sql) {
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sql, ctx.adocon, ado::adOpenKeyset, ado::adLockOptimistic);
    return rs;
}

}  // namespace

WrittenHeader writeNewHeader(const CallerContext& ctx, const HeaderRecord& record) {
    WrittenHeader out;
    // The id and number are taken before the row is added, so both can be written into it and
    // returned to the caller.
    out.invoiceId = nextDocumentId(ctx);
    out.invoiceNo = nextDocumentNumber(ctx);
    const std::string shop = std::to_string(ctx.intShopID);
    // The "1 = 2" condition opens an empty recordset carrying the table's columns, so AddNew adds
    // a row without reading any stored ones.
    auto rs =
        openHeader(ctx, "select * from losSIQuotationHeader where ihShopId=" + shop + " and 1 = 2");
    rs->AddNew();
    rs->Fields("ihshopid").setValue(ctx.intShopID);
    rs->Fields("ihInvoiceid").setValue(Variant(static_cast<long long>(out.invoiceId)));
    rs->Fields("ihInvoiceno").setValue(out.invoiceNo);
    rs->Fields("ihInvoiced").setValue(0);
    // The creation time comes from the database server's clock, not the workstation's.
    rs->Fields("ihcreatedtime").setValue(firstValue(ctx, "select CURRENT_TIMESTAMP"));
    rs->Fields("ihPosted").setValue(0);
    rs->Fields("ihUserId").setValue(ctx.intUserID);
    writeSharedColumns(*rs, ctx, record, true, out);
    rs->Update();
    rs->Close();
    linkChosenProforma(ctx, record, out.invoiceId);
    return out;
}

WrittenHeader writeExistingHeader(const CallerContext& ctx, int64_t invoiceId,
                                  const HeaderRecord& record) {
    WrittenHeader out;
    out.invoiceId = invoiceId;
    const std::string id = std::to_string(invoiceId);
    const std::string shop = std::to_string(ctx.intShopID);
    auto rs = openHeader(ctx, "select * from losSIQuotationHeader where ihInvoiceId=" + id +
                                  " and ihShopId=" + shop);
    // Only existing documents record the modifying user; creation-only columns such as ihUserId
    // are not touched.
    rs->Fields("ihModifyUserId").setValue(ctx.intUserID);
    writeSharedColumns(*rs, ctx, record, false, out);
    rs->Update();
    rs->Close();
    linkChosenProforma(ctx, record, invoiceId);
    // updatetime is stamped by a separate statement after Update, using the server's getdate().
    ctx.adocon->Execute("Update losSIQuotationHeader set updatetime=getdate() where ihInvoiceId=" +
                        id + "  and ihShopId=" + shop);
    return out;
}

namespace {

// Both Null and Empty come back as "".
std::string textOf(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

}  // namespace

std::optional<StoredHeader> readHeader(const CallerContext& ctx, int64_t invoiceId,
                                       LoadedVersion* version) {
    const std::string shop = std::to_string(ctx.intShopID);
    auto rs = ctx.adocon->Execute("Select * from losSIQuotationHeader where ihshopid=" + shop +
                                  " and ihInvoiceID=" + std::to_string(invoiceId));
    // With no row, nothing is returned and nothing is added to version.
    if (rs->Eof()) return std::nullopt;
    // The raw row goes into version before any of its fields are copied.
    if (version) version->addHeader(*rs);
    StoredHeader h;
    h.customerId = (*rs)["ihcustomerid"];
    h.invoiceDate = (*rs)["ihInvoicedate"];
    h.invoiceNo = textOf((*rs)["ihInvoiceno"]);
    h.referenceNo = textOf((*rs)["IhReferenceNo"]);
    h.discountAccountId = (*rs)["ihDiscountAccID"];
    h.bankCashAccountId = (*rs)["ihBankCashAccID"];
    h.dueDate = (*rs)["ihDueDate"];
    h.salespersonId = (*rs)["ihsalespersonid"];
    h.chequeNo = textOf((*rs)["ihChequeNo"]);
    h.remarks = textOf((*rs)["ihRemarks"]);
    h.invoiceAmount = numberOf((*rs)["ihInvoiceAmount"]);
    h.address = textOf((*rs)["ihAddress"]);
    h.discountPercent = numberOf((*rs)["ihDiscount"]);
    h.exchangeRate = textOf((*rs)["ihExchangerate"]);
    h.customerName = textOf((*rs)["ihCustomerName"]);
    h.used = numberOf((*rs)["ihUsed"]) == 1;
    h.transFinished = numberOf((*rs)["ihTransFinished"]) == 1;
    h.proforma = numberOf((*rs)["ihproforma"]) == 1;
    // The value is read before the recordset is closed. A nonzero value is the replaced invoice's
    // id; if that invoice is not found in the shop, firstValue gives Null and its number reads as
    // "".
    const double replaced = numberOf((*rs)["ihnoofocdetails"]);
    rs->Close();
    if (replaced != 0) {
        h.returnsAnInvoice = true;
        h.returnedInvoiceNo = textOf(
            firstValue(ctx, "select ihInvoiceno from losSIQuotationHeader where ihinvoiceid=" +
                                numberToText(replaced) + " and ihshopid=" + shop));
    }
    return h;
}

}  // namespace siq::editor
