/*
 * Links the lookup to the editor and to item entry only through screens that are loaded at the
 * time. When one of them is absent, its call does nothing or answers false.
 */
#include "lookup/fetch_handback.h"

#include "common/number_reader.h"
#include "common/rows/bill_line.h"
#include "common/screen_face.h"
#include "editor/line_entry_host.h"
#include "platform/forms/list_view.h"

namespace siq::lookup {

bool itemAlreadyOnDocument(std::string_view itemId) {
    auto* document = loadedScreen<editor::DocumentItemLines>();
    if (!document) return false;
    auto& lines = document->itemLines();
    const bool editing = document->lineMode() == "E";
    // In edit mode the selected line is the one being changed, so choosing its own item again is
    // not a duplicate.
    const forms::ListItem* skipped = editing ? lines.SelectedItem() : nullptr;
    // Ids are compared as numbers: "007" matches a line whose item id is 7.
    const double wanted = val(itemId);
    for (BillLine line : BillLines(lines)) {
        if (&line.item() == skipped) continue;
        if (static_cast<double>(line.itemId()) == wanted) return true;
    }
    return false;
}

void handBarcodeToItemEntry(const std::string& barcode) {
    if (auto* entry = loadedScreen<editor::ItemEntryScreen>()) entry->takeBarcode(barcode);
}

}  // namespace siq::lookup
