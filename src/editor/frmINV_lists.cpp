// frmINV: the item and other-charge lists: popup menu, tool tips, add, edit and delete.
#include "common/format.h"
#include "common/lookups.h"
#include "common/number_reader.h"
#include "editor/editor_totals.h"
#include "editor/frmINV.h"
#include "editor/frmINV_internal.h"

namespace siq::editor {

using namespace detail;

namespace {

// The entry screens are created by name when they exist; without them nothing opens.
void showEntry(const char* name) {
    // keepAlive holds the form for the whole modal Show.
    if (!forms::FormFactory::has(name)) return;
    forms::Form& entry = forms::byName(name);
    const auto keep = entry.keepAlive();
    entry.Show(forms::vbModal);
}

}  // namespace

// For example, with one heading row and three rows, the row is removed. With two rows, the grid is
// set back to one.
void detail::removeGridRow(forms::FlexGrid& grid, int row) {
    // The grid refuses to remove its last row below the heading: it shrinks to the heading
    // instead, so that an emptied grid holds no row for the save's checks to count.
    if (grid.Rows() - grid.FixedRows() > 1) {
        grid.RemoveItem(row);
        return;
    }
    grid.setRows(grid.FixedRows());
}

forms::ListView& frmINV::ActiveList() {
    // blnItemListActive records which list the menu and the Delete key act on. The page, key and
    // mouse handlers set it.
    return blnItemListActive ? lvwBillItems : lvwOthers;
}

void frmINV::ShowItemPage() {
    blnItemListActive = true;
    SSTab.setTab(0);
    focusIfPossible(lvwBillItems);
}

void frmINV::ShowOthersPage() {
    blnItemListActive = false;
    SSTab.setTab(1);
    focusIfPossible(lvwOthers);
}

// Both a listed customer and a non-blank name are needed. A name typed without a selection is
// refused.
bool frmINV::CustomerChosen() {
    if (cboCustomer.ListIndex() >= 0 && !trimBlanks(txtCustomerName.Text()).empty()) return true;
    inform("Select Customer");
    focusIfPossible(cboCustomer);
    return false;
}

void frmINV::OpenItemEntry(const char* lineMode) {
    // When locked, this returns before the line mode changes, so the mode from the previous entry
    // stays.
    if (blnLinesLocked) return;  // goods of this document left, or it was used
    strLineMode = lineMode;
    // item entry accepts a line exactly when the editor's own OK is enabled
    if (forms::FormFactory::has("frmPopupItem"))
        if (auto* entry = dynamic_cast<ItemEntryScreen*>(&forms::byName("frmPopupItem")))
            entry->acceptLines(cmdOk.Enabled());
    showEntry("frmPopupItem");
}

void frmINV::OpenOthersEntry(const char* lineMode) {
    strLineMode = lineMode;
    showEntry("frmPopupOthers");
}

void frmINV::AddOrEditItem() {
    blnItemListActive = true;
    // ChangeReturnedLine returning true stops the entry.
    if (!CustomerChosen() || ChangeReturnedLine()) return;
    // Edit mode is used only when lines exist and one is selected. Otherwise a new line is opened.
    OpenItemEntry(lvwBillItems.ListItems.Count() > 0 && lvwBillItems.SelectedItem() ? "E" : "N");
}

void frmINV::AddOrEditOther() {
    blnItemListActive = false;
    OpenOthersEntry(lvwOthers.ListItems.Count() > 0 && lvwOthers.SelectedItem() ? "E" : "N");
}

// Edit and Delete follow whether the list has rows. Add is left as it is.
void frmINV::UpdateMenuStates(forms::ListView& list) {
    const bool rows = list.ListItems.Count() > 0;
    mnuEdit.setEnabled(rows);
    mnuDelete.setEnabled(rows);
}

void frmINV::ListMouseUp(forms::ListView& list, int button) {
    trap("ListMouseUp", [&] {
        if (!cmdOk.Enabled() || button != forms::vbRightButton) return;
        // The list is identified by address, so a right-click also decides which list the menu
        // acts on.
        blnItemListActive = &list == &lvwBillItems;
        UpdateMenuStates(list);
        PopupMenu(mnuPopup);
    });
}

void frmINV::ListItemClick(forms::ListView& list, forms::ListItem& item) {
    trap("ListItemClick", [&] {
        if (!cmdOk.Enabled()) return;
        blnItemListActive = &list == &lvwBillItems;
        if (&list == &lvwBillItems)
            BillLine(item).showTips();
        else
            ChargeLine(item).showTips();
    });
}

void frmINV::lvwBillItems_KeyDown(int keyCode, int shift) {
    trap("lvwBillItems_KeyDown", [&] {
        if (!cmdOk.Enabled()) return;
        blnItemListActive = true;
        const bool ctrl = (shift & forms::vbCtrlMask) != 0;
        // Ctrl+Enter always opens a new line, even when one is selected. Plain Enter adds or
        // edits.
        if ((keyCode == forms::vbKeyReturn && ctrl) || keyCode == 10) {
            if (CustomerChosen()) OpenItemEntry("N");
        } else if (keyCode == forms::vbKeyReturn) {
            AddOrEditItem();
        } else if (keyCode == forms::vbKeyDelete && lvwBillItems.ListItems.Count() > 0) {
            mnuDelete_Click();
        }
    });
}

void frmINV::lvwOthers_KeyDown(int keyCode) {
    trap("lvwOthers_KeyDown", [&] {
        if (!cmdOk.Enabled()) return;
        blnItemListActive = false;
        if (keyCode == forms::vbKeyReturn) {
            // Enter adds a charge only while the Add menu item is enabled.
            if (mnuAdd.Enabled()) mnuAdd_Click();
        } else if (keyCode == forms::vbKeyDelete && lvwOthers.ListItems.Count() > 0) {
            mnuDelete_Click();
        }
    });
}

void frmINV::mnuAdd_Click() {
    trap("mnuAdd_Click", [&] {
        if (blnItemListActive) {
            if (CustomerChosen()) OpenItemEntry("N");
        } else {
            OpenOthersEntry("N");
        }
    });
}

void frmINV::mnuEdit_Click() {
    trap("mnuEdit_Click", [&] {
        if (blnItemListActive) {
            if (lvwBillItems.SelectedItem() && CustomerChosen() && !ChangeReturnedLine())
                OpenItemEntry("E");
        } else if (lvwOthers.SelectedItem()) {
            OpenOthersEntry("E");
        }
    });
}

void frmINV::mnuDelete_Click() {
    trap("mnuDelete_Click", [&] {
        auto& list = ActiveList();
        forms::ListItem* line = list.SelectedItem();
        // Locked item lines cannot be deleted, but charge lines still can.
        if (!line || (blnItemListActive && blnLinesLocked)) return;
        const std::string description =
            blnItemListActive ? BillLine(*line).description() : ChargeLine(*line).accountName();
        // The default button is No, so pressing Enter keeps the line.
        if (forms::msgBox("Are you sure you want to delete '" + description + "'",
                          forms::vbYesNo | forms::vbDefaultButton2,
                          callerContext().MsgboxTitle) != forms::vbYes)
            return;
        if (blnItemListActive) {
            DeleteItemLine(*line);
        } else {
            objGen_->deleteListViewLine(lvwOthers, line->Index());
            // The charge total follows its lines.
            txtOtherTotal.setText(formatNumber(chargeTotal(lvwOthers), "0.00##"));
        }
        UpdateMenuStates(list);
        // The received amount is cleared after either kind of deletion.
        txtAmtReceived.setText("");
    });
}

void frmINV::DeleteItemLine(forms::ListItem& line) {
    // The item and packing type are read before the line is deleted, because the list item is gone
    // afterward.
    const BillLine deleted(line);
    const int64_t itemId = deleted.itemId();
    const int64_t packing = deleted.packingTypeId();
    objGen_->deleteListViewLine(lvwBillItems, line.Index());
    // Rows are removed from the end so that the indexes still to be visited stay valid. Every
    // allocation row of the deleted line goes, not just the first.
    for (int i = lvwAll.ListItems.Count(); i >= 1; --i)
        if (AllocationRow(lvwAll.ListItems.Item(i)).isOf(itemId, packing))
            lvwAll.ListItems.Remove(i);
    if (fnLocationArrangement(static_cast<int16_t>(callerContext().intShopID))) {
        // The loop stops at row 1, which leaves row 0, the heading, in place.
        for (int r = flxLocations.Rows() - 1; r >= 1; --r)
            if (LocationRow(flxLocations, r).isOf(itemId, packing)) removeGridRow(flxLocations, r);
    }
    RefreshEditorTotals(*this);
}

}  // namespace siq::editor
