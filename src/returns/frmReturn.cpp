/*
 * Runs the return screen's construction, loading, and the choice of invoice and item. The
 * constructor lays out the controls, wires the events and exposes strMode by name, so the caller
 * can set the mode before the form shows. Load builds the database helpers on the caller's
 * connection and sets up the grids. The first Activate reads the editor's state. The editor
 * supplies the only invoice; choosing it lists its sold items. Choosing an item fills the invoice
 * quantities and works out the base units per packing and the packing type, which the grid rows
 * and the cost price then use.
 */
#include "returns/frmReturn.h"

#include "common/caller_context.h"
#include "common/currency.h"
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "common/quantities.h"
#include "common/rows/grid_line_rows.h"
#include "common/screen_aids.h"
#include "editor/return_document.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"
#include "returns/frmReturn_internal.h"
#include "suite/form_colors.h"

namespace siq::returns {

using namespace detail;
using ado::sqlNumber;

// Controls get their captions and locks before events are wired. strMode is only read in
// PrepareForMode, at the first Activate, so setting it any time before showing takes effect.
frmReturn::frmReturn() : Form(kFormName) {
    layoutControls();
    hookEvents();
    addProperty(
        "strMode", [this] { return Variant(strMode); },
        [this](const Variant& v) { strMode = v.toString(); });
}

frmReturn::~frmReturn() = default;

void frmReturn::registerForm() {
    forms::FormFactory::add(kFormName, [] { return std::make_unique<frmReturn>(); });
}

void frmReturn::layoutControls() {
    setCaption("Special Invoice Return");
    lblInvoiceNo.setCaption("Invoice No");
    lblItem.setCaption("Item");
    lblcostprice.setCaption("Cost Price");
    // These five boxes show what the invoice holds, filled from the database, so they are not
    // typed into.
    for (forms::TextBox* box :
         {&txtInvoiceQty, &txtInvoiceRate, &txtPackName, &txtFreeQuantity, &txtcostprice})
        box->setLocked(true);
    cboInvoiceNo.setStyle(2);
    cboItem.setStyle(2);
    cboLocation.setStyle(2);
    cmdOk.setCaption("&OK");
    cmdCancel.setCaption("&Cancel");
    // Cancel makes the Escape key press cmdCancel, which unloads the screen without writing
    // anything to the editor.
    cmdCancel.setCancel(true);
}

void frmReturn::hookEvents() {
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    cboInvoiceNo.Click = [this] { cboInvoiceNo_Click(); };
    cboItem.Click = [this] { cboItem_Click(); };
    // Both return quantity boxes share one key filter. The two free-quantity boxes have their own
    // handlers because Enter there adds a grid row.
    txtReturnQty.KeyPress = [this](int& k) { QuantityKey(txtReturnQty, k); };
    txtReturnFreeQuantity.KeyPress = [this](int& k) { QuantityKey(txtReturnFreeQuantity, k); };
    txtLocationQuantity.KeyPress = [this](int& k) { txtLocationQuantity_KeyPress(k); };
    txtlocfreeqty.KeyPress = [this](int& k) { txtlocfreeqty_KeyPress(k); };
    txtExpiryQty.KeyPress = [this](int& k) { txtExpiryQty_KeyPress(k); };
    txtexpfreeqty.KeyPress = [this](int& k) { txtexpfreeqty_KeyPress(k); };
    cboexpirydate.LostFocus = [this] { cboexpirydate_LostFocus(); };
    flxLocations.KeyDown = [this](int& k, int) { GridKeyDown(flxLocations, k); };
    flxexpiry.KeyDown = [this](int& k, int) { GridKeyDown(flxexpiry, k); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { trap("cmdCancel_Click", [&] { forms::unload(*this); }); };
}

// The screen reads and writes the return document the editor has loaded, not a copy of its own.
editor::ReturnDocument& frmReturn::Editor() {
    return editor::ReturnDocument::loaded();
}

// The ids are the item data stored with the combo entries: the invoice's is set in PrepareForMode,
// the item's by populateComboOrList.
int64_t frmReturn::invoiceId() const {
    return cboInvoiceNo.selectedData();
}

int64_t frmReturn::itemId() const {
    return cboItem.selectedData();
}

void frmReturn::Form_Load() {
    trap("Form_Load ", [&] {
        auto& ctx = callerContext();
        // The helpers are optional members built here rather than at construction, because the
        // database one needs the caller's connection. Every later use of objDB_ or objGen_ depends
        // on Load having run.
        objGen_.emplace();
        objDB_.emplace();
        objDB_->setConnection(ctx.adocon);
        const auto& formColor = registerContext().objFormColor;
        (formColor ? suite::FormColors(formColor) : suite::FormColors()).applyFormColor(*this);
        // The cost price box and its label show only when the shop's ShowCostPriceInSales is
        // nonzero.
        const bool showCost = numberOf(objDB_->returnFieldFrom("aShops", "ShowCostPriceInSales",
                                                               " shopid=" + shopId())) != 0;
        txtcostprice.setVisible(showCost);
        lblcostprice.setVisible(showCost);
        InitializeFlex();
        // The location combo is filled with the shop's locations only for shops with several;
        // otherwise it stays empty and fnNoerrors skips the location split.
        if (HasMultipleLocations()) {
            objDB_->setTableName("losLocation");
            objDB_->populateComboOrList(cboLocation, "lLocationId", "lLocationName",
                                        "lShopId = " + shopId());
        }
    });
}

void frmReturn::Form_Activate() {
    trap("Form_Activate", [&] {
        // Activate comes again each time the screen regains focus; prepared_ keeps PrepareForMode
        // to the first one.
        if (prepared_) return;
        prepared_ = true;
        PrepareForMode();
    });
}

// What depends on the mode the editor set before showing the screen.
void frmReturn::PrepareForMode() {
    auto& ed = Editor();
    // Until this runs goodsReturnPeriod_ is 0, and WithinReturnPeriod then lets every invoice
    // pass.
    goodsReturnPeriod_ = numberOf(
        objDB_->returnFieldFrom("lossettings", "sGoodsReturnPeriod", " shopid=" + shopId()));
    // The invoice list holds one entry: the editor's return number as text, carrying the returned
    // invoice's id as item data, so invoiceId() always comes from the editor.
    cboInvoiceNo.Clear();
    cboInvoiceNo.AddItem(std::string(trimBlanks(ed.returnNumber())));
    cboInvoiceNo.setItemData(0, static_cast<long>(ed.returnedInvoiceId()));
    // In mode "E" the editor's selected returned line is loaded into the fields.
    if (strMode == "E") LoadReturnedLine();
}

void frmReturn::InitializeFlex() {
    // Both grids start as a header row with 8 columns. Columns with a blank title get zero width,
    // so they stay hidden while holding the ids and quantities the header layout lists.
    flxLocations.setRows(1);
    flxLocations.setCols(8);
    const char* locationTitles[] = {"Sl No", "Location Name", "Quantity", "", "", "",
                                    "",      "Free Qty"};
    for (int c = 0; c < 8; ++c) {
        flxLocations.setTextMatrix(0, c, locationTitles[c]);
        if (*locationTitles[c] == 0) flxLocations.setColWidth(c, 0);
    }
    flxexpiry.setRows(1);
    flxexpiry.setCols(8);
    const char* expiryTitles[] = {"Sl No", "Expiry Date", "Quantity", "", "", "", "", "Free Qty"};
    for (int c = 0; c < 8; ++c) {
        flxexpiry.setTextMatrix(0, c, expiryTitles[c]);
        if (*expiryTitles[c] == 0) flxexpiry.setColWidth(c, 0);
    }
}

bool frmReturn::HasMultipleLocations() {
    return fnLocationArrangement(static_cast<int16_t>(callerContext().intShopID));
}

// Example: a capacity of 6 with counts 2 gives 12, and a capacity of 12 with counts 0 gives 12. A
// capacity of 0 gives 0, so 1 is returned.
double frmReturn::getConvertedQuantity(int64_t packingTypeId, int64_t unitId) {
    const double capacity = numberOf(objDB_->returnFieldFrom(
        "aPackingTypeCapacityDetail", "quantity",
        "packingtypeid=" + sqlNumber(packingTypeId) + " and unitsid=" + sqlNumber(unitId)));
    const double counts =
        numberOf(objDB_->returnFieldFrom("aUnit", "counts", "unitid=" + sqlNumber(unitId)));
    const double perPack = capacity * (counts == 0 ? 1 : counts);
    return perPack > 0 ? perPack : 1;
}

double frmReturn::ConvertCostPrice(int64_t currencyId) {
    return costPriceFactor(*objDB_, currencyId);
}

bool frmReturn::WithinReturnPeriod(bool tell) {
    // The check passes when no period is set, no invoice is chosen or the invoice has no date.
    if (goodsReturnPeriod_ <= 0 || invoiceId() == 0) return true;
    const Variant date = objDB_->returnFieldFrom(
        "losSIQuotationHeader", "ihInvoiceDate",
        "ihInvoiceId=" + sqlNumber(invoiceId()) + " and ihShopId=" + shopId());
    if (date.isNull() || date.isEmpty()) return true;
    const Date invoiceDate = date.toDate();
    const Date earliest{callerContext().ProcessDate.days - goodsReturnPeriod_};
    // yyyymmdd strings compare in date order. Example: process day 1000 with a 30-day period gives
    // 970, so an invoice on day 970 passes and one on day 969 fails.
    if (formatDate(invoiceDate, "yyyymmdd") >= formatDate(earliest, "yyyymmdd")) return true;
    if (tell)
        inform("Goods can be returned only within " + numberToText(goodsReturnPeriod_) +
               " days of the invoice date");
    return false;
}

void frmReturn::cboInvoiceNo_Click() {
    trap("cboInvoiceNo_Click", [&] {
        // The fields are cleared before the period check, so a refused invoice leaves no earlier
        // item's figures behind.
        txtInvoiceQty.setText("");
        txtInvoiceRate.setText("");
        txtReturnQty.setText("");
        cboItem.Clear();
        if (!WithinReturnPeriod(true)) return;
        objDB_->setTableName("losSIQuotationDetail id, vwitemDescription vw");
        // Only sold lines (idratetype 0) of the invoice in this shop are listed, joined to their
        // item descriptions.
        objDB_->populateComboOrList(cboItem, "vw.itemid", "vw.itemdescription",
                                    " idinvoiceid =" + sqlNumber(invoiceId()) +
                                        " and iditemid = vw.itemid and idshopid=" + shopId() +
                                        " and idratetype=0");
    });
}

void frmReturn::cboItem_Click() {
    trap("cboItem_Click", [&] {
        // An item id of 0 means nothing usable is chosen, and the fields are left as they are.
        if (itemId() == 0) return;
        hasExpiry_ = fnHasExpiry(itemId());
        // The sums are grouped by packing type and unit price. An item sold under several of them
        // gives several rows, and only the first row is read.
        auto rs = callerContext().adocon->Execute(
            "SELECT sum(reqqty) totqty, sum(idFreeQuantity) FreeQuantity, " +
            std::string(" sum(idpquantity) invoiceqty, ") +
            " idunitprice, packingtypename, idPackingTypeid, " +
            " MIN(u.UnitCode) UnitCode, MIN(u.UnitId) UnitId " +
            " FROM losSIQuotationDetail sid, apackingtype p, " + " aItem i, aUnit u " +
            " WHERE idinvoiceid = " + sqlNumber(invoiceId()) + " AND idshopid = " + shopId() +
            " AND iditemid = " + sqlNumber(itemId()) + " AND packingtypeid = idpackingtypeid " +
            " AND sid.idItemId = i.ItemId" + " AND i.UnitsId = u.UnitId" +
            " GROUP BY idinvoiceid, idshopid, iditemid, packingtypename, " +
            " idunitprice, idPackingTypeid");
        // With no detail row the fields keep what they showed.
        if (rs->Eof()) return;
        const double invoiceQty = numberOf((*rs)["invoiceqty"]);
        const double amount = numberOf((*rs)["idunitprice"]);
        txtInvoiceQty.setText(numberToText(invoiceQty));
        // The rate per packing is the amount over the packing quantity. Example: 250 over 10 gives
        // 25.00; a quantity of 0 shows 0 rather than dividing.
        txtInvoiceRate.setText(formatNumber(invoiceQty != 0 ? amount / invoiceQty : 0, "#0.00##"));
        txtPackName.setText(rs->Fields("packingtypename").Value().toString());
        txtFreeQuantity.setText(numberToText(numberOf((*rs)["FreeQuantity"])));
        lblUnit.setCaption(rs->Fields("UnitCode").Value().toString());
        // packingTypeId_ is used by SoldBasePerPack's fallback and stored in every grid row added
        // for this item.
        packingTypeId_ = static_cast<int64_t>(numberOf((*rs)["idPackingTypeid"]));
        rs->Close();
        // The order matters: SoldBasePerPack needs packingTypeId_, and ShowCostPrice needs the
        // basePerPack_ it sets.
        basePerPack_ = SoldBasePerPack();
        ShowCostPrice();
        FillExpiryDates();
    });
}

// Base units in one packing as the item was sold; the packing's capacity when no packing was.
double frmReturn::SoldBasePerPack() {
    auto rs = callerContext().adocon->Execute(
        "select isnull(sum(idquantity),0), isnull(sum(idpquantity),0), min(idpunitid) from "
        "losSIQuotationDetail where idinvoiceid=" +
        sqlNumber(invoiceId()) + " and idshopid=" + shopId() +
        " and iditemid=" + sqlNumber(itemId()) + " and idratetype=0");
    const double base = rs->Eof() ? 0 : numberOf(rs->Fields(0).Value());
    const double packs = rs->Eof() ? 0 : numberOf(rs->Fields(1).Value());
    unitId_ = rs->Eof() ? 0 : static_cast<int64_t>(numberOf(rs->Fields(2).Value()));
    rs->Close();
    // Example: 120 base units sold as 10 packings give 12 per packing. If either sum is 0, the
    // packing's capacity is used instead.
    return packs > 0 && base > 0 ? base / packs : getConvertedQuantity(packingTypeId_, unitId_);
}

// The item's rate in the document's currency, per packing, with the shop's uplift.
void frmReturn::ShowCostPrice() {
    const double itemRate =
        numberOf(objDB_->returnFieldFrom("aItem", "itemrate", "itemid=" + sqlNumber(itemId())));
    const double uplift = numberOf(
        objDB_->returnFieldFrom("aShops", "RevisedCostPricePercent", "shopid=" + shopId()));
    const int16_t currency = Editor().documentCurrency();
    // Example: a rate of 2 with a currency factor of 1, 12 base units per packing and a 10 percent
    // uplift gives 2 × 1 × 12 × 1.1 = 26.40.
    const double cost = itemRate * ConvertCostPrice(currency) * basePerPack_ * (1 + uplift / 100);
    txtcostprice.setText(formatNumber(cost, "#0.00##"));
}

// The expiry dates the despatch issued for the item, to choose from.
void frmReturn::FillExpiryDates() {
    // The list is cleared first, so an item without expiry dates leaves it empty.
    cboexpirydate.Clear();
    if (!hasExpiry_) return;
    const DespatchedExpiryRows issued(Editor().despatchedExpiryRows());
    // The despatch's expiry rows hold every item; only dates of the chosen item are offered.
    for (int row = issued.first(); row <= issued.last(); ++row)
        if (issued[row].itemId() == itemId()) cboexpirydate.AddItem(issued[row].expiryDate());
}

}  // namespace siq::returns
