// frmReturn: OK writes the returned item into the editor and clears the screen for the next.
#include <cmath>
#include <tuple>
#include <vector>

#include "common/bill_columns.h"
#include "common/caller_context.h"
#include "common/editor_totals.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "editor/frmINV.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "returns/frmReturn.h"
#include "returns/frmReturn_internal.h"

namespace siq::returns {

using namespace detail;
using ado::sqlNumber;

namespace {

// Amounts of returned lines show in parentheses.
std::string returnedAmount(double amount) {
    return formatNumber(amount, "(#0.00##)");
}

void removeItemRows(forms::FlexGrid& grid, int itemColumn, int64_t item) {
    for (int row = grid.Rows() - 1; row >= 1; --row) {
        if (val(grid.TextMatrix(row, itemColumn)) != static_cast<double>(item)) continue;
        if (grid.Rows() == 2)
            grid.setRows(1);
        else
            grid.RemoveItem(row);
    }
}

void appendRows(const forms::FlexGrid& from, forms::FlexGrid& to) {
    if (to.Cols() < from.Cols()) to.setCols(from.Cols());
    for (int row = 1; row < from.Rows(); ++row) {
        const int target = to.Rows();
        to.setRows(target + 1);
        for (int c = 1; c < from.Cols(); ++c) to.setTextMatrix(target, c, from.TextMatrix(row, c));
    }
    for (int row = 1; row < to.Rows(); ++row) to.setTextMatrix(row, 0, std::to_string(row));
}

}  // namespace

void frmReturn::cmdOk_Click() {
    trap("cmdOk_Click", [&] {
        const double returnQty = val(txtReturnQty.Text());
        if (flxexpiry.Rows() >= 2 &&
            std::abs(GridTotal(flxexpiry, kExpPackQty) - returnQty) > 1e-9) {
            inform("The Sum of Expiry Quantity and Return Quantity Must be Equal");
            return;
        }
        if (!fnNoerrors()) return;
        if (strMode == "E")
            ChangeReturnedLine();
        else
            AddReturnedLine();
        CopySplitsToEditor();
        RefreshEditorTotals(Editor());
        NextRecord();
    });
}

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
    const std::string packing = sqlNumber(static_cast<int64_t>(numberOf((*rs)["idpackingtypeid"])));
    const std::string unit = sqlNumber(static_cast<int64_t>(numberOf((*rs)["idpunitid"])));
    const double capacity =
        numberOf(objDB_->returnFieldFrom("aPackingTypecapacitydetail", "quantity",
                                         "packingtypeid=" + packing + " and unitsid=" + unit));
    const double perPack = basePerPack() > 0 ? basePerPack() : (capacity > 0 ? capacity : 1);
    const double returnQty = val(txtReturnQty.Text());
    const double rate = val(txtInvoiceRate.Text());

    std::vector<Variant> v(24, Variant(std::string()));
    v[0] = Variant(static_cast<long>(ed.lvwBillItems.ListItems.Count() + 1));
    v[1] = Variant(std::string(" "));
    v[billcol::kDescription] = Variant(cboItem.Text());
    v[3] = Variant(
        objDB_->returnFieldFrom("apackingtype", "packingtypename", "packingtypeid=" + packing)
            .toString());
    v[4] = Variant(objDB_->returnFieldFrom("aunit", "unitname", "unitid=" + unit).toString());
    v[billcol::kPackingQty] = Variant(formatNumber(returnQty, "#0.000"));
    v[6] = Variant(unitCode);
    v[billcol::kQuantity] = Variant(formatNumber(returnQty * perPack, "#0.000"));
    v[billcol::kRate] = Variant(formatNumber(rate, "#0.00##"));
    v[billcol::kAmount] = Variant(returnedAmount(returnQty * rate));
    v[billcol::kItemId] = Variant(static_cast<long>(itemId()));
    v[billcol::kPackingTypeId] = Variant(packing);
    v[billcol::kUnitId] = Variant(unit);
    v[billcol::kActualRate] =
        Variant(formatNumber(numberOf((*rs)["idactualunitprice"]), "#0.00##"));
    v[billcol::kReturned] = Variant(1L);
    v[billcol::kLoadedAmount] = Variant(formatNumber(returnQty * rate, "#0.00##"));
    v[billcol::kNote] = Variant(std::string(" "));
    v[billcol::kGodownId] = Variant(numberToText(numberOf((*rs)["idgodownid"])));
    v[billcol::kReturnedInvoiceId] = Variant(static_cast<long>(invoiceId()));
    v[billcol::kCostPrice] = Variant(formatNumber(val(txtcostprice.Text()), "#0.00##"));
    v[billcol::kBlockPrice] = Variant(formatNumber(numberOf((*rs)["idblockprice"]), "#0.00##"));
    v[billcol::kGuarantee] = Variant(rs->Fields("idguarantee").Value().toString());
    v[billcol::kItemCode] = Variant(std::string(" "));
    v[billcol::kFreeQty] = Variant(formatNumber(val(txtReturnFreeQuantity.Text()), "#0.000"));
    rs->Close();
    objGen_->insertListViewLine(ed.lvwBillItems, 0, std::move(v));
}

void frmReturn::ChangeReturnedLine() {
    forms::ListItem* line = Editor().lvwBillItems.SelectedItem();
    if (!line) return;
    const double returnQty = val(txtReturnQty.Text());
    const double amount = returnQty * val(txtInvoiceRate.Text());
    line->setColumn(billcol::kPackingQty, formatNumber(returnQty, "#0.00##"));
    line->setColumn(billcol::kQuantity, formatNumber(returnQty * basePerPack(), "#0.00##"));
    line->setColumn(billcol::kAmount, returnedAmount(amount));
    line->setColumn(billcol::kLoadedAmount, formatNumber(amount, "#0.00##"));
    line->setColumn(billcol::kFreeQty, formatNumber(val(txtReturnFreeQuantity.Text()), "#0.000"));
    // The next item entered is a new one.
    strMode = "N";
}

// The item's location and expiry rows replace those the editor held for it.
void frmReturn::CopySplitsToEditor() {
    auto& ed = Editor();
    removeItemRows(ed.flxLocations, kLocItem, itemId());
    removeItemRows(ed.flxexpiry, kExpItem, itemId());
    appendRows(flxLocations, ed.flxLocations);
    appendRows(flxexpiry, ed.flxexpiry);
}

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
    const forms::ListItem* line = ed.lvwBillItems.SelectedItem();
    if (!line) return;
    const long invoice = static_cast<long>(val(line->column(billcol::kReturnedInvoiceId)));
    if (cboInvoiceNo.ListCount() > 0 && invoice != 0) cboInvoiceNo.setItemData(0, invoice);
    cboInvoiceNo.setListIndex(0);
    objGen_->selectComboItemByValue(
        cboItem, Variant(static_cast<long>(val(line->column(billcol::kItemId)))));
    txtReturnQty.setText(numberToText(val(line->column(billcol::kPackingQty))));
    txtReturnFreeQuantity.setText(numberToText(val(line->column(billcol::kFreeQty))));
    for (auto [from, to, itemColumn] : {std::tuple{&ed.flxLocations, &flxLocations, kLocItem},
                                        std::tuple{&ed.flxexpiry, &flxexpiry, kExpItem}}) {
        for (int row = 1; row < from->Rows(); ++row) {
            if (val(from->TextMatrix(row, itemColumn)) != static_cast<double>(itemId())) continue;
            const int target = to->Rows();
            to->setRows(target + 1);
            for (int c = 0; c < to->Cols() && c < from->Cols(); ++c)
                to->setTextMatrix(target, c, from->TextMatrix(row, c));
            to->setTextMatrix(target, 0, std::to_string(target));
        }
    }
}

}  // namespace siq::returns
