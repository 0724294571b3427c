// Item entry: accepting the line (OK), writing it into the editor's item list and its stock
// places into the allocation list, and walking the editor's lines.
#include "common/editor_totals.h"
#include "common/format.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/tax.h"
#include "editor/allocation_columns.h"
#include "editor/frmINV.h"
#include "items/block_price.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "suite/user_auditing.h"

namespace siq::items {

using namespace detail;
namespace allcol = editor::allcol;

void frmPopupItem::cmdOk_Click() {
    trap("cmdOk_Click", [&] {
        if (!ValidateItemLine()) return;
        auto& ed = theEditor();
        txtDiscPer.setText("");
        if (ed.strLineMode == "N") {
            AddItemLine();
            RefreshEditorTotals(ed);
            for (forms::Control* c :
                 std::initializer_list<forms::Control*>{&cboPack, &txtPQty, &txtRate, &txtDiscPer})
                c->setEnabled(false);
        } else if (ed.strLineMode == "E") {
            const forms::ListItem* line = ed.lvwBillItems.SelectedItem();
            const bool wasLast = line && line->Index() == ed.lvwBillItems.ListItems.Count();
            EditCurrentRow();
            RefreshEditorTotals(ed);
            if (wasLast)
                forms::unload(*this);
            else if (cmdNext.Enabled())
                Navigate(1);
        }
        for (auto* b : {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast}) b->setEnabled(true);
        if (val(ed.txtDisPercent.Text()) > 0) {
            ed.ApplyDiscount();
            RefreshEditorTotals(ed);
        }
        if (!Tag().empty() && registerContext().objUserAuditing &&
            suite::UserAuditing(registerContext().objUserAuditing).dataChanged(*this))
            moduleContext().documentChanged = true;
        txtdiscprice.setText("");
    });
}

bool frmPopupItem::ItemAlreadyInList(long itemId) {
    auto& ed = theEditor();
    const forms::ListItem* skip = ed.strLineMode == "E" ? ed.lvwBillItems.SelectedItem() : nullptr;
    for (int i = 1; i <= ed.lvwBillItems.ListItems.Count(); ++i) {
        const auto& line = ed.lvwBillItems.ListItems.Item(i);
        if (&line != skip && val(line.SubItems(billcol::kItemId)) == itemId) return true;
    }
    return false;
}

// The values of columns 0 to 29 for the line on the screen, with tax worked out; false when
// the line cannot be written (the item's tax category is missing).
bool frmPopupItem::BuildLineValues(int lineNumber, std::vector<Variant>& values) {
    objDB_->returnFieldFrom("aItem", "itemrate", "itemid=" + number(itemId_));
    auto& tax = moduleContext();
    tax.TaxPercentage = 0;
    taxPerUnit_ = taxAmount_ = 0;
    const double rate = val(txtRate.Text());
    const double amount = val(txtAmount.Text());
    const double packQty = val(txtPQty.Text());
    if (registerContext().blnEnableGST && registerContext().blnActivateGST) {
        if (fnGetTaxDetails(itemId_)) return false;
        taxPerUnit_ = rate * tax.TaxPercentage / 100;
        taxAmount_ = amount * tax.TaxPercentage / 100;
    }
    rateWithTax_ = rate + taxPerUnit_;
    amountWithTax_ = amount + packQty * taxPerUnit_;
    const double block = fnGetBlockPrice(*this);

    values.assign(30, Variant(std::string()));
    values[0] = Variant(static_cast<long>(lineNumber));
    values[1] = Variant(txtcode.Text());
    values[billcol::kDescription] = Variant(txtDesc.Text());
    values[3] = Variant(cboPack.Text());
    values[4] = Variant(cboUnit.Text());
    values[billcol::kPackingQty] = Variant(formatNumber(packQty, "##0.000"));
    values[6] = Variant(baseUnitName_);
    values[billcol::kQuantity] = Variant(formatNumber(val(txtQuantity.Text()), "##0.000"));
    values[billcol::kRate] = Variant(formatNumber(rateWithTax_, "#0.00##"));
    values[billcol::kAmount] = Variant(formatNumber(amountWithTax_, "##0.00##"));
    values[billcol::kItemId] = Variant(itemId_);
    values[billcol::kPackingTypeId] = Variant(selectedData(cboPack));
    values[billcol::kUnitId] = Variant(selectedData(cboUnit));
    values[billcol::kActualRate] = Variant(txtActualRate.Text());
    values[billcol::kReturned] = Variant(0L);
    values[billcol::kLoadedAmount] = Variant(formatNumber(amountWithTax_, "##0.00##"));
    values[billcol::kNote] = Variant(txtNotes.Text());
    values[billcol::kGodownId] = Variant(std::string(" "));
    values[billcol::kCostPrice] = Variant(txtcostprice.Text());
    values[billcol::kBlockPrice] = Variant(formatNumber(block, "#0.00##"));
    values[billcol::kGuarantee] = Variant(txtguarantee.Text());
    values[billcol::kItemCode] = Variant(txtcode.Text());
    values[billcol::kFreeQty] = Variant(formatNumber(val(txtFreeQty.Text()), "#0.000"));
    values[billcol::kTaxPercent] = Variant(numberToText(tax.TaxPercentage));
    values[billcol::kTaxPerUnit] = Variant(numberToText(taxPerUnit_));
    values[billcol::kTaxAmount] = Variant(numberToText(taxAmount_));
    values[billcol::kTaxCategory] = Variant(static_cast<long>(tax.TaxCategoryId));
    values[billcol::kRateWithoutTax] = Variant(formatNumber(rate, "#0.00##"));
    values[29] = Variant(formatNumber(amount, "##0.00##"));
    return true;
}

void frmPopupItem::AddItemLine() {
    if (ItemAlreadyInList(itemId_)) {
        inform("Item already exists");
        focusIfPossible(txtBarcode);
        return;
    }
    auto& ed = theEditor();
    std::vector<Variant> values;
    if (!BuildLineValues(ed.lvwBillItems.ListItems.Count() + 1, values)) return;
    objGen_->insertListViewLine(ed.lvwBillItems, 0, std::move(values));
    RemoveAllocationOf(itemId_, 0);
    WriteAllocation();
}

void frmPopupItem::EditCurrentRow() {
    trap("EditCurrentRow", [&] {
        auto& ed = theEditor();
        forms::ListItem* line = ed.lvwBillItems.SelectedItem();
        if (!line) return;
        if (ItemAlreadyInList(itemId_)) {
            inform("Item already exists");
            focusIfPossible(txtBarcode);
            return;
        }
        const int position = line->Index();
        std::vector<Variant> values;
        if (!BuildLineValues(position, values)) return;
        values.resize(32, Variant(std::string()));
        objGen_->deleteListViewLine(ed.lvwBillItems, position);
        const bool atEnd = position > ed.lvwBillItems.ListItems.Count();
        objGen_->insertListViewLine(ed.lvwBillItems, atEnd ? 0 : position, std::move(values));
        ed.lvwBillItems.ListItems.Item(position).setSelected(true);
        // The line's stock places are written afresh: none of its old rows may stay.
        RemoveAllocationOf(editedItemId_ != 0 ? editedItemId_ : itemId_, 0);
        if (itemId_ != editedItemId_) RemoveAllocationOf(itemId_, 0);
        WriteAllocation();
        editedItemId_ = itemId_;
        editedPackingId_ = selectedData(cboPack);
    });
}

// Removes the allocation rows of the item (of one packing when packingTypeId is not 0).
void frmPopupItem::RemoveAllocationOf(long itemId, long packingTypeId) {
    auto& all = theEditor().lvwAll;
    for (int i = all.ListItems.Count(); i >= 1; --i) {
        const auto& row = all.ListItems.Item(i);
        if (val(row.column(allcol::kItemId)) != itemId) continue;
        if (packingTypeId != 0 && val(row.column(allcol::kPackingTypeId)) != packingTypeId)
            continue;
        all.ListItems.Remove(i);
    }
}

void frmPopupItem::WriteAllocation() {
    auto& ed = theEditor();
    const auto& tax = moduleContext();
    for (int g = 1; g <= lvwGodown.ListItems.Count(); ++g) {
        const auto& row = lvwGodown.ListItems.Item(g);
        const double baseQty = val(row.SubItems(5));
        const double packQty = val(row.SubItems(9));
        const double freeQty = val(row.SubItems(10));
        if (packQty <= 0 && baseQty <= 0 && freeQty <= 0) continue;
        std::vector<Variant> v(allcol::kColumns, Variant(std::string()));
        v[allcol::kGodownId] = Variant(row.SubItems(8));
        v[allcol::kGodownName] = Variant(row.SubItems(1));
        v[allcol::kItemId] = Variant(itemId_);
        v[allcol::kLocationId] = Variant(row.SubItems(6));
        v[allcol::kLocationName] = Variant(row.SubItems(2));
        v[allcol::kShipmentId] = Variant(row.SubItems(7));
        v[allcol::kShipmentNo] = Variant(row.SubItems(3));
        v[allcol::kAvailableQty] = Variant(row.SubItems(4));
        v[allcol::kBaseQty] = Variant(row.SubItems(5));
        v[allcol::kPackingTypeId] = Variant(selectedData(cboPack));
        v[allcol::kUnitId] = Variant(selectedData(cboUnit));
        v[allcol::kPackingQty] = Variant(formatNumber(packQty, "#0.00000"));
        v[allcol::kQuantity] = Variant(formatNumber(baseQty, "#0.00000"));
        v[allcol::kRate] = Variant(formatNumber(val(txtRate.Text()), "#0.00##"));
        v[allcol::kActualRate] = Variant(formatNumber(val(txtActualRate.Text()), "#0.00##"));
        v[allcol::kFreeQty] = Variant(formatNumber(freeQty, "#0.00000"));
        v[allcol::kTaxPercent] = Variant(numberToText(tax.TaxPercentage));
        v[allcol::kTaxAmount] = Variant(numberToText(taxAmount_));
        v[allcol::kTaxCategory] = Variant(static_cast<long>(tax.TaxCategoryId));
        v[allcol::kCostPrice] = Variant(formatNumber(val(txtcostprice.Text()), "#0.00##"));
        v[allcol::kAmount] = Variant(formatNumber(val(txtAmount.Text()), "##0.00##"));
        objGen_->insertListViewLine(ed.lvwAll, 0, std::move(v));
    }
}

// --- navigation

int frmPopupItem::CurrentLinePosition() {
    auto& list = theEditor().lvwBillItems;
    for (int i = 1; i <= list.ListItems.Count(); ++i)
        if (val(list.ListItems.Item(i).SubItems(billcol::kItemId)) == itemId_) return i;
    return list.SelectedItem() ? list.SelectedItem()->Index() : 1;
}

void frmPopupItem::Navigate(int step) {
    const int count = theEditor().lvwBillItems.ListItems.Count();
    if (count == 0) return;
    const int here = CurrentLinePosition();
    int target = here;
    switch (step) {
        case -2:
            target = 1;
            break;
        case -1:
            target = here > 1 ? here - 1 : 1;
            break;
        case 1:
            target = here < count ? here + 1 : count;
            break;
        default:
            target = count;
            break;
    }
    FillFromEditorLine(target, true);
}

}  // namespace siq::items
