/*
 * Reads the register's column titles from the atables/atablecolumns catalogue and writes them into
 * the grid's title row and both choice lists. showFirstScreen lends those titles, and widths
 * fitted to the rows so far, to the grid while a callback runs, then puts back whatever was there.
 * Titles match grid columns by position: title i goes to column i+1, and only as far as the grid
 * has columns.
 */
#include "register/register_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_control.h"

namespace siq::reg {

std::vector<std::string> registerColumnTitles(ado::Connection& conn) {
    auto rs = conn.Execute(
        std::string("select tc.columnheader,tc.columnname from atables t,atablecolumns tc where "
                    "t.tableid = tc.tableid and tablename ='") +
        "losSIQuotationHeader" + "'");
    std::vector<std::string> titles;
    // A null or empty recordset gives an empty list.
    if (rs && !rs->Eof()) rs->MoveNext();  // the first title belongs to no column
    for (; rs && !rs->Eof(); rs->MoveNext()) titles.push_back((*rs)[0].toString());
    return titles;
}

void layoutRegisterColumns(forms::FlexGrid& grid, const std::vector<std::string>& titles,
                           const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                           forms::ComboBox& searchColumns) {
    sortColumns.Clear();
    searchColumns.Clear();
    // Stops at whichever runs out first, the titles or the grid's columns. Column 0 keeps its own
    // title and is in neither list.
    for (int col = 1; col <= static_cast<int>(titles.size()) && col < grid.Cols(); ++col) {
        const std::string& title = titles[static_cast<size_t>(col - 1)];
        grid.setTextMatrix(0, col, title);
        sortColumns.AddItem(title);
        // The item data holds the grid column, so a chosen entry gives its column directly.
        sortColumns.setItemData(sortColumns.NewIndex(), col);
        searchColumns.AddItem(title);
        searchColumns.setItemData(searchColumns.NewIndex(), col);
    }
    fitColumnWidths(grid, longest);
}

void showFirstScreen(forms::FlexGrid& grid, const std::vector<std::string>& titles,
                     const std::vector<size_t>& longestSoFar, const std::function<void()>& show) {
    // Every column's title and width is saved, including column 0, so the restore loop can put all
    // of them back.
    std::vector<std::string> heads;
    std::vector<int> widths;
    for (int col = 0; col < grid.Cols(); ++col) {
        heads.emplace_back(grid.TextMatrix(0, col));
        widths.push_back(grid.ColWidth(col));
    }
    for (int col = 1; col <= static_cast<int>(titles.size()) && col < grid.Cols(); ++col)
        grid.setTextMatrix(0, col, titles[static_cast<size_t>(col - 1)]);
    fitColumnWidths(grid, longestSoFar);
    show();
    // The restore relies on show() leaving grid.Cols() unchanged, since the saved vectors hold one
    // entry per column counted before it ran.
    for (int col = 0; col < grid.Cols(); ++col) {
        grid.setTextMatrix(0, col, heads[static_cast<size_t>(col)]);
        grid.setColWidth(col, widths[static_cast<size_t>(col)]);
    }
}

}  // namespace siq::reg
