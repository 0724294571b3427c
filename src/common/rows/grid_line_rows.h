#pragma once
// A returned line's quantities by stock location (the editor's flxLocations) and by expiry date
// (flxexpiry), one grid row each; row 0 is the heading. The only code that knows these grids'
// columns. A packing type id may be empty: it reads as Null and an empty or Null one writes "".
#include <cstdint>
#include <string>

#include "common/rows/list_rows.h"
#include "platform/automation/variant.h"

namespace siq {

class LocationRow {
  public:
    static constexpr int kColumns = 8;
    LocationRow(forms::FlexGrid& grid, int row) : grid_(&grid), row_(row) {}
    int row() const { return row_; }

    std::string locationName() const;  // column 1
    void setLocationName(std::string text);
    double itemQty() const;  // 2, "#0.000"
    std::string itemQtyText() const;
    void setItemQty(double qty);
    int64_t locationId() const;  // 3
    std::string locationIdText() const;
    void setLocationId(int64_t id);
    Variant packingTypeId() const;  // 4: Null when empty
    void setPackingTypeId(const Variant& id);
    double packingQty() const;  // 5, "#0.000"
    void setPackingQty(double qty);
    int64_t itemId() const;  // 6
    std::string itemIdText() const;
    void setItemId(int64_t id);
    double freeQty() const;  // 7, "#0.000"
    void setFreeQty(double qty);

    // A row of this item with this packing, or of this item with no packing given.
    bool isOf(int64_t itemId, int64_t packingTypeId) const;

  private:
    forms::FlexGrid* grid_;
    int row_;
};

class ExpiryRow {
  public:
    static constexpr int kColumns = 8;
    ExpiryRow(forms::FlexGrid& grid, int row) : grid_(&grid), row_(row) {}
    int row() const { return row_; }

    std::string expiryDate() const;  // column 1, as entered
    void setExpiryDate(std::string text);
    double itemQty() const;  // 2, "#0.000"
    std::string itemQtyText() const;
    void setItemQty(double qty);
    Variant packingTypeId() const;  // 3: Null when empty
    void setPackingTypeId(const Variant& id);
    double packingQty() const;  // 4, "#0.000"
    void setPackingQty(double qty);
    int64_t itemId() const;  // 5
    void setItemId(int64_t id);
    double freeQty() const;  // 7, "#0.000"
    void setFreeQty(double qty);

  private:
    forms::FlexGrid* grid_;
    int row_;
};

// An expiry date a despatch issued (the editor's flxExpiryFromGdn), offered to the return
// entry: Sl No, Expiry Date ("dd/mm/yyyy" when it reads as a date), then the quantity,
// packing type id, packing quantity and item id as the despatch stored them.
class DespatchedExpiryRow {
  public:
    static constexpr int kColumns = 6;
    DespatchedExpiryRow(forms::FlexGrid& grid, int row) : grid_(&grid), row_(row) {}

    void setSerial(int serial);      // column 0
    std::string expiryDate() const;  // 1
    void setExpiryDate(std::string text);
    void setItemQtyText(std::string text);        // 2
    void setPackingTypeIdText(std::string text);  // 3
    void setPackingQtyText(std::string text);     // 4
    int64_t itemId() const;                       // 5
    void setItemIdText(std::string text);

  private:
    forms::FlexGrid* grid_;
    int row_;
};

using LocationRows = GridRows<LocationRow>;
using ExpiryRows = GridRows<ExpiryRow>;
using DespatchedExpiryRows = GridRows<DespatchedExpiryRow>;

}  // namespace siq
