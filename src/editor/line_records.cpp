#include "editor/line_records.h"

#include <string_view>

#include "common/bill_columns.h"
#include "common/caller_context.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/list_view.h"
#include "suite/common_db.h"

namespace siq::editor {

namespace {

double number(const forms::ListItem& line, int column) {
    return val(line.column(column));
}

// An id column takes the whole number of the cell's leading numeric part.
Variant whole(const forms::ListItem& line, int column) {
    return Variant(Variant(val(line.column(column))).toInt());
}

void setCommonColumns(ado::Recordset& rs, const CallerContext& ctx, int64_t invoiceId,
                      const forms::ListItem& line) {
    rs.Fields("idShopId").setValue(ctx.intShopID);
    rs.Fields("idInvoiceId").setValue(Variant(static_cast<long long>(invoiceId)));
    rs.Fields("iditemid").setValue(whole(line, billcol::kItemId));
    rs.Fields("idpackingtypeid").setValue(whole(line, billcol::kPackingTypeId));
    rs.Fields("idpunitid").setValue(whole(line, billcol::kUnitId));
}

std::shared_ptr<ado::Recordset> openForInsert(const CallerContext& ctx, const std::string& sql) {
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sql, ctx.adocon, ado::adOpenKeyset, ado::adLockBatchOptimistic);
    return rs;
}

Variant defaultGodown(const CallerContext& ctx) {
    auto rs = ctx.adocon->Execute("select min(godownid)godownid from [aGodown]");
    return rs->Eof() ? Variant::null() : rs->Fields("godownid").Value();
}

int64_t returnShipment(const CallerContext& ctx) {
    suite::CommonDb db;
    db.setConnection(ctx.adocon);
    const Variant value = db.returnFieldFrom("mosShopStock", "min(shipmentid)",
                                             "ShopId =" + std::to_string(ctx.intShopID));
    const int64_t shipment = value.isEmpty() ? 0 : value.toInt();
    return shipment == 0 ? 1 : shipment;
}

}  // namespace

void writeSoldLines(const CallerContext& ctx, int64_t invoiceId, bool existingDocument,
                    const forms::ListView& lvwBillItems) {
    const std::string shop = std::to_string(ctx.intShopID);
    if (existingDocument) {
        ctx.adocon->Execute(
            "delete from losSIQuotationDetail where idInvoiceId = " + std::to_string(invoiceId) +
            " and idShopId = " + shop + " and idratetype = 0");
    }
    auto rs = openForInsert(
        ctx, "select * from losSIQuotationDetail where idShopId=" + shop + " and 1 = 2 ");
    const Variant godown = defaultGodown(ctx);
    for (int i = 1; i <= lvwBillItems.ListItems.Count(); ++i) {
        const forms::ListItem& line = lvwBillItems.ListItems.Item(i);
        rs->AddNew();
        setCommonColumns(*rs, ctx, invoiceId, line);
        const bool blankPack = trimBlanks(line.column(billcol::kPackingQty)).empty();
        rs->Fields("idpquantity").setValue(blankPack ? 0.0 : number(line, billcol::kPackingQty));
        rs->Fields("idquantity").setValue(number(line, billcol::kQuantity));
        rs->Fields("idunitprice").setValue(number(line, billcol::kAmount));
        rs->Fields("idActualUnitPrice").setValue(number(line, billcol::kActualRate));
        rs->Fields("idgodownid").setValue(godown);
        rs->Fields("locationid").setValue(1);
        rs->Fields("shipmentid").setValue(1);
        rs->Fields("reqqty").setValue(0);
        rs->Fields("idFreeQuantity").setValue(0);
        rs->Fields("idcostprice").setValue(number(line, billcol::kCostPrice));
        rs->Fields("iddescription").setValue(line.column(billcol::kNote));
        rs->Fields("idblockprice").setValue(number(line, billcol::kBlockPrice));
        rs->Fields("idguarantee").setValue(line.column(billcol::kGuarantee));
        rs->Fields("idItemTaxPercentage").setValue(number(line, billcol::kTaxPercent));
        rs->Fields("idItemTaxAmount").setValue(number(line, billcol::kTaxAmount));
        rs->Fields("idItemTaxCategory").setValue(whole(line, billcol::kTaxCategory));
    }
    rs->UpdateBatch();
    rs->Close();
}

void writeReturnedLines(const CallerContext& ctx, int64_t invoiceId,
                        const forms::ListView& lvwBillItems) {
    const std::string shop = std::to_string(ctx.intShopID);
    ctx.adocon->Execute(
        "delete from losSIQuotationDetail where idInvoiceId= " + std::to_string(invoiceId) +
        " and idShopId = " + shop + " and idratetype = 1");
    auto rs = openForInsert(ctx, "select * from losSIQuotationDetail where idShopId=" + shop);
    const int64_t shipment = returnShipment(ctx);
    for (int i = 1; i <= lvwBillItems.ListItems.Count(); ++i) {
        const forms::ListItem& line = lvwBillItems.ListItems.Item(i);
        if (number(line, billcol::kReturned) != 1) continue;
        rs->AddNew();
        setCommonColumns(*rs, ctx, invoiceId, line);
        rs->Fields("idpquantity").setValue(number(line, billcol::kPackingQty));
        rs->Fields("idquantity").setValue(number(line, billcol::kReturnedInvoiceId));
        rs->Fields("idunitprice").setValue(number(line, billcol::kAmount));
        rs->Fields("idActualUnitPrice").setValue(number(line, billcol::kActualRate));
        rs->Fields("idgodownid").setValue(whole(line, billcol::kGodownId));
        rs->Fields("locationid").setValue(1);
        rs->Fields("shipmentid").setValue(Variant(static_cast<long long>(shipment)));
        rs->Fields("reqqty").setValue(number(line, billcol::kQuantity));
        rs->Fields("idFreeQuantity").setValue(number(line, billcol::kFreeQty));
        rs->Fields("idcostprice").setValue(number(line, billcol::kCostPrice));
        rs->Fields("idratetype").setValue(1);
    }
    rs->UpdateBatch();
    rs->Close();
}

std::shared_ptr<ado::Recordset> invoiceLinesByNumber(const CallerContext& ctx,
                                                     const std::string& invoiceNo) {
    return ctx.adocon->Execute(
        "select * from losSIQuotationDetail, losSIQuotationHeader " +
        std::string(" where ihInvoiceId=idInvoiceId and ihShopId=idShopId and ihInvoiceNo=") +
        ado::sqlText(invoiceNo) + " and idShopId=" + std::to_string(ctx.intShopID) +
        " order by idItemId ");
}

}  // namespace siq::editor
