#pragma once
// Filling the register's grid from its list statement, and laying out its columns.
#include <string>
#include <vector>

#include "common/data_grid.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class ComboBox;
class FlexGrid;
}  // namespace siq::forms

namespace siq::reg {

constexpr int kAmountColumn = 4;
constexpr int kCancelledColumn = 5;
constexpr int kFinishedColumn = 6;
using siq::fitColumnWidths;
using siq::GridFillOptions;
using siq::kTwipsPerCharacter;

// The register's fill: column 4 is its amount.
inline std::vector<size_t> fillRegisterGrid(forms::FlexGrid& grid, ado::Connection& conn,
                                            const std::string& statement,
                                            GridFillOptions options = {kAmountColumn, -1}) {
    return fillGrid(grid, conn, statement, options);
}

// Titles from atables/atablecolumns into row 0 (from column 1 on) and into both choice
// lists (item data = grid column); widths of kTwipsPerCharacter per character of the longest
// text; any width left over is shared among columns 1 onwards.
void layoutRegisterColumns(forms::FlexGrid& grid, ado::Connection& conn,
                           const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                           forms::ComboBox& searchColumns);

}  // namespace siq::reg
