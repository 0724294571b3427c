#pragma once
// Sorting the register's grid on a chosen column, and finding a row by its leading text.
#include <string_view>

namespace siq::forms {
class FlexGrid;
class ListControl;
}  // namespace siq::forms

namespace siq::reg {

// The grid column a sort choice sorts on: a title naming the document number or a date sorts
// on the document id (column 0), whose order is theirs; any other title on its own column.
int sortColumnFor(std::string_view title, int column);

// Sorts every row on the column (on the columns up to lastColumn, left to right, when given):
// as numbers when the current row's cell in the first column is numeric, else as
// case-sensitive text.
void sortRegisterGrid(forms::FlexGrid& grid, int column, bool ascending, int lastColumn = -1);

// Sorts the rows on the column as text and finds, by halving, the first row whose cell,
// trimmed and cut to the length of the text, equals the text: as numbers when the cell
// compared is numeric, else in any letter case. Returns the row, or 0 when none matches.
int findRegisterRow(forms::FlexGrid& grid, int column, std::string_view text);

// The search box at work: selects the whole first row found for the text on the column the
// search list has chosen (its item data); nothing when no column is chosen or the text is blank.
void searchRegisterGrid(forms::FlexGrid& grid, const forms::ListControl& searchColumns,
                        std::string_view text);

}  // namespace siq::reg
