#pragma once
// Filling the register's grid from its list statement, and laying out its columns.
#include <functional>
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
using siq::FirstScreenIn;
using siq::fitColumnWidths;
using siq::GridFillOptions;
using siq::kTwipsPerCharacter;

// The register's fill: column 4 is its amount.
inline std::vector<size_t> fillRegisterGrid(forms::FlexGrid& grid, ado::Connection& conn,
                                            const std::string& statement,
                                            const FirstScreenIn& firstScreenIn = {}) {
    return fillGrid(grid, conn, statement, {kAmountColumn, -1}, firstScreenIn);
}

// The register's column titles from atables/atablecolumns, from column 1 on (the first title
// belongs to no column).
std::vector<std::string> registerColumnTitles(ado::Connection& conn);

// The titles into row 0 (from column 1 on) and into both choice lists (item data = grid
// column); widths of kTwipsPerCharacter per character of the longest text; any width left
// over is shared among columns 1 onwards.
void layoutRegisterColumns(forms::FlexGrid& grid, const std::vector<std::string>& titles,
                           const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                           forms::ComboBox& searchColumns);
inline void layoutRegisterColumns(forms::FlexGrid& grid, ado::Connection& conn,
                                  const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                                  forms::ComboBox& searchColumns) {
    layoutRegisterColumns(grid, registerColumnTitles(conn), longest, sortColumns, searchColumns);
}

// The first screenful as the filled register will show it (titles, widths fitted to the rows
// so far) while show() runs; the titles and widths are put back after, so the layout once the
// fill has ended is the same as without it.
void showFirstScreen(forms::FlexGrid& grid, const std::vector<std::string>& titles,
                     const std::vector<size_t>& longestSoFar, const std::function<void()>& show);

}  // namespace siq::reg
