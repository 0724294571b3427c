// Item entry: accepting the line (OK), writing it into the editor's item list and its stock
// places into the allocation list, and walking the editor's lines.
#include "common/format.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/rows/allocation_row.h"
#include "common/rows/bill_line.h"
#include "common/rows/godown_row.h"
#include "common/tax.h"
#include "editor/editor_totals.h"
#include "editor/line_entry_host.h"
#include "items/block_price.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "suite/user_auditing.h"

namespace siq::items {

using namespace detail;

// Does nothing unless ValidateItemLine passes. The editor's line mode then decides the work: "N"
// appends a new line, "E" rewrites the selected line. After either mode, the navigation buttons
// are enabled and any editor discount is applied again.
void frmPopupItem::cmdOk_Click() {
    trap("cmdOk_Click", [&] {
        if (!ValidateItemLine()) return;
        auto& ed = theEditor();
        // The discount percent box is emptied on every accepted line, before either mode runs.
        txtDiscPer.setText("");
        if (ed.lineMode() == "N") {
            AddItemLine();
            ed.refreshTotals();
            // After a new line, the packing, pack quantity, rate and discount boxes stay disabled
            // until something enables them again.
            for (forms::Control* c :
                 std::initializer_list<forms::Control*>{&cboPack, &txtPQty, &txtRate, &txtDiscPer})
                c->setEnabled(false);
        } else if (ed.lineMode() == "E") {
            const forms::ListItem* line = ed.selectedItemLine();
            const bool wasLast = line && line->Index() == ed.itemLines().ListItems.Count();
            EditCurrentRow();
            ed.refreshTotals();
            if (wasLast)
                forms::unload(*this);
            else if (cmdNext.Enabled())
                Navigate(1);
        }
        // The navigation buttons are enabled in both modes, including when the screen has just
        // been unloaded above.
        for (auto* b : {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast}) b->setEnabled(true);
        // A document-wide discount changes every line's figures, so the totals are refreshed a
        // second time after it is applied.
        if (ed.discountPercent() > 0) {
            ed.ApplyDiscount();
            ed.refreshTotals();
        }
        // The document is marked changed only when Tag is set, an auditing object exists, and that
        // object reports a change on this screen.
        if (!Tag().empty() && registerContext().objUserAuditing &&
            suite::UserAuditing(registerContext().objUserAuditing).dataChanged(*this))
            moduleContext().documentChanged = true;
        txtdiscprice.setText("");
    });
}

bool frmPopupItem::ItemAlreadyInList(long itemId) {
    auto& ed = theEditor();
    // In edit mode the selected line is skipped, so re-saving a line with its own item is not
    // counted as a duplicate.
    const forms::ListItem* skip = ed.lineMode() == "E" ? ed.selectedItemLine() : nullptr;
    for (BillLine line : BillLines(ed.itemLines()))
        if (&line.item() != skip && line.itemId() == itemId) return true;
    return false;
}

// Works out the line's tax and block price; false when the line cannot be written (the item's
// tax category is missing).
bool frmPopupItem::PrepareLine() {
    objDB_->returnFieldFrom("aItem", "itemrate", "itemid=" + number(itemId_));
    auto& tax = moduleContext();
    // Reset first, so a line written without GST carries a tax percent, tax per unit and tax
    // amount of 0.
    tax.TaxPercentage = 0;
    taxPerUnit_ = taxAmount_ = 0;
    const double rate = val(txtRate.Text());
    const double amount = val(txtAmount.Text());
    const double packQty = val(txtPQty.Text());
    if (registerContext().blnEnableGST && registerContext().blnActivateGST) {
        // A true answer from fnGetTaxDetails stops the line, and nothing is written.
        if (fnGetTaxDetails(itemId_)) return false;
        // Example: rate 100 at 18% gives taxPerUnit_ 18; an amount of 500 gives taxAmount_ 90.
        taxPerUnit_ = rate * tax.TaxPercentage / 100;
        taxAmount_ = amount * tax.TaxPercentage / 100;
    }
    rateWithTax_ = rate + taxPerUnit_;
    // Continuing the example with a pack quantity of 5: rateWithTax_ = 118 and amountWithTax_ =
    // 500 + 5 × 18 = 590.
    amountWithTax_ = amount + packQty * taxPerUnit_;
    blockPrice_ = fnGetBlockPrice(*this);
    return true;
}

// Depends on PrepareLine having run for the same item. The rate and amount columns hold the taxed
// figures, while the rate and amount without tax are read again from the boxes.
void frmPopupItem::WriteLine(BillLine line, int lineNumber) {
    const auto& tax = moduleContext();
    line.setLineNumber(lineNumber);
    line.setCode(txtcode.Text());
    line.setDescription(txtDesc.Text());
    line.setPackingName(cboPack.Text());
    line.setUnitName(cboUnit.Text());
    line.setPackingQty(val(txtPQty.Text()));
    line.setBaseUnitName(baseUnitName_);
    line.setQuantity(val(txtQuantity.Text()));
    line.setRate(rateWithTax_);
    line.setAmount(amountWithTax_);
    line.setItemId(itemId_);
    line.setPackingTypeId(cboPack.selectedData());
    line.setUnitId(cboUnit.selectedData());
    line.setActualRateText(txtActualRate.Text());
    line.setReturned(false);
    // The loaded amount starts equal to the taxed amount.
    line.setLoadedAmount(amountWithTax_);
    line.setNote(txtNotes.Text());
    line.setNoGodown();
    line.setCostPriceText(txtcostprice.Text());
    line.setBlockPrice(blockPrice_);
    line.setGuarantee(txtguarantee.Text());
    line.setItemCode(txtcode.Text());
    line.setFreeQty(val(txtFreeQty.Text()));
    line.setTaxPercent(tax.TaxPercentage);
    line.setTaxPerUnit(taxPerUnit_);
    line.setTaxAmount(taxAmount_);
    line.setTaxCategory(tax.TaxCategoryId);
    line.setRateWithoutTax(val(txtRate.Text()));
    line.setAmountWithoutTax(val(txtAmount.Text()));
}

void frmPopupItem::AddItemLine() {
    // A duplicate item is refused before anything is inserted, and focus returns to the barcode
    // box.
    if (ItemAlreadyInList(itemId_)) {
        inform("Item already exists");
        focusIfPossible(txtBarcode);
        return;
    }
    auto& lines = theEditor().itemLines();
    if (!PrepareLine()) return;
    // Insert position 0 appends, so the new line is the last one. Example: with 3 lines, it
    // becomes item 4 and gets line number 4.
    objGen_->insertListViewLine(lines, 0, BillLine::blankCells(BillLine::kNewLineColumns));
    const int added = lines.ListItems.Count();
    WriteLine(BillLine(lines.ListItems.Item(added)), added);
    // Packing 0 removes the item's allocation rows of every packing before the godown rows are
    // written again.
    RemoveAllocationOf(itemId_, 0);
    WriteAllocation();
}

void frmPopupItem::EditCurrentRow() {
    trap("EditCurrentRow", [&] {
        auto& ed = theEditor();
        auto& lines = ed.itemLines();
        forms::ListItem* line = ed.selectedItemLine();
        // With no selected line there is nothing to edit.
        if (!line) return;
        if (ItemAlreadyInList(itemId_)) {
            inform("Item already exists");
            focusIfPossible(txtBarcode);
            return;
        }
        // The position is taken before the delete, because the line object is gone afterwards.
        const int position = line->Index();
        if (!PrepareLine()) return;
        objGen_->deleteListViewLine(lines, position);
        const bool atEnd = position > lines.ListItems.Count();
        objGen_->insertListViewLine(lines, atEnd ? 0 : position,
                                    BillLine::blankCells(BillLine::kColumns));
        WriteLine(BillLine(lines.ListItems.Item(position)), position);
        lines.ListItems.Item(position).setSelected(true);
        // The line's stock places are written afresh: none of its old rows may stay.
        RemoveAllocationOf(editedItemId_ != 0 ? editedItemId_ : itemId_, 0);
        // When the item was changed on this line, the new item's old rows are cleared too, so none
        // remain twice.
        if (itemId_ != editedItemId_) RemoveAllocationOf(itemId_, 0);
        WriteAllocation();
        // Remembered so that the next edit of this line can clear the rows written now.
        editedItemId_ = itemId_;
        editedPackingId_ = cboPack.selectedData();
    });
}

// Removes the allocation rows of the item (of one packing when packingTypeId is not 0).
void frmPopupItem::RemoveAllocationOf(long itemId, long packingTypeId) {
    auto& all = theEditor().allocationLines();
    // Runs from the end down to 1, so removing a row never shifts a row that is still to be
    // checked.
    for (int i = all.ListItems.Count(); i >= 1; --i) {
        const AllocationRow row(all.ListItems.Item(i));
        if (row.itemId() != itemId) continue;
        if (packingTypeId != 0 && row.packingTypeId() != packingTypeId) continue;
        all.ListItems.Remove(i);
    }
}

void frmPopupItem::WriteAllocation() {
    auto& all = theEditor().allocationLines();
    const auto& tax = moduleContext();
    // Each godown row becomes one allocation row, provided it has a positive base, pack or free
    // quantity.
    for (GodownRow place : GodownRows(lvwGodown)) {
        const double baseQty = place.chosenBaseQty();
        const double packQty = place.chosenPackQty();
        const double freeQty = place.chosenFreeQty();
        if (packQty <= 0 && baseQty <= 0 && freeQty <= 0) continue;
        objGen_->insertListViewLine(all, 0, AllocationRow::blankCells());
        // The row just appended is the last one, so it is reached through the count.
        AllocationRow row(all.ListItems.Item(all.ListItems.Count()));
        row.setPlace(place);
        row.setItemId(itemId_);
        row.setPackingTypeId(cboPack.selectedData());
        row.setUnitId(cboUnit.selectedData());
        row.setPackingQty(packQty);
        row.setQuantity(baseQty);
        row.setRate(val(txtRate.Text()));
        row.setActualRate(val(txtActualRate.Text()));
        row.setFreeQty(freeQty);
        row.setTaxPercent(tax.TaxPercentage);
        row.setTaxAmount(taxAmount_);
        row.setTaxCategory(tax.TaxCategoryId);
        row.setCostPrice(val(txtcostprice.Text()));
        row.setAmount(val(txtAmount.Text()));
    }
}

// --- navigation

int frmPopupItem::CurrentLinePosition() {
    auto& list = theEditor().itemLines();
    // The first editor line carrying the current item gives the position. Otherwise the list's
    // selected line is used, and 1 when nothing is selected.
    for (BillLine line : BillLines(list))
        if (line.itemId() == itemId_) return line.index();
    return list.SelectedItem() ? list.SelectedItem()->Index() : 1;
}

void frmPopupItem::Navigate(int step) {
    const int count = theEditor().itemLines().ListItems.Count();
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
