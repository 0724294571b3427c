/*
 * Builds the item lookup grid. clearFetchGrid gives a titled eight-column shell with one fixed
 * row. fillFetchGrid starts from that shell, loads at most kMaxFetchRecords rows, then writes the
 * titles again and fits the widths.
 */
#include "lookup/fetch_grid.h"

#include <vector>

#include "common/data_grid.h"
#include "platform/forms/flex_grid.h"

namespace siq::lookup {

namespace {

void writeTitles(forms::FlexGrid& grid) {
    // The column count is set to the title count first, so every title gets a column.
    grid.setCols(static_cast<int>(kFetchTitles.size()));
    for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(0, c, kFetchTitles[c]);
}

}  // namespace

void clearFetchGrid(forms::FlexGrid& grid) {
    grid.Clear();
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    writeTitles(grid);
}

void fillFetchGrid(forms::FlexGrid& grid, ado::Connection& conn, const std::string& statement) {
    clearFetchGrid(grid);
    std::vector<size_t> longest;
    try {
        longest =
            fillGrid(grid, conn, statement, {.amountColumn = -1, .maxRecords = kMaxFetchRecords});
    } catch (...) {
        clearFetchGrid(grid);  // a failed fill leaves the titled empty list
        throw;
    }
    // The titles are written again after the fill, so the fixed row shows kFetchTitles whatever
    // the fill wrote there.
    writeTitles(grid);
    fitColumnWidths(grid, longest);
}

}  // namespace siq::lookup
