#include "register/register_sort_search.h"

#include "common/number_reader.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_control.h"
#include "register/register_rows.h"

namespace siq::reg {

int sortColumnFor(std::string_view title, int column) {
    const std::string upper = upperAscii(title);
    if (upper.find("QUOTATION NO") != std::string::npos || upper.find("DATE") != std::string::npos)
        return 0;
    return column;
}

void sortRegisterGrid(forms::FlexGrid& grid, int column, bool ascending, int lastColumn) {
    grid.setCol(column);
    const bool numeric = isNumericText(grid.Text());
    if (lastColumn > column) grid.setColSel(lastColumn);
    if (ascending)
        grid.setSort(numeric ? forms::flexSortGenericAscending : forms::flexSortStringAscending);
    else
        grid.setSort(numeric ? forms::flexSortGenericDescending : forms::flexSortStringDescending);
}

int findRegisterRow(forms::FlexGrid& grid, int column, std::string_view text) {
    // The halving below must walk the rows in the order they were sorted in. Letters are
    // compared in any case, so the rows are ordered in any case too (case-sensitively "Zeta"
    // stands before "abc", and "abc" could never be found); a numeric cell matches a number
    // of the same value, but the walk itself follows the text order.
    grid.setCol(column);
    grid.setSort(forms::flexSortStringNoCaseAscending);

    const bool wantedIsNumber = isNumericText(text);
    const double wantedNumber = wantedIsNumber ? val(text) : 0;
    const std::string wantedText = lowerAscii(text);
    int low = grid.FixedRows(), high = grid.Rows() - 1, found = 0;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const std::string& cell = grid.TextMatrix(mid, column);
        const std::string_view cut = trimBlanks(cell).substr(0, text.size());
        int order = lowerAscii(cut).compare(wantedText);
        if (order != 0 && wantedIsNumber && isNumericText(cell) && isNumericText(cut) &&
            val(cut) == wantedNumber)
            order = 0;
        if (order == 0) {
            found = mid;  // a match: an earlier one may still stand above it
            high = mid - 1;
        } else if (order < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return found;
}

void searchRegisterGrid(forms::FlexGrid& grid, const forms::ListControl& searchColumns,
                        std::string_view text) {
    if (searchColumns.ListIndex() < 0 || text.empty()) return;
    const int column = static_cast<int>(searchColumns.ItemData(searchColumns.ListIndex()));
    if (const int row = findRegisterRow(grid, column, text)) selectWholeRow(grid, row);
}

}  // namespace siq::reg
