#include "returns/return_writers.h"

#include <memory>
#include <string>

#include "common/caller_context.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "editor/frmINV.h"
#include "editor/line_records.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/flex_grid.h"
#include "returns/return_grids.h"

namespace siq::returns {

namespace {

using ado::sqlNumber;

std::shared_ptr<ado::Recordset> openForInsert(const CallerContext& ctx, const std::string& sql) {
    auto rs = std::make_shared<ado::Recordset>();
    rs->Open(sql, ctx.adocon, ado::adOpenKeyset, ado::adLockBatchOptimistic);
    return rs;
}

// A packing type cell: NULL when blank.
Variant packingOrNull(const std::string& text) {
    return trimBlanks(text).empty() ? Variant::null() : Variant(val(text));
}

}  // namespace

void UpdateReturnDetail(const CallerContext& ctx, int64_t documentId,
                        const forms::ListView& lvwBillItems, bool transFinished) {
    editor::writeReturnedLines(ctx, documentId, lvwBillItems);
    if (transFinished) UpdateStock(ctx, documentId);
}

void UpdateStock(const CallerContext& ctx, int64_t documentId) {
    ado::Command cmd;
    cmd.ActiveConnection = ctx.adocon;
    cmd.CommandText = "spUpdateShopStockSplInvRet";
    cmd.CommandType = ado::adCmdStoredProc;
    cmd.Parameters().Append(cmd.CreateParameter("@InvoiceId", ado::adInteger, ado::adParamInput, 4,
                                                Variant(static_cast<long long>(documentId))));
    cmd.Parameters().Append(cmd.CreateParameter("@ShopId", ado::adInteger, ado::adParamInput, 4,
                                                Variant(ctx.intShopID)));
    cmd.Parameters().Append(
        cmd.CreateParameter("@Mode", ado::adVarChar, ado::adParamInput, 1, Variant("f")));
    cmd.Execute();
}

void SaveReturnExpiries(const CallerContext& ctx, int64_t documentId,
                        const forms::FlexGrid& flxexpiry) {
    const std::string interfaceId = sqlNumber(ctx.intinterfaceid);
    const std::string shop = sqlNumber(ctx.intShopID);
    ctx.adocon->Execute("DELETE FROM losexpiryarrivalDetails " +
                        std::string(" WHERE eadinterfaceid = ") + interfaceId +
                        " AND eadShopId = " + shop +
                        " AND eadtransactionid = " + sqlNumber(documentId));
    auto rs = openForInsert(ctx, "SELECT * FROM losexpiryarrivalDetails");
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const ExpiryCells e = expiryCells(flxexpiry, row);
        rs->AddNew();
        rs->Fields("eadinterfaceid").setValue(ctx.intinterfaceid);
        rs->Fields("eadShopId").setValue(ctx.intShopID);
        rs->Fields("eadtransactionid").setValue(Variant(static_cast<long long>(documentId)));
        rs->Fields("eaddetailid").setValue(row);
        rs->Fields("eadexpirydate").setValue(e.expiryDate);
        rs->Fields("eadItemId").setValue(val(e.itemId));
        rs->Fields("eaditemqty").setValue(val(e.itemQty));
        rs->Fields("eadpackingtypeid").setValue(packingOrNull(e.packingTypeId));
        rs->Fields("eadpackingqty").setValue(val(e.packingQty));
        rs->Fields("eadfreeqty").setValue(val(e.freeQty));
    }
    rs->UpdateBatch();
    rs->Close();
}

void SaveReturnLocations(const CallerContext& ctx, int64_t documentId,
                         const forms::FlexGrid& flxLocations) {
    ctx.adocon->Execute("DELETE FROM losLocationArrivalDetails" +
                        std::string(" WHERE ladInterfaceId = ") + sqlNumber(ctx.intinterfaceid) +
                        " AND ladShopId = " + sqlNumber(ctx.intShopID) +
                        " AND ladTransId = " + sqlNumber(documentId));
    auto rs = openForInsert(ctx, "SELECT * FROM losLocationArrivalDetails");
    for (int row = 1; row < flxLocations.Rows(); ++row) {
        const LocationCells l = locationCells(flxLocations, row);
        rs->AddNew();
        rs->Fields("ladinterfaceid").setValue(ctx.intinterfaceid);
        rs->Fields("ladShopId").setValue(ctx.intShopID);
        rs->Fields("ladtransid").setValue(Variant(static_cast<long long>(documentId)));
        rs->Fields("laddetailid").setValue(row);
        rs->Fields("ladlocationid").setValue(val(l.locationId));
        rs->Fields("ladItemId").setValue(val(l.itemId));
        rs->Fields("laditemqty").setValue(val(l.itemQty));
        rs->Fields("ladpackingtypeid").setValue(packingOrNull(l.packingTypeId));
        rs->Fields("ladPakingQty").setValue(val(l.packingQty));
        rs->Fields("ladfreeqty").setValue(val(l.freeQty));
    }
    rs->UpdateBatch();
    rs->Close();
}

void SaveReturnAfterDespatch(const CallerContext& ctx, editor::frmINV& ed, int64_t documentId) {
    UpdateReturnDetail(ctx, documentId, ed.lvwBillItems, ed.chktransFinished.Value() == 1);
    if (ed.flxexpiry.Rows() >= 2) SaveReturnExpiries(ctx, documentId, ed.flxexpiry);
    if (fnLocationArrangement(static_cast<int16_t>(ctx.intShopID)) && ed.flxLocations.Rows() >= 2)
        SaveReturnLocations(ctx, documentId, ed.flxLocations);
}

}  // namespace siq::returns
