#pragma once
// What the item lookup grid reads from the editor and hands to item entry. Both screens sit
// above this one, so they are reached by name and late binding only.
#include <string>
#include <string_view>

namespace siq::lookup {

// Whether the item is already a line of the document open in the editor (column 10 of
// lvwBillItems): in line mode "N" any line counts, in mode "E" every line but the selected one.
// False when the editor is not loaded.
bool itemAlreadyOnDocument(std::string_view itemId);

// Writes the barcode into item entry's txtBarcode and runs its barcode lookup there. Nothing
// happens when item entry is not loaded.
void handBarcodeToItemEntry(const std::string& barcode);

}  // namespace siq::lookup
