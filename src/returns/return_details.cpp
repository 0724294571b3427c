/*
 * Loads a returned invoice into the return editor. PopulateReturnDetails fills the allocation list
 * from one joined query on the return number, then appends one BillLine per row of
 * invoiceLinesByNumber, looking up each line's code, description, packing and unit names and
 * splitting its amount and tax per pack. LoadDespatchExpiries rebuilds the despatched-expiry grid
 * from the expiry-issue rows of one despatch and godown. Both functions read through
 * callerContext's connection and close their recordsets when the loop ends.
 */
#include "returns/return_details.h"

#include <vector>

#include "common/caller_context.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "editor/line_records.h"
#include "editor/return_document.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::returns {

namespace {

using ado::sqlNumber;

// A null or empty field becomes an empty string, so missing values show as blanks rather than
// being converted.
std::string textOf(const Variant& v) {
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// A line's names, looked up by its ids.
struct LineNames {
    std::string itemCode, description, packing, unit, baseUnit;
};

// Makes five single-field lookups for each line; the base unit is the unit named by the item's own
// unitsid.
LineNames namesOf(suite::CommonDb& db, const std::string& item, const std::string& packing,
                  const std::string& unit) {
    LineNames n;
    n.description =
        textOf(db.returnFieldFrom("vwItemDescription", "itemDescription", "ItemId=" + item));
    n.itemCode = textOf(db.returnFieldFrom("aitem", "itemcode", "ItemId=" + item));
    n.packing =
        textOf(db.returnFieldFrom("apackingtype", "packingtypename", "packingtypeID=" + packing));
    n.unit = textOf(db.returnFieldFrom("aunit", "unitname", "unitID=" + unit));
    n.baseUnit = textOf(db.returnFieldFrom("aunit,aitem", "unitname",
                                           "ItemId=" + item + " and unitID=aitem.unitsid"));
    return n;
}

}  // namespace

void PopulateReturnDetails(editor::ReturnDocument& ed, const std::string& invoiceNo) {
    auto& ctx = callerContext();
    suite::CommonDb db;
    db.setConnection(ctx.adocon);
    // The quantity and price columns are cast to fixed decimals (3 places for quantities, 2 for
    // prices) and then to text, so the list shows them uniformly; the return number is trimmed and
    // quoted before use.
    db.populateListView(
        ed.allocationLines(),
        "losSIQuotationDetail, " +
            std::string(" ( select min(sshipmentid) sshipmentid, "
                        "min(sshipmentno) sshipmentno from ashipment) "
                        "ashipment , agodown,") +
            "loiLocation, losSIQuotationHeader ",
        "ihInvoiceno=" + ado::sqlText(std::string(trimBlanks(ed.returnNumber()))) +
            " and idShopId=" + shopId() +
            " and locationid=llocationid and shipmentid=sShipmentid and idgodownid=godownid  " +
            " and loilocation.lgodownid=idgodownid and ihInvoiceId=idInvoiceId and " +
            " ihShopId=idShopId",
        "idGodownID",
        {"Godownname", "idItemId", "locationid", "lLocationname", "shipmentid", "sShipmentno",
         "skip", "cast(cast(reqQty as decimal(18,3)) as varchar(20))", "idPackingTypeid",
         "idPunitID", "cast(cast(IDPQuantity as decimal(18,3)) as varchar(20))",
         "cast(cast(IDQuantity as decimal(18,3)) as varchar(20))",
         "cast(cast(IDUnitPrice as decimal(18,2)) as varchar(20))",
         "cast(cast(IDactualUnitPrice as decimal(18,2)) as varchar(20))", "idFreeQuantity"});

    // The lines come from invoiceNo, while the allocation list above uses the editor's return
    // number.
    auto rs = editor::invoiceLinesByNumber(ctx, invoiceNo);
    suite::CommonGen gen;
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::string item = sqlNumber((*rs)["idItemId"].toInt());
        const std::string packing =
            sqlNumber(static_cast<int64_t>(numberOf((*rs)["idPackingTypeId"])));
        const std::string unit = sqlNumber(static_cast<int64_t>(numberOf((*rs)["idPUnitId"])));
        const LineNames names = namesOf(db, item, packing, unit);
        const double packs = numberOf((*rs)["idPQuantity"]);
        const double amount = numberOf((*rs)["idUnitPrice"]);
        const double tax = numberOf((*rs)["idItemTaxAmount"]);
        // A zero pack count gives a rate and tax per pack of 0 instead of dividing by zero; e.g.
        // amount 120 over 4 packs gives a rate of 30, and tax of 12 gives 3 per pack, so the rate
        // without tax is 27 and the amount without tax is 108.
        const double perPack = packs != 0 ? amount / packs : 0.0;
        const double taxPerPack = packs != 0 ? tax / packs : 0.0;

        auto& lines = ed.itemLines();
        // Each line is inserted blank, then read back as the last list item and filled.
        gen.insertListViewLine(lines, 0, BillLine::blankCells());
        BillLine line(lines.ListItems.Item(lines.ListItems.Count()));
        line.setLineNumber(lines.ListItems.Count());
        line.setCode(names.itemCode);
        line.setDescription(names.description);
        line.setPackingName(names.packing);
        line.setUnitName(names.unit);
        line.setPackingQty(packs);
        line.setBaseUnitName(names.baseUnit);
        line.setQuantity(numberOf((*rs)["idQuantity"]));
        line.setRate(perPack);
        line.setAmount(amount);
        line.setItemId((*rs)["idItemId"].toInt());
        line.setPackingTypeId(static_cast<int64_t>(numberOf((*rs)["idPackingTypeId"])));
        line.setUnitId(static_cast<int64_t>(numberOf((*rs)["idPUnitId"])));
        line.setActualRate(numberOf((*rs)["idActualUnitPrice"]));
        // These are the invoice's sold lines; lines added on the return entry screen are marked
        // returned instead.
        line.setReturned(false);
        line.setLoadedAmount(amount);
        line.setNote(textOf((*rs)["idDescription"]));
        line.setNoGodown();
        line.setCostPrice(numberOf((*rs)["idCostPrice"]));
        line.setBlockPrice((*rs)["idBlockPrice"]);
        line.setGuarantee(textOf((*rs)["idGuarantee"]));
        line.setItemCode(names.itemCode);
        line.setFreeQty(numberOf((*rs)["idFreeQuantity"]));
        line.setTaxPercent(numberOf((*rs)["idItemTaxPercentage"]));
        line.setTaxPerUnit(taxPerPack);
        line.setTaxAmount(tax);
        line.setTaxCategory(static_cast<int64_t>(numberOf((*rs)["idItemTaxCategory"])));
        line.setRateWithoutTax(perPack - taxPerPack);
        line.setAmountWithoutTax(amount - tax);
    }
    rs->Close();
}

void LoadDespatchExpiries(editor::ReturnDocument& ed, int64_t despatchId, int64_t godownId) {
    auto& grid = ed.despatchedExpiryRows();
    // The grid is cut back to its heading row first, so it ends up empty when the query returns no
    // rows.
    grid.setRows(1);
    auto rs = callerContext().adocon->Execute(
        "SELECT * " + std::string(" FROM loiexpiryissuedetails a where") + " eidInterfaceId = " +
        sqlNumber(5009) + " AND eidTransactionId = " + sqlNumber(despatchId) +
        " AND eidgodownid = " + sqlNumber(godownId) + " ORDER BY eidDetailId");
    // Serials count from 1 in eidDetailId order.
    int serial = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = grid.Rows();
        grid.setRows(row + 1);
        DespatchedExpiryRow issued(grid, row);
        issued.setSerial(++serial);
        Date expiry;
        const std::string date = textOf((*rs)["eidexpirydate"]);
        // A date that parses is shown as "dd/mm/yyyy"; any other text is kept exactly as stored.
        issued.setExpiryDate(parseDate(date, expiry) ? formatDate(expiry, "dd/mm/yyyy") : date);
        // The ids and quantities are stored as text, exactly as read.
        issued.setItemIdText(textOf((*rs)["eiditemid"]));
        issued.setItemQtyText(textOf((*rs)["eiditemqty"]));
        issued.setPackingTypeIdText(textOf((*rs)["eidpackingtypeid"]));
        issued.setPackingQtyText(textOf((*rs)["eidpackingqty"]));
    }
    rs->Close();
}

}  // namespace siq::returns
