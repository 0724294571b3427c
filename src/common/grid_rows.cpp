#include "common/grid_rows.h"

#include "common/number_reader.h"
#include "platform/forms/flex_grid.h"

namespace siq {

void DeleteGridRows(forms::FlexGrid& grid, int column, std::string_view key, double quantity,
                    std::string_view mode) {
    const int quantityColumn = mode == "E" ? 3 : 4;
    for (int row = grid.Rows() - 1; row >= 1; --row) {
        if (grid.TextMatrix(row, column) != key) continue;
        if (val(grid.TextMatrix(row, quantityColumn)) != quantity) continue;
        // A grid cannot remove its last row below the header; dropping it by size does.
        if (grid.Rows() - grid.FixedRows() == 1 && row >= grid.FixedRows())
            grid.setRows(grid.FixedRows());
        else
            grid.RemoveItem(row);
    }
}

}  // namespace siq
