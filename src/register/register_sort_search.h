#pragma once
// Sorting the register's grid on a chosen column, and finding a row by its leading text.
#include <string_view>

#include "common/data_grid.h"

namespace siq::forms {
class FlexGrid;
class ListControl;
}  // namespace siq::forms

namespace siq::reg {

// The grid column a sort choice sorts on: a title naming the document number or a date sorts
// on the document id (column 0), whose order is theirs; any other title on its own column.
int sortColumnFor(std::string_view title, int column);

inline void sortRegisterGrid(forms::FlexGrid& grid, int column, bool ascending,
                             int lastColumn = -1) {
    sortGrid(grid, column, ascending, lastColumn);
}
inline int findRegisterRow(forms::FlexGrid& grid, int column, std::string_view text) {
    return findGridRow(grid, column, text);
}
inline void searchRegisterGrid(forms::FlexGrid& grid, const forms::ListControl& searchColumns,
                               std::string_view text) {
    searchGrid(grid, searchColumns, text);
}

}  // namespace siq::reg
