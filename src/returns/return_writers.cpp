/*
 * Writes a saved return to the database. SaveReturnAfterDespatch writes the returned lines,
 * updates stock when the transaction is finished, then saves the expiry rows and, when the shop
 * arranges by location, the location rows. Each saver deletes the document's stored rows for the
 * interface and shop, adds one record per grid row through an empty recordset and sends them in
 * one UpdateBatch.
 */
#include "returns/return_writers.h"

#include <memory>
#include <string>

#include "common/caller_context.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/grid_line_rows.h"
#include "editor/line_records.h"
#include "editor/return_document.h"
#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/flex_grid.h"
#include "returns/shown_date.h"

namespace siq::returns {

namespace {

using ado::sqlNumber;

// For new rows only: `sql` selects no stored row (reading them made saves grow with the shop).
std::shared_ptr<ado::Recordset> openForInsert(const CallerContext& ctx, const std::string& sql) {
    auto rs = std::make_shared<ado::Recordset>();
    // With batch optimistic locking, the records added below are held locally until UpdateBatch
    // sends them together.
    rs->Open(sql, ctx.adocon, ado::adOpenKeyset, ado::adLockBatchOptimistic);
    return rs;
}

// The row classes view a grid they may write; the writers only read through them.
forms::FlexGrid& grid(const forms::FlexGrid& g) {
    return const_cast<forms::FlexGrid&>(g);
}

// The date as the screens show it ("dd/mm/yyyy"); text the database is left to judge.
Variant expiryDateValue(const std::string& text) {
    Date date;
    return parseShownDate(text, date) ? Variant(date) : Variant(text);
}

}  // namespace

void UpdateReturnDetail(const CallerContext& ctx, int64_t documentId,
                        const forms::ListView& lvwBillItems, bool transFinished) {
    editor::writeReturnedLines(ctx, documentId, lvwBillItems);
    // Stock is updated only for a finished transaction.
    if (transFinished) UpdateStock(ctx, documentId);
}

// Runs spUpdateShopStockSplInvRet with the document id, the shop id and mode "f".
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
    // The document's stored rows are deleted first, so saving again replaces them instead of
    // adding duplicates.
    ctx.adocon->Execute("DELETE FROM losexpiryarrivalDetails " +
                        std::string(" WHERE eadinterfaceid = ") + interfaceId +
                        " AND eadShopId = " + shop +
                        " AND eadtransactionid = " + sqlNumber(documentId));
    auto rs = openForInsert(ctx, "SELECT * FROM losexpiryarrivalDetails WHERE 1 = 2");
    for (int row = 1; row < flxexpiry.Rows(); ++row) {
        const ExpiryRow e(grid(flxexpiry), row);
        rs->AddNew();
        rs->Fields("eadinterfaceid").setValue(ctx.intinterfaceid);
        rs->Fields("eadShopId").setValue(ctx.intShopID);
        rs->Fields("eadtransactionid").setValue(Variant(static_cast<long long>(documentId)));
        // The detail id is the grid row number, so the third data row is stored as 3.
        rs->Fields("eaddetailid").setValue(row);
        rs->Fields("eadexpirydate").setValue(expiryDateValue(e.expiryDate()));
        rs->Fields("eadItemId").setValue(Variant(static_cast<long long>(e.itemId())));
        rs->Fields("eaditemqty").setValue(e.itemQty());
        rs->Fields("eadpackingtypeid").setValue(e.packingTypeId());
        rs->Fields("eadpackingqty").setValue(e.packingQty());
        rs->Fields("eadfreeqty").setValue(e.freeQty());
    }
    rs->UpdateBatch();
    rs->Close();
}

void SaveReturnLocations(const CallerContext& ctx, int64_t documentId,
                         const forms::FlexGrid& flxLocations) {
    // The document's stored rows are deleted first, so saving again replaces them instead of
    // adding duplicates.
    ctx.adocon->Execute("DELETE FROM losLocationArrivalDetails" +
                        std::string(" WHERE ladInterfaceId = ") + sqlNumber(ctx.intinterfaceid) +
                        " AND ladShopId = " + sqlNumber(ctx.intShopID) +
                        " AND ladTransId = " + sqlNumber(documentId));
    auto rs = openForInsert(ctx, "SELECT * FROM losLocationArrivalDetails WHERE 1 = 2");
    for (int row = 1; row < flxLocations.Rows(); ++row) {
        const LocationRow l(grid(flxLocations), row);
        rs->AddNew();
        rs->Fields("ladinterfaceid").setValue(ctx.intinterfaceid);
        rs->Fields("ladShopId").setValue(ctx.intShopID);
        rs->Fields("ladtransid").setValue(Variant(static_cast<long long>(documentId)));
        // The detail id is the grid row number, so the third data row is stored as 3.
        rs->Fields("laddetailid").setValue(row);
        rs->Fields("ladlocationid").setValue(Variant(static_cast<long long>(l.locationId())));
        rs->Fields("ladItemId").setValue(Variant(static_cast<long long>(l.itemId())));
        rs->Fields("laditemqty").setValue(l.itemQty());
        rs->Fields("ladpackingtypeid").setValue(l.packingTypeId());
        rs->Fields("ladPakingQty").setValue(l.packingQty());
        rs->Fields("ladfreeqty").setValue(l.freeQty());
    }
    rs->UpdateBatch();
    rs->Close();
}

void SaveReturnAfterDespatch(const CallerContext& ctx, editor::ReturnDocument& ed,
                             int64_t documentId) {
    UpdateReturnDetail(ctx, documentId, ed.itemLines(), ed.transactionFinished());
    // With only the heading row the saver is not called, so nothing is deleted or written for
    // expiries.
    if (ed.expiryRows().Rows() >= 2) SaveReturnExpiries(ctx, documentId, ed.expiryRows());
    // The shop id is narrowed to int16 for fnLocationArrangement; locations are saved only when it
    // is true and the grid has data rows.
    if (fnLocationArrangement(static_cast<int16_t>(ctx.intShopID)) && ed.locationRows().Rows() >= 2)
        SaveReturnLocations(ctx, documentId, ed.locationRows());
}

}  // namespace siq::returns
