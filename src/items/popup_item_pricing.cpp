// Item entry: selling prices, conversions between packings and base units, cost price, and
// the packing change.
#include <optional>

#include "common/currency.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "editor/line_entry_host.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "items/selling_price.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace siq::items {

using namespace detail;

namespace {

// The rate of the editor's line with this item and packing, if there is one.
std::optional<BillLine> lineWith(editor::LineEntryHost& ed, long itemId, long packingId) {
    // Returns the first editor line with this item and packing.
    for (BillLine line : BillLines(ed.itemLines()))
        if (line.itemId() == itemId && line.packingTypeId() == packingId) return line;
    return std::nullopt;
}

}  // namespace

// Returns false when no price row comes back, or when the row is for sale but has a selling price
// of 0. On a packing change, either case also clears the controls.
bool frmPopupItem::FetchSellingPrices(bool packingChange) {
    const long packing = cboPack.selectedData();
    const auto price = fetchSellingPrice(itemId_, packing);
    if (!price) {
        inform("Selling price not fixed ");
        objGen_->clearControls(*this);
        return false;
    }
    const bool notForSale = price->forsales && price->sp == 0;
    if (notForSale && packingChange) {
        objGen_->clearControls(*this);
        inform("Selling price not fixed ");
        return false;
    }
    txtRate.setText(numberToText(price->sp));
    txtwholerate.setText(numberToText(price->wp));
    txtdiscprice.setText(numberToText(price->dp));
    // The selling price is read back and written again, so the box holds the number as
    // numberToText formats it.
    txtRate.setText(numberToText(val(txtRate.Text())));
    // The actual rate is only set on the first fetch; a packing change leaves it alone.
    if (!packingChange) txtActualRate.setText(txtRate.Text());
    // The prices stay shown, but the line cannot go on while the selling price is 0.
    if (notForSale) {
        inform("Selling price not fixed");
        return false;
    }
    if (packingChange) {
        // A line already in the editor with this item and packing supplies its own rate, which
        // overrides the fetched price. The amount is then rate × packs: rate 12.5 with 4 packs
        // gives 50.
        if (const auto line = lineWith(theEditor(), itemId_, packing))
            txtRate.setText(formatNumber(line->rate(), "#0.00##"));
        txtAmount.setText(numberToText(val(txtRate.Text()) * val(txtPQty.Text())));
    }
    ProcQtyConversion();
    ShowAvailableQuantity();
    return true;
}

void frmPopupItem::ShowAvailableQuantity() {
    // Stock is summed over godowns holding a positive stock of the item; field 1 is that sum.
    auto rs = callerConnection().Execute(
        "select avg(gsitemcost),sum(gsstock) from vwinquirygodownstockalllocation "
        " where gsitemid=" +
        number(itemId_) + " and gsstock>0");
    // With no row, the available-quantity box keeps its previous text.
    if (rs->Eof()) return;
    const Variant stock = (*rs)[1];
    if (stock.isNull() || stock.isEmpty())
        txtAvailableQty.setText("0");
    else
        txtAvailableQty.setText(numberToText(getConvertedPackQuantity(
            itemId_, static_cast<int>(cboPack.selectedData()), numberOf(stock))));
}

void frmPopupItem::cboPack_Click() {
    trap("cboPack_Click", [&] {
        // Only the person's choice on the active screen; filling the list selects too.
        if (firstActivation_ || filling_ || cboPack.ListIndex() < 0 || itemId_ == 0) return;
        // Quantities chosen for the old packing are cleared before the new packing's prices are
        // fetched.
        ResetChosenQuantities();
        FetchSellingPrices(true);
    });
}

// Converts base units into packings of the given packing. With no capacity row, packQuantity gives
// 0; with quantity 12 and counts 1, 48 base units give 4.
double frmPopupItem::getConvertedPackQuantity(long itemId, int packingTypeId, double value) {
    auto rs = callerConnection().Execute(
        " SELECT packingTypeId, capacity.Quantity, Counts"
        " FROM aPackingTypeCapacityDetail capacity, aUnit Unit, aItem"
        " WHERE capacity.UnitsId = Unit.UnitId"
        " AND capacity.UnitsId = aItem.UnitsId"
        " AND aItem.ItemId = " +
        number(itemId) + " AND capacity.PackingTypeId = " + number(packingTypeId));
    std::optional<CapacityRow> capacity;
    if (!rs->Eof()) capacity = CapacityRow{numberOf((*rs)["Quantity"]), numberOf((*rs)["Counts"])};
    return packQuantity(value, capacity);
}

double frmPopupItem::ConvertCostPrice(int currencyId) {
    // The database helper is created on the caller's connection on first use. Its table name is
    // set back to aItem after the factor is read.
    if (!objDB_) {
        objDB_.emplace();
        objDB_->setConnection(callerContext().adocon);
    }
    const double factor = costPriceFactor(*objDB_, currencyId);
    objDB_->setTableName("aItem");
    return factor;
}

void frmPopupItem::ProcQtyConversion() {
    const double packQty = val(txtPQty.Text());
    const long packing = cboPack.selectedData();
    const long unit = cboUnit.selectedData();
    // The base quantity is packs × capacity × counts, worked out only when both lists have a
    // selection and the pack quantity box is not blank. Example: 2 packs, capacity 12, counts 1
    // give 24.000. Otherwise the pack quantity is copied as it is.
    if (cboPack.ListIndex() >= 0 && cboUnit.ListIndex() >= 0 &&
        !trimBlanks(txtPQty.Text()).empty()) {
        const double capacity =
            firstNumber("select quantity from apackingtypecapacitydetail where packingtypeid=" +
                        number(packing) + " and unitsid=" + number(unit));
        const double counts = firstNumber("select counts from aunit where unitid=" + number(unit));
        txtQuantity.setText(formatNumber(packQty * capacity * counts, "#0.000"));
    } else {
        txtQuantity.setText(formatNumber(packQty, "#0.000"));
    }
    lblavlqty.setCaption("Avl Qty(" + lblUnitCode.Caption() + "):");
    txtAmount.setText(formatNumber(packQty * val(txtRate.Text()), "#0.00##"));

    // The cost per pack is the item rate × the currency factor × base units per pack. Example:
    // rate 5, factor 1, 24 units over 2 packs gives 60; a RevisedCostPricePercent of 10 makes it
    // 66.
    if (packQty > 0) {
        const double uplift = ShopNumber("RevisedCostPricePercent");
        const double costRate =
            numberOf(objDB_->returnFieldFrom("aitem", "itemrate", "itemid=" + number(itemId_)));
        const double factor = ConvertCostPrice(documentCurrency());
        txtcostprice.setText(formatNumber(costRate * factor, "#0.00##"));
        double cost = val(txtcostprice.Text());
        cost = cost * (val(txtQuantity.Text()) / packQty);
        txtcostprice.setText(numberToText(cost));
        if (uplift != 0) {
            cost = cost * (1 + uplift / 100);
            txtcostprice.setText(formatNumber(cost, "#00.00##"));
        }
        // With this switch on, the cost price is capped first at the wholesale price and then at
        // the discount price.
        if (settingSwitch("overridecpwithleastprice") == 1) {
            if (val(txtcostprice.Text()) > val(txtwholerate.Text()))
                txtcostprice.setText(formatNumber(val(txtwholerate.Text()), "0.00##"));
            if (val(txtcostprice.Text()) > val(txtdiscprice.Text()))
                txtcostprice.setText(formatNumber(val(txtdiscprice.Text()), "0.00##"));
        }
    }
    txtAmount.setText(formatText(txtAmount.Text(), "0.00##"));
}

}  // namespace siq::items
