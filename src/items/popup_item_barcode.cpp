// Item entry: finding the item (barcode, shortcut, item code), filling the screen for it, and
// loading a line of the editor back into the screen.
#include "common/entry_aids.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/line_entry_host.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "lookup/fetch_statement.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::items {

using namespace detail;
using ado::sqlText;

namespace {

// Key codes as keyAscii values: 13 is Enter, which starts the search, and 39 is the apostrophe,
// which txtBarcode_KeyPress drops.
constexpr int kEnter = 13;
constexpr int kApostrophe = 39;

// Code fills lists and boxes whose events must not act as if the person chose.
struct FillingScope {
    // Restores the earlier value rather than false. When DisplayBarcodeDetails runs inside
    // FillFromEditorLine, filling_ therefore stays set until the outer scope ends.
    explicit FillingScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FillingScope() { flag_ = was_; }
    bool& flag_;
    bool was_;
};

// The item id of the first row, 0 when there is none.
long firstItemId(const std::string& sql) {
    // Only column 0 of the first row is read. If a barcode or shortcut matches several items, the
    // other rows are ignored.
    auto rs = callerConnection().Execute(sql);
    return rs->Eof() ? 0 : static_cast<long>(numberOf((*rs)[0]));
}

}  // namespace

void frmPopupItem::txtBarcode_KeyPress(int& keyAscii) {
    trap("txtBarcode_KeyPress", [&] {
        // Setting keyAscii to 0 keeps the apostrophe out of the box. Every other key except Enter
        // reaches the box unchanged.
        if (keyAscii == kApostrophe) {
            keyAscii = 0;
            return;
        }
        if (keyAscii == kEnter) txtBarcode_Enter();
    });
}

void frmPopupItem::txtBarcode_Enter() {
    trap("txtBarcode_KeyPress", [&] {
        const std::string text(trimBlanks(txtBarcode.Text()));
        // A blank box does nothing on Enter: no search runs and no message is shown.
        if (text.empty()) return;
        // The shop's item type is the first character of futurevarchar. It is stored before
        // searching because FindByBarcode filters items by it through itemTypeFilterFor.
        moduleContext().shopItemType =
            objDB_->returnFieldFrom("ashops", "substring(futurevarchar,1,1)", "ShopID=" + shopId())
                .toString();

        // The search tries barcode first, then shortcut (only for numeric text), then item code.
        // The first match ends it, and FindByItemCode reports a failure itself.
        if (FindByBarcode(text)) return;
        if (isNumericText(text) && FindByShortcut(text)) return;
        FindByItemCode(text);
    });
}

bool frmPopupItem::FindByBarcode(const std::string& text) {
    // Both the packing row and the item must be active, and the item must pass the shop's
    // item-type filter.
    const long id = firstItemId(
        "select apd.itemid from aitempackingdetail apd, aitem a  "
        " where apd.packingbarcode = " +
        sqlText(text) + " and a.itemid = apd.itemid " +
        lookup::itemTypeFilterFor(moduleContext().shopItemType) + " and apd.Active = 1" +
        " and a.Active = 1");
    if (id == 0) return false;
    DisplayBarcodeDetails(text, 0);
    // Quantity entry is enabled only while txtBarcode still holds text after filling, and a
    // simulated Enter then moves focus on.
    if (!trimBlanks(txtBarcode.Text()).empty()) {
        EnableQuantityEntry();
        EnterToTab(kEnter);
    }
    return true;
}

bool frmPopupItem::FindByShortcut(const std::string& text) {
    // Only the first four characters make the shortcut number.
    const double shortcut = val(text.substr(0, 4));
    // For the text 123456 the shortcut searched is 1234. Text shorter than four characters is used
    // whole. The match is limited to the current shop.
    const long id = firstItemId(
        "select ai.itemid from ashopitemDetail ai, aitem a"
        " Where a.itemid=ai.itemid"
        " And ai.itemID = ai.itemID"
        " And ai.shortcutno= " +
        ado::sqlNumber(shortcut) + " And shopid = " + shopId() + " " + " And a.Active = 1");
    if (id == 0) return false;
    // The nonzero id decides here, not the blank barcode: DisplayBarcodeDetails lists the item's
    // active packings and selects the first.
    DisplayBarcodeDetails(" ", id);
    if (!trimBlanks(txtBarcode.Text()).empty()) {
        EnableQuantityEntry();
        EnterToTab(kEnter);
    }
    return true;
}

void frmPopupItem::FindByItemCode(const std::string& text) {
    // When item codes may repeat, a code cannot name one item. The search stops with line entry
    // disabled.
    if (numberOf(objDB_->returnFieldFrom("apackagesettings", "AllowItemCodeDuplication")) != 0) {
        inform("Scan valid barcode");
        focusIfPossible(txtBarcode);
        EnableLineEntry(false);
        return;
    }
    const long id = firstItemId("select a.itemid from aitem a where itemcode=" + sqlText(text) +
                                " And a.Active = 1");
    if (id == 0) {
        inform("Scan valid barcode.   ");
        focusIfPossible(txtBarcode);
        // The whole text is selected, so the next scan or typing replaces it.
        txtBarcode.setSelStart(0);
        txtBarcode.setSelLength(static_cast<int>(txtBarcode.Text().size()));
        return;
    }
    // Only this path rejects an item already in the list. The barcode and shortcut searches do not
    // call ItemAlreadyInList.
    if (ItemAlreadyInList(id)) {
        inform("Item already exists");
        focusIfPossible(txtBarcode);
        return;
    }
    DisplayBarcodeDetails(" ", id);
    // The packing with serial number 1 is then chosen explicitly. The selection runs under a
    // FillingScope, so events it raises see filling_ set.
    const Variant firstPacking = objDB_->returnFieldFrom(
        "aitempackingdetail", "PackingTypeID",
        "  PackingSlNo = 1 and  ItemID =" + number(id) + " Order By PackingSlNo");
    {
        FillingScope filling(filling_);
        objGen_->selectComboItemByValue(cboPack, firstPacking);
    }
    EnableLineEntry(true);
    EnterToTab(kEnter);
}

void frmPopupItem::FillPackings(long itemId, bool activeOnly) {
    // populateComboOrList reads the table name set here. activeOnly is false when an editor line
    // is loaded, so that line's packing is listed even if inactive.
    objDB_->setTableName("apackingtype,aitempackingdetail");
    std::string condition = "itemid= " + number(itemId) +
                            " and aitempackingdetail.packingtypeid = apackingtype.packingtypeid";
    if (activeOnly) condition += " and aitempackingdetail.active =1";
    objDB_->populateComboOrList(cboPack, "apackingtype.packingtypeid", "packingtypename",
                                condition);
}

void frmPopupItem::FillUnitsOfPacking(long itemId, long packingId) {
    // Lists only units that are both in the packing's capacity rows and the item's own unit.
    objDB_->setTableName("apackingtypecapacitydetail, aunit, aitem");
    objDB_->populateComboOrList(
        cboUnit, "unitid", "UnitName",
        "apackingtypecapacitydetail.packingtypeid= " + number(packingId) + " and aunit.unitid = " +
            " apackingtypecapacitydetail.unitsid and aunit.unitid = aitem.unitsid " +
            " and aitem.itemid=" + number(itemId));
}

void frmPopupItem::DisplayBarcodeDetails(std::string_view barcode, long itemId) {
    trap("DisplayBarcodeDetails", [&] {
        FillingScope filling(filling_);
        if (!objDB_) return;
        // Tax figures are cleared for every filled item, so none carry over from the previous
        // line.
        taxPerUnit_ = taxAmount_ = rateWithTax_ = amountWithTax_ = 0;
        // A nonzero itemId picks the first active packing of that item. Otherwise the barcode
        // gives both itemId_ and the packing that carries it.
        if (itemId != 0) {
            itemId_ = itemId;
            FillPackings(itemId, true);
            if (cboPack.ListCount() > 0) cboPack.setListIndex(0);
        } else {
            // The barcode is trimmed because callers pass " " or the box text.
            const std::string where = "packingbarcode=" + sqlText(std::string(trimBlanks(barcode)));
            itemId_ = static_cast<long>(
                numberOf(objDB_->returnFieldFrom("aitempackingdetail", "itemid", where)));
            const Variant packing =
                objDB_->returnFieldFrom("aitempackingdetail", "packingtypeid", where);
            FillPackings(itemId_, true);
            objGen_->selectComboItemByValue(cboPack, packing);
        }

        auto rs = callerConnection().Execute(
            "Select vw.itemdescription descr, a.itemdescription itemdesc, "
            " a.itemcode, unitname, unitsid"
            " from aitem a, vwitemdescription vw, aunit u "
            " where a.itemid = vw.itemid"
            " and a.itemid = " +
            number(itemId_) + " and a.unitsid = u.unitid" + " and a.Active = 1");
        // An inactive item yields no row. The description, code and base unit of the previous item
        // then stay on screen.
        if (!rs->Eof()) {
            txtDesc.setText((*rs)["descr"].toString());
            txtcode.setText((*rs)["itemcode"].toString());
            baseUnitName_ = (*rs)["unitname"].toString();
            baseUnitId_ = static_cast<long>(numberOf((*rs)["unitsid"]));
            objGen_->selectComboItemByValue(cboUnit, Variant(baseUnitId_));
        }
        rs->Close();

        ShowAvailableQuantity();

        // Only in new-line mode ("N") are the quantities reset to 1 and the unit combo refilled
        // and locked. When a line is edited, FillFromEditorLine writes those values after this
        // call.
        if (theEditor().lineMode() == "N") {
            txtPQty.setText("1");
            txtQuantity.setText("1");
            if (cboPack.ListCount() > 0) {
                FillUnitsOfPacking(itemId_, cboPack.selectedData());
                if (cboUnit.ListCount() > 0) cboUnit.setListIndex(0);
            }
            cboUnit.setEnabled(false);
        }

        // Godowns are listed only when the price fetch succeeds. A failed fetch leaves lvwGodown
        // as it was.
        if (!FetchSellingPrices(false)) return;
        FillGodowns();
    });
}

void frmPopupItem::FillFromEditorLine(int index, bool navigating) {
    FillingScope filling(filling_);
    auto& ed = theEditor();
    // index is 1-based: the navigation checks below treat 1 as the first line and Count as the
    // last.
    const BillLine line(ed.itemLines().ListItems.Item(index));
    const long itemId = static_cast<long>(line.itemId());
    const long packing = static_cast<long>(line.packingTypeId());
    const long unit = static_cast<long>(line.unitId());
    editedItemId_ = itemId;
    editedPackingId_ = packing;
    itemId_ = itemId;

    // The barcode is looked up from item and packing, then handed to DisplayBarcodeDetails, which
    // derives item and packing from it again.
    txtBarcode.setText(
        objDB_
            ->returnFieldFrom("aitempackingdetail", "PackingBarcode ",
                              "itemid=" + number(itemId) + " and packingtypeid=" + number(packing))
            .toString());
    // All packings are listed, active or not, so the line's own packing can always be selected.
    FillPackings(itemId, false);
    objDB_->setTableName("apackingtypecapacitydetail,aunit,aitem");
    objDB_->populateComboOrList(
        cboUnit, "unitid", "UnitName",
        "apackingtypecapacitydetail.packingtypeid= " + number(packing) +
            " and aunit.unitid = apackingtypecapacitydetail.unitsid" +
            " and aunit.unitid = aitem.unitsid and aitem.itemid=" + number(itemId));
    objGen_->selectComboItemByValue(cboPack, Variant(packing));
    objGen_->selectComboItemByValue(cboUnit, Variant(unit));

    // The line's stored values are written after this call, so they replace the quantities and
    // prices it fetched.
    DisplayBarcodeDetails(std::string(trimBlanks(txtBarcode.Text())), 0);

    // A line without a packing quantity shows its base quantity in the packing box.
    txtPQty.setText(line.packingQtyBlank() ? line.quantityText() : line.packingQtyText());
    txtQuantity.setText(line.quantityText());
    txtActualRate.setText(formatText(line.actualRateText(), "0.00##"));
    txtNotes.setText(line.note());
    txtguarantee.setText(line.guarantee());
    // Rate and amount are shown without tax. For a rate of 118 with 18 tax per unit, the box shows
    // 100.
    txtRate.setText(numberToText(line.rate() - line.taxPerUnit()));
    txtAmount.setText(numberToText(line.amount() - line.taxAmount()));
    if (!line.freeQtyBlank()) txtFreeQty.setText(line.freeQtyText());

    if (navigating) {
        ed.itemLines().ListItems.Item(index).setSelected(true);
        const int count = ed.itemLines().ListItems.Count();
        // At index 1 first and previous are disabled; at index Count next and last are disabled.
        cmdFirst.setEnabled(index > 1);
        Cmdprev.setEnabled(index > 1);
        cmdNext.setEnabled(index < count);
        cmdLast.setEnabled(index < count);
    }
}

}  // namespace siq::items
