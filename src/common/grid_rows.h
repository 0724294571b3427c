#pragma once
// Removing the rows of a godown, location or expiry grid that belong to one line.
#include <string_view>

namespace siq::forms {
class FlexGrid;
}

namespace siq {

// Removes, from the last row up to row 1, every row whose cell in `column` is the key text and
// whose quantity (column 3 when mode is "E", column 4 otherwise, read as a number) equals
// `quantity`. When the only row below the header goes, the grid keeps just its header row.
void DeleteGridRows(forms::FlexGrid& grid, int column, std::string_view key, double quantity,
                    std::string_view mode);

}  // namespace siq
