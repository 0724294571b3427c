#pragma once
// Turning stored rows of a document into lines of the editor's lists, for the register's edit
// loader and for the copy of a proforma.
#include "suite/common_db.h"

namespace siq::ado {
class Connection;
class Recordset;
}  // namespace siq::ado
namespace siq::forms {
class ListView;
}

namespace siq::editor {

class LoadedVersion;

// Which texts a loaded item line shows for its packing and units: their names (opening a
// document) or their codes (copying a proforma).
enum class PackingTexts { Names, Codes };

// Appends the detail rows from the recordset's position to its end to lvwBillItems, each keyed
// by its item id, in the item list's layout; returned lines (idratetype 1) show their rate in
// brackets. The item, packing and unit texts of all lines come from one statement per kind
// of text on conn, so a long document opens in a handful of statements. Each row also goes to
// `version` when one is given.
void addStoredItemLines(ado::Connection& conn, forms::ListView& lvwBillItems, ado::Recordset& rows,
                        PackingTexts texts, LoadedVersion* version = nullptr);

// Appends the losSpecialOC row at the recordset's position to lvwOthers.
void addStoredChargeLine(suite::CommonDb& db, forms::ListView& lvwOthers, ado::Recordset& row);

}  // namespace siq::editor
