#pragma once
// The general routines of the screens' data grids (the register's and the item lookup's):
// filling one from a statement, fitting the column widths, sorting on a column range, and
// finding a row by halving.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace siq {
class Variant;
}
namespace siq::ado {
class Connection;
}
namespace siq::forms {
class FlexGrid;
class ListControl;
}  // namespace siq::forms

namespace siq {

constexpr int kTwipsPerCharacter = 130;

// What a grid fill does beyond the plain texts: the column shown as an amount (-1 for none)
// and the most records read (-1 for all; the rest of the result is not read).
struct GridFillOptions {
    int amountColumn = -1;
    int maxRecords = -1;
};

// Called once a fill has its first screenful in, with the longest text of each column so far.
using FirstScreenIn = std::function<void(const std::vector<size_t>& longestSoFar)>;

// One cell as a fill shows it: the text trimmed, or an amount as "#0.00##".
std::string gridCellText(const Variant& value, bool amount);

// Clears the grid to its header row and one empty row, then runs the statement and fills one
// row per record: trimmed texts, the amount "#0.00##" and right-aligned. Returns the length
// of the longest text of each column. A failing statement leaves the grid empty and throws.
std::vector<size_t> fillGrid(forms::FlexGrid& grid, ado::Connection& conn,
                             const std::string& statement, GridFillOptions options,
                             const FirstScreenIn& firstScreenIn = {});

// Widths of kTwipsPerCharacter per character of the longest text; any width left over is
// shared among columns 1 onwards.
void fitColumnWidths(forms::FlexGrid& grid, const std::vector<size_t>& longest);

// Sorts every row on the column (on the columns up to lastColumn, left to right, when given):
// as numbers when the current row's cell in the first column is numeric, else as
// case-sensitive text.
void sortGrid(forms::FlexGrid& grid, int column, bool ascending, int lastColumn = -1);

// Sorts the rows on the column as text and finds, by halving, the first row whose cell,
// trimmed and cut to the length of the text, equals the text: as numbers when the cell
// compared is numeric, else in any letter case. Returns the row, or 0 when none matches.
int findGridRow(forms::FlexGrid& grid, int column, std::string_view text);

// The search box at work: selects the whole first row found for the text on the column the
// search list has chosen (its item data); nothing when no column is chosen or the text is blank.
void searchGrid(forms::FlexGrid& grid, const forms::ListControl& searchColumns,
                std::string_view text);

// Selects the whole row and scrolls it to the top.
void selectWholeRow(forms::FlexGrid& grid, int row);

}  // namespace siq
