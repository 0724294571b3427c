#pragma once
// Filling the register's grid from its list statement, and laying out its columns.
#include <string>
#include <vector>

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
constexpr int kTwipsPerCharacter = 130;

// What a grid fill does beyond the plain texts: the column shown as an amount (-1 for none)
// and the most records read (-1 for all; the rest of the result is not read).
struct GridFillOptions {
    int amountColumn = kAmountColumn;
    int maxRecords = -1;
};

// Clears the grid to its header row and one empty row, then runs the statement and fills one
// row per record: trimmed texts, the amount "#0.00##" and right-aligned. Returns the length
// of the longest text of each column. A failing statement leaves the grid empty and throws.
// The item lookup grid fills its rows the same way.
std::vector<size_t> fillRegisterGrid(forms::FlexGrid& grid, ado::Connection& conn,
                                     const std::string& statement, GridFillOptions options = {});

// Widths of kTwipsPerCharacter per character of the longest text; any width left over is
// shared among columns 1 onwards.
void fitColumnWidths(forms::FlexGrid& grid, const std::vector<size_t>& longest);

// Titles from atables/atablecolumns into row 0 (from column 1 on) and into both choice
// lists (item data = grid column); widths of kTwipsPerCharacter per character of the longest
// text; any width left over is shared among columns 1 onwards.
void layoutRegisterColumns(forms::FlexGrid& grid, ado::Connection& conn,
                           const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                           forms::ComboBox& searchColumns);

}  // namespace siq::reg
