#pragma once
// A stored row's cells, each read once for both the editor's line and the document's version:
// taken from the database layer's view of the row where it hands one over (SQLite), else read
// as a value (dates, decimals, timestamp-shaped texts, PostgreSQL).
#include <string>
#include <vector>

#include "platform/ado/backend.h"
#include "platform/automation/variant.h"

namespace siq::ado {
class Recordset;
}

namespace siq::editor {

struct StoredCell {
    ado::CellPeek peek;  // its text is valid until the recordset moves
    Variant value;       // read only where the peek says Other
};

// The cells of the row at the recordset's position, one per field.
void readStoredCells(ado::Recordset& rows, std::vector<StoredCell>& row);
// What the field's Value would be.
Variant storedValue(const StoredCell& cell);
// The value as text, "" for Null.
std::string storedText(const StoredCell& cell);
// The number a stored value reads as (0 for Null and Empty); a number goes through its
// 15-digit text only where that could change it.
double storedNumber(const Variant& value);
double storedNumber(const StoredCell& cell);

}  // namespace siq::editor
