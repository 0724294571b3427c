#pragma once
// Bringing the register's rows up to date after the editor saved or cancelled a document.
#include <string>
#include <string_view>

#include "common/data_grid.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class FlexGrid;
}

namespace siq::reg {

// Runs the list statement narrowed by the condition. With a row back: in mode "E" the grid's
// current row is rewritten field by field; otherwise the grid's one empty row is filled, or a
// row is added, and that row is selected across all columns and scrolled to the top.
void updateRegisterRow(forms::FlexGrid& grid, ado::Connection& conn,
                       const std::string& listStatement, std::string_view condition,
                       std::string_view mode);

// The first row of the document: cancelled "Yes", selected across all columns, painted red.
// False when no row holds the document.
bool markRegisterRow(forms::FlexGrid& grid, std::string_view documentId);

using siq::selectWholeRow;

// Rewrites the document's header and detail rows unchanged, in one transaction, so that the
// database's own processing of them runs again. Rolls back and rethrows on failure.
void refreshRegisterDocument(ado::Connection& conn, std::string_view documentId, int shopId);

}  // namespace siq::reg
