#pragma once
// The cells of the editor's return grids flxexpiry and flxLocations (row 0 is the heading).
#include <string>

#include "platform/automation/variant.h"

namespace siq::forms {
class FlexGrid;
}

namespace siq::returns {

struct ExpiryCells {
    Variant expiryDate;  // a date when column 1 reads as one ("dd/mm/yyyy"), else its text
    std::string itemQty, packingTypeId, packingQty, itemId, freeQty;
};
struct LocationCells {
    std::string itemQty, locationId, packingTypeId, packingQty, itemId, freeQty;
};

ExpiryCells expiryCells(const forms::FlexGrid& grid, int row);
LocationCells locationCells(const forms::FlexGrid& grid, int row);

// "dd/mm/yyyy" (the screens' form) or "yyyy-mm-dd"; false for anything else.
bool parseShownDate(const std::string& text, Date& out);

}  // namespace siq::returns
