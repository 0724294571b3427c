/*
 * Stores a document's item lines in losSIQuotationDetail and reads them back by invoice number,
 * with every query limited to ctx.intShopID. Sold and returned lines come from the same BillLine
 * list and are split by isReturned, so each line goes to exactly one writer. writeSoldLines clears
 * an existing document's idratetype 0 rows before inserting. writeReturnedLines always clears the
 * idratetype 1 rows and marks its new rows 1. Both insert through an empty recordset whose rows
 * are sent in one UpdateBatch.
 */
#include "editor/line_records.h"

#include <string_view>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/list_view.h"
#include "suite/common_db.h"

namespace siq::editor {

namespace {

// Wraps an int64 id as a long long Variant.
Variant id(int64_t value) {
    return Variant(static_cast<long long>(value));
}

// Sets the five key columns shared by every detail row; only the returned-line writer uses it.
void setCommonColumns(ado::Recordset& rs, const CallerContext& ctx, int64_t invoiceId,
                      const BillLine& line) {
    rs.Fields("idShopId").setValue(ctx.intShopID);
    rs.Fields("idInvoiceId").setValue(Variant(static_cast<long long>(invoiceId)));
    rs.Fields("iditemid").setValue(id(line.itemId()));
    rs.Fields("idpackingtypeid").setValue(id(line.packingTypeId()));
    rs.Fields("idpunitid").setValue(id(line.unitId()));
}

// For new rows only: `sql` selects no stored row (reading them made saves grow with the shop).
std::shared_ptr<ado::Recordset> openForInsert(const CallerContext& ctx, const std::string& sql) {
    auto rs = std::make_shared<ado::Recordset>();
    // Batch-optimistic locking holds the AddNew rows on the client until UpdateBatch sends them
    // together.
    rs->Open(sql, ctx.adocon, ado::adOpenKeyset, ado::adLockBatchOptimistic);
    return rs;
}

// This is the lowest godown id. When the table is empty, the aggregate row holds Null, so Null is
// stored.
Variant defaultGodown(const CallerContext& ctx) {
    auto rs = ctx.adocon->Execute("select min(godownid)godownid from [aGodown]");
    return rs->Eof() ? Variant::null() : rs->Fields("godownid").Value();
}

// This is the shop's lowest stock shipment. An empty result or 0 becomes 1, so no stock rows gives
// 1 and a minimum of 4 gives 4.
int64_t returnShipment(const CallerContext& ctx) {
    suite::CommonDb db;
    db.setConnection(ctx.adocon);
    const Variant value = db.returnFieldFrom("mosShopStock", "min(shipmentid)",
                                             "ShopId =" + std::to_string(ctx.intShopID));
    const int64_t shipment = value.isEmpty() ? 0 : value.toInt();
    return shipment == 0 ? 1 : shipment;
}

// The sold-line columns, looked up once per save rather than by name for every line.
struct SoldLineFields {
    // The members are references into rs's fields, so this object must not outlive the recordset
    // it was built from.
    explicit SoldLineFields(ado::Recordset& rs)
        : shop(rs.Fields("idShopId")),
          invoice(rs.Fields("idInvoiceId")),
          item(rs.Fields("iditemid")),
          packingType(rs.Fields("idpackingtypeid")),
          unit(rs.Fields("idpunitid")),
          packingQty(rs.Fields("idpquantity")),
          quantity(rs.Fields("idquantity")),
          unitPrice(rs.Fields("idunitprice")),
          actualPrice(rs.Fields("idActualUnitPrice")),
          godown(rs.Fields("idgodownid")),
          location(rs.Fields("locationid")),
          shipment(rs.Fields("shipmentid")),
          requested(rs.Fields("reqqty")),
          free(rs.Fields("idFreeQuantity")),
          cost(rs.Fields("idcostprice")),
          description(rs.Fields("iddescription")),
          block(rs.Fields("idblockprice")),
          guarantee(rs.Fields("idguarantee")),
          taxPercent(rs.Fields("idItemTaxPercentage")),
          taxAmount(rs.Fields("idItemTaxAmount")),
          taxCategory(rs.Fields("idItemTaxCategory")) {}
    ado::Field &shop, &invoice, &item, &packingType, &unit, &packingQty, &quantity, &unitPrice,
        &actualPrice, &godown, &location, &shipment, &requested, &free, &cost, &description, &block,
        &guarantee, &taxPercent, &taxAmount, &taxCategory;
};

}  // namespace

void writeSoldLines(const CallerContext& ctx, int64_t invoiceId, bool existingDocument,
                    const forms::ListView& lvwBillItems) {
    const std::string shop = std::to_string(ctx.intShopID);
    // A new document has no stored rows, so only an existing one clears its idratetype 0 rows
    // first.
    if (existingDocument) {
        ctx.adocon->Execute(
            "delete from losSIQuotationDetail where idInvoiceId = " + std::to_string(invoiceId) +
            " and idShopId = " + shop + " and idratetype = 0");
    }
    auto rs = openForInsert(
        ctx, "select * from losSIQuotationDetail where idShopId=" + shop + " and 1 = 2 ");
    // The godown and the document id are fixed for the save and looked up once, not per line.
    const Variant godown = defaultGodown(ctx);
    const Variant document(static_cast<long long>(invoiceId));
    const SoldLineFields f(*rs);
    // ListItems is 1-based, so i runs from 1 to Count inclusive.
    for (int i = 1; i <= lvwBillItems.ListItems.Count(); ++i) {
        const BillLine line(lvwBillItems.ListItems.Item(i));
        // A returned line is stored once, by the returned-line writer; as a sold line its
        // column 7 would be read as a quantity sold.
        if (line.isReturned()) continue;
        rs->AddNew();
        f.shop.setValue(ctx.intShopID);
        f.invoice.setValue(document);
        f.item.setValue(id(line.itemId()));
        f.packingType.setValue(id(line.packingTypeId()));
        f.unit.setValue(id(line.unitId()));
        // A blank packing quantity is stored as 0.
        f.packingQty.setValue(line.packingQtyBlank() ? 0.0 : line.packingQty());
        f.quantity.setValue(line.quantity());
        f.unitPrice.setValue(line.amount());
        f.actualPrice.setValue(line.actualRate());
        f.godown.setValue(godown);
        // Sold lines always get location 1, shipment 1, and requested and free quantities of 0.
        f.location.setValue(1);
        f.shipment.setValue(1);
        f.requested.setValue(0);
        f.free.setValue(0);
        f.cost.setValue(line.costPrice());
        f.description.setValue(line.note());
        f.block.setValue(line.blockPrice());
        f.guarantee.setValue(line.guarantee());
        f.taxPercent.setValue(line.taxPercent());
        f.taxAmount.setValue(line.taxAmount());
        f.taxCategory.setValue(id(line.taxCategory()));
    }
    // The batch is sent once even when every line was returned and no row was added.
    rs->UpdateBatch();
    rs->Close();
}

void writeReturnedLines(const CallerContext& ctx, int64_t invoiceId,
                        const forms::ListView& lvwBillItems) {
    const std::string shop = std::to_string(ctx.intShopID);
    // Unlike the sold rows, the returned rows are cleared on every call, new document or not.
    ctx.adocon->Execute(
        "delete from losSIQuotationDetail where idInvoiceId= " + std::to_string(invoiceId) +
        " and idShopId = " + shop + " and idratetype = 1");
    auto rs = openForInsert(
        ctx, "select * from losSIQuotationDetail where idShopId=" + shop + " and 1 = 2 ");
    // The shipment is looked up once and shared by every returned row.
    const int64_t shipment = returnShipment(ctx);
    for (int i = 1; i <= lvwBillItems.ListItems.Count(); ++i) {
        const BillLine line(lvwBillItems.ListItems.Item(i));
        if (!line.isReturned()) continue;
        rs->AddNew();
        setCommonColumns(*rs, ctx, invoiceId, line);
        rs->Fields("idpquantity").setValue(line.packingQty());
        // For a returned line, idquantity carries the line's returnedInvoiceId and reqqty carries
        // its quantity.
        rs->Fields("idquantity").setValue(line.returnedInvoiceId());
        rs->Fields("idunitprice").setValue(line.amount());
        rs->Fields("idActualUnitPrice").setValue(line.actualRate());
        rs->Fields("idgodownid").setValue(id(line.godownId()));
        rs->Fields("locationid").setValue(1);
        rs->Fields("shipmentid").setValue(Variant(static_cast<long long>(shipment)));
        rs->Fields("reqqty").setValue(line.quantity());
        rs->Fields("idFreeQuantity").setValue(line.freeQty());
        rs->Fields("idcostprice").setValue(line.costPrice());
        // Rate type 1 is what the delete at the top of this writer matches on the next save.
        rs->Fields("idratetype").setValue(1);
    }
    rs->UpdateBatch();
    rs->Close();
}

// Joins detail rows to their header on id and shop and picks the invoice by its quoted number.
// Rows come in item-id order.
std::shared_ptr<ado::Recordset> invoiceLinesByNumber(const CallerContext& ctx,
                                                     const std::string& invoiceNo) {
    return ctx.adocon->Execute(
        "select * from losSIQuotationDetail, losSIQuotationHeader " +
        std::string(" where ihInvoiceId=idInvoiceId and ihShopId=idShopId and ihInvoiceNo=") +
        ado::sqlText(invoiceNo) + " and idShopId=" + std::to_string(ctx.intShopID) +
        " order by idItemId ");
}

}  // namespace siq::editor
