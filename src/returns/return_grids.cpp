/*
 * Reads the editor's expiry and location grids row by row into cell structs, using fixed column
 * positions, and parses dates typed in the screens' form. parseShownDate tries "dd/mm/yyyy" first
 * and falls back to parseDate.
 */
#include "returns/return_grids.h"

#include <cstdio>

#include "platform/forms/flex_grid.h"

namespace siq::returns {

bool parseShownDate(const std::string& text, Date& out) {
    int d = 0, m = 0, y = 0;
    char tail = 0;
    // sscanf returns 3 only when nothing follows the year, so trailing text fails this test; y >=
    // 100 rejects two-digit years, and the day is checked only against 1..31. For example,
    // "05/03/2024" becomes 5 March 2024.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) == 3 && m >= 1 && m <= 12 &&
        d >= 1 && d <= 31 && y >= 100) {
        out = makeDate(y, m, d);
        return true;
    }
    return parseDate(text, out);
}

// Column 6 is never read; free quantity comes from column 7.
ExpiryCells expiryCells(const forms::FlexGrid& grid, int row) {
    ExpiryCells e;
    const std::string& date = grid.TextMatrix(row, 1);
    Date parsed;
    e.expiryDate = parseShownDate(date, parsed) ? Variant(parsed) : Variant(date);
    e.itemQty = grid.TextMatrix(row, 2);
    e.packingTypeId = grid.TextMatrix(row, 3);
    e.packingQty = grid.TextMatrix(row, 4);
    e.itemId = grid.TextMatrix(row, 5);
    e.freeQty = grid.TextMatrix(row, 7);
    return e;
}

// Column 1 is never read.
LocationCells locationCells(const forms::FlexGrid& grid, int row) {
    LocationCells l;
    l.itemQty = grid.TextMatrix(row, 2);
    l.locationId = grid.TextMatrix(row, 3);
    l.packingTypeId = grid.TextMatrix(row, 4);
    l.packingQty = grid.TextMatrix(row, 5);
    l.itemId = grid.TextMatrix(row, 6);
    l.freeQty = grid.TextMatrix(row, 7);
    return l;
}

}  // namespace siq::returns
