#pragma once
// What the item lookup grid reads from the editor and hands to item entry, through their faces
// (editor/line_entry_host.h).
#include <string>
#include <string_view>

namespace siq::lookup {

// Whether the item is already a line of the document open in the editor (column 10 of
// lvwBillItems): in line mode "N" any line counts, in mode "E" every line but the selected one.
// False when the editor is not loaded.
bool itemAlreadyOnDocument(std::string_view itemId);

// Hands the barcode to item entry, which runs its barcode lookup on it. Nothing happens when
// item entry is not loaded.
void handBarcodeToItemEntry(const std::string& barcode);

}  // namespace siq::lookup
