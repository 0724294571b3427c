#pragma once
// One row of the editor's hidden allocation list lvwAll: an item line's quantities at one stock
// place (godown, location, shipment). Item entry writes it, the return path fills it from a
// saved invoice, the editor deletes by item and packing and counts its rows for the save.
// The only code that knows the list's columns.
#include <cstdint>
#include <string>
#include <vector>

#include "common/rows/list_rows.h"
#include "platform/automation/variant.h"

namespace siq {

class GodownRow;

class AllocationRow {
  public:
    static constexpr int kColumns = 21;
    static std::vector<Variant> blankCells() {
        return std::vector<Variant>(kColumns, Variant(std::string()));
    }

    static void addColumnHeaders(forms::ListView& list) {
        for (int c = 0; c < kColumns; ++c) list.ColumnHeaders.Add();
    }

    explicit AllocationRow(forms::ListItem& item) : item_(&item) {}
    forms::ListItem& item() const { return *item_; }

    int64_t godownId() const;        // column 0
    std::string godownName() const;  // 1
    int64_t itemId() const;          // 2
    void setItemId(int64_t id);
    int64_t locationId() const;        // 3
    std::string locationName() const;  // 4
    int64_t shipmentId() const;        // 5
    std::string shipmentNo() const;    // 6
    double availableQty() const;       // 7, of the stock place, base units
    double baseQty() const;            // 8, chosen at this place, base units
    int64_t packingTypeId() const;     // 9
    void setPackingTypeId(int64_t id);
    int64_t unitId() const;  // 10
    void setUnitId(int64_t id);
    double packingQty() const;  // 11, chosen here, "#0.00000"
    void setPackingQty(double qty);
    double quantity() const;  // 12, chosen here in base units, "#0.00000"
    void setQuantity(double qty);
    double rate() const;  // 13, the line's rate without tax, "#0.00##"
    void setRate(double rate);
    double actualRate() const;  // 14, "#0.00##"
    void setActualRate(double rate);
    double freeQty() const;  // 15, chosen here, "#0.00000"
    void setFreeQty(double qty);
    double taxPercent() const;  // 16
    void setTaxPercent(double percent);
    double taxAmount() const;  // 17, of the line
    void setTaxAmount(double tax);
    int64_t taxCategory() const;  // 18
    void setTaxCategory(int64_t id);
    double costPrice() const;  // 19, "#0.00##"
    void setCostPrice(double price);
    double amount() const;  // 20, the line's amount without tax, "##0.00##"
    void setAmount(double amount);

    // The stock place and the quantities chosen there, copied as item entry's list shows them
    // (columns 0 to 8).
    void setPlace(const GodownRow& place);

    bool isOf(int64_t itemId, int64_t packingTypeId) const {
        return this->itemId() == itemId && this->packingTypeId() == packingTypeId;
    }

  private:
    forms::ListItem* item_;
};

using AllocationRows = ListRows<AllocationRow>;

}  // namespace siq
