// frmReturn: OK writes the returned item into the editor and clears the screen for the next.
#include <cmath>
#include <vector>

#include "common/caller_context.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "editor/return_document.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "returns/frmReturn.h"
#include "returns/frmReturn_internal.h"

namespace siq::returns {

using namespace detail;
using ado::sqlNumber;

namespace {

// Copies every location field of one row into another; the two rows may sit in different grids.
void copyRow(LocationRow from, LocationRow to) {
    to.setLocationName(from.locationName());
    to.setItemQty(from.itemQty());
    to.setLocationId(from.locationId());
    to.setPackingTypeId(from.packingTypeId());
    to.setPackingQty(from.packingQty());
    to.setItemId(from.itemId());
    to.setFreeQty(from.freeQty());
}

// Copies every expiry field of one row into another; the two rows may sit in different grids.
void copyRow(ExpiryRow from, ExpiryRow to) {
    to.setExpiryDate(from.expiryDate());
    to.setItemQty(from.itemQty());
    to.setPackingTypeId(from.packingTypeId());
    to.setPackingQty(from.packingQty());
    to.setItemId(from.itemId());
    to.setFreeQty(from.freeQty());
}

// Row 0 is the heading, so a grid of 2 rows holds one data row.
void removeRow(forms::FlexGrid& grid, int row) {
    // With one data row left, the grid is shrunk to its heading row instead of removing that row
    // by index.
    if (grid.Rows() == 2)
        grid.setRows(1);
    else
        grid.RemoveItem(row);
}

// Column 0 holds 1-based serials, rewritten after rows are added or removed so they stay 1, 2, 3
// with no gaps.
void numberRows(forms::FlexGrid& grid) {
    for (int row = 1; row < grid.Rows(); ++row) grid.setTextMatrix(row, 0, std::to_string(row));
}

// Copies the rows of the item (all rows when item is 0) from one grid to the end of another.
template <class Row>
void copyRows(forms::FlexGrid& from, forms::FlexGrid& to, int64_t item) {
    // Widens the target first so every column the row setters write exists.
    if (to.Cols() < Row::kColumns) to.setCols(Row::kColumns);
    for (int row = 1; row < from.Rows(); ++row) {
        // An item of 0 matches every row; any other value copies only rows with that item id.
        if (item != 0 && Row(from, row).itemId() != item) continue;
        // The new row's index is the old row count, e.g. a grid of 3 rows gains row 3, so rows are
        // appended after the existing ones.
        const int target = to.Rows();
        to.setRows(target + 1);
        copyRow(Row(from, row), Row(to, target));
    }
    numberRows(to);
}

// Walks from the last row up, so removing a row never shifts a row that is still to be checked.
template <class Row>
void removeRowsOf(forms::FlexGrid& grid, int64_t item) {
    for (int row = grid.Rows() - 1; row >= 1; --row)
        if (Row(grid, row).itemId() == item) removeRow(grid, row);
    numberRows(grid);
}

}  // namespace

// Checks the entry, writes or changes the editor line, replaces the item's splits, refreshes
// totals and clears the screen, in that order; NextRecord empties the grids, so it must run after
// CopySplitsToEditor has read them.
void frmReturn::cmdOk_Click() {
    trap("cmdOk_Click", [&] {
        const double returnQty = val(txtReturnQty.Text());
        // Applies only when the expiry grid has data rows; the 1e-9 tolerance absorbs floating
        // error, so expiry packs of 2 against a return quantity of 2 pass.
        if (flxexpiry.Rows() >= 2 && std::abs(ExpiryPacks() - returnQty) > 1e-9) {
            inform("The Sum of Expiry Quantity and Return Quantity Must be Equal");
            return;
        }
        // Any failed check leaves the screen as it is, so the user can correct it.
        if (!fnNoerrors()) return;
        // Mode "E" rewrites the editor's selected line; any other mode appends a new one.
        if (strMode == "E")
            ChangeReturnedLine();
        else
            AddReturnedLine();
        CopySplitsToEditor();
        Editor().refreshTotals();
        NextRecord();
    });
}

// Reads the item's unit code, its first sold line on the chosen invoice and its packing capacity,
// then appends a returned BillLine built from those values and the screen's boxes.
void frmReturn::AddReturnedLine() {
    auto& ed = Editor();
    const std::string item = sqlNumber(itemId());
    const std::string unitCode = objDB_
                                     ->returnFieldFrom("aItem i, aUnit u", "unitcode",
                                                       "i.unitsid=u.unitid and i.itemid=" + item)
                                     .toString();
    auto rs = callerContext().adocon->Execute(
        "Select distinct iditemid, idpackingtypeid,idpunitid,idgodownid, " +
        std::string("idactualunitprice, unitcode,idpquantity, reqqty,isnull(idblockprice,0) "
                    "idblockprice, isnull(idguarantee,'') idguarantee from "
                    "losSIQuotationDetail, aunit where idinvoiceid=") +
        sqlNumber(invoiceId()) + " and idpunitid=unitid and idshopid = " + shopId() +
        " and iditemid =" + item);
    // One returned line per item: the return quantity is the item's, whatever lines sold it.
    if (rs->Eof()) return;
    // Packing and unit ids are kept as SQL number text because they go into later lookups; they
    // are converted back to integers for the line.
    const std::string packing = sqlNumber(static_cast<int64_t>(numberOf((*rs)["idpackingtypeid"])));
    const std::string unit = sqlNumber(static_cast<int64_t>(numberOf((*rs)["idpunitid"])));
    const double capacity =
        numberOf(objDB_->returnFieldFrom("aPackingTypecapacitydetail", "quantity",
                                         "packingtypeid=" + packing + " and unitsid=" + unit));
    // Pack size falls back from basePerPack to the packing's capacity, then to 1; e.g. basePerPack
    // 0 and capacity 12 with a return of 3 packs gives a quantity of 36.
    const double perPack = basePerPack() > 0 ? basePerPack() : (capacity > 0 ? capacity : 1);
    const double returnQty = val(txtReturnQty.Text());
    const double rate = val(txtInvoiceRate.Text());

    const double actualRate = numberOf((*rs)["idactualunitprice"]);
    const int64_t godown = static_cast<int64_t>(numberOf((*rs)["idgodownid"]));
    const Variant blockPrice = (*rs)["idblockprice"];
    const std::string guarantee = rs->Fields("idguarantee").Value().toString();
    // Closed once all its fields are read, before further lookups run.
    rs->Close();

    // A returned line has the item list's first 24 columns.
    objGen_->insertListViewLine(ed.itemLines(), 0, BillLine::blankCells(24));
    // The last list item is read back as the line just inserted, and its 1-based count becomes the
    // line number.
    BillLine line(ed.itemLines().ListItems.Item(ed.itemLines().ListItems.Count()));
    line.setLineNumber(ed.itemLines().ListItems.Count());
    line.setCode(" ");
    line.setDescription(cboItem.Text());
    line.setPackingName(
        objDB_->returnFieldFrom("apackingtype", "packingtypename", "packingtypeid=" + packing)
            .toString());
    line.setUnitName(objDB_->returnFieldFrom("aunit", "unitname", "unitid=" + unit).toString());
    line.setPackingQty(returnQty);
    line.setBaseUnitName(unitCode);
    line.setQuantity(returnQty * perPack);
    line.setRate(rate);
    // Returned and loaded amounts are both packs times rate, e.g. 3 packs at 10 give 30.
    line.setReturnedAmount(returnQty * rate);
    line.setItemId(itemId());
    line.setPackingTypeId(static_cast<int64_t>(val(packing)));
    line.setUnitId(static_cast<int64_t>(val(unit)));
    line.setActualRate(actualRate);
    line.setReturned(true);
    line.setLoadedAmount(returnQty * rate);
    line.setNote(" ");
    line.setGodownId(godown);
    line.setReturnedInvoiceId(invoiceId());
    line.setCostPrice(val(txtcostprice.Text()));
    line.setBlockPrice(blockPrice);
    line.setGuarantee(guarantee);
    line.setItemCode(" ");
    line.setFreeQty(val(txtReturnFreeQuantity.Text()));
}

// With no selected line nothing changes, but cmdOk_Click still copies the splits and clears the
// screen.
void frmReturn::ChangeReturnedLine() {
    forms::ListItem* selected = Editor().itemLines().SelectedItem();
    if (!selected) return;
    BillLine line(*selected);
    const double returnQty = val(txtReturnQty.Text());
    const double amount = returnQty * val(txtInvoiceRate.Text());
    // The base quantity here uses basePerPack alone, without the capacity or 1 fallback that
    // AddReturnedLine applies.
    line.setChangedReturnQuantities(returnQty, returnQty * basePerPack());
    line.setReturnedAmount(amount);
    line.setLoadedAmount(amount);
    line.setFreeQty(val(txtReturnFreeQuantity.Text()));
    // The next item entered is a new one.
    strMode = "N";
}

// The item's location and expiry rows replace those the editor held for it.
void frmReturn::CopySplitsToEditor() {
    auto& ed = Editor();
    // The editor's rows for this item go first, so pressing OK again for the same item replaces
    // its splits instead of duplicating them.
    removeRowsOf<LocationRow>(ed.locationRows(), itemId());
    removeRowsOf<ExpiryRow>(ed.expiryRows(), itemId());
    // Item 0 copies every row of the screen's grids.
    copyRows<LocationRow>(flxLocations, ed.locationRows(), 0);
    copyRows<ExpiryRow>(flxexpiry, ed.expiryRows(), 0);
}

// Empties the item choice, the quantity and rate boxes, the unit caption, the grids and the expiry
// dates, then focuses the item box for the next entry.
void frmReturn::NextRecord() {
    cboItem.setListIndex(-1);
    for (forms::TextBox* box : {&txtInvoiceQty, &txtReturnQty, &txtInvoiceRate, &txtcostprice,
                                &txtPackName, &txtFreeQuantity, &txtReturnFreeQuantity})
        box->setText("");
    lblUnit.setCaption("");
    InitializeFlex();
    cboexpirydate.Clear();
    focusIfPossible(cboItem);
}

// Mode "E": the selected returned line of the editor on the screen, with its splits.
void frmReturn::LoadReturnedLine() {
    auto& ed = Editor();
    forms::ListItem* selected = ed.itemLines().SelectedItem();
    if (!selected) return;
    const BillLine line(*selected);
    const auto invoice = static_cast<long>(line.returnedInvoiceId());
    // The line's invoice id is stored on the invoice combo's first entry only when that list has
    // entries and the id is not 0; index 0 is selected either way.
    if (cboInvoiceNo.ListCount() > 0 && invoice != 0) cboInvoiceNo.setItemData(0, invoice);
    cboInvoiceNo.setListIndex(0);
    // Selecting the item here sets itemId(), which the split copies below filter on.
    objGen_->selectComboItemByValue(cboItem, Variant(static_cast<long>(line.itemId())));
    // The return box takes the line's pack count, not its base quantity.
    txtReturnQty.setText(numberToText(line.packingQty()));
    txtReturnFreeQuantity.setText(numberToText(line.freeQty()));
    // Only this item's rows are copied from the editor into the screen's grids.
    copyRows<LocationRow>(ed.locationRows(), flxLocations, itemId());
    copyRows<ExpiryRow>(ed.expiryRows(), flxexpiry, itemId());
}

}  // namespace siq::returns
