#pragma once
// One stock place (godown, location, shipment) of item entry's lvwGodown, with the quantities
// chosen there; the only code that knows the list's columns.
#include <cstdint>
#include <string>

#include "common/rows/list_rows.h"

namespace siq {

class GodownRow {
  public:
    // The list's columns, the ids out of sight.
    static void addColumnHeaders(forms::ListView& list);

    explicit GodownRow(forms::ListItem& item) : item_(&item) {}
    forms::ListItem& item() const { return *item_; }

    std::string serial() const;        // column 0
    std::string godownName() const;    // 1
    std::string locationName() const;  // 2
    std::string shipmentNo() const;    // 3
    double available() const;          // 4, base units, 3 decimals
    std::string availableText() const;
    double chosenBaseQty() const;  // 5
    std::string chosenBaseQtyText() const;
    int64_t locationId() const;  // 6
    std::string locationIdText() const;
    int64_t shipmentId() const;  // 7
    std::string shipmentIdText() const;
    int64_t godownId() const;  // 8
    std::string godownIdText() const;
    double chosenPackQty() const;  // 9, "#0.000"
    std::string chosenPackQtyText() const;
    double chosenFreeQty() const;  // 10, "#0.000"
    std::string chosenFreeQtyText() const;

    // What the quantity form writes: packings and free "#0.000", base units "#0.00000".
    void setChosen(double packQty, double baseQty, double freeQty);
    // Quantities already chosen on the editor's side, put back: all "#0.000".
    void putBackChosen(double baseQty, double packQty, double freeQty);
    // A new packing: nothing chosen ("0.000"); the free quantity stays.
    void resetChosen();

    // Tool tips: the quantities formatted, the names as they stand.
    void showTips();

  private:
    forms::ListItem* item_;
};

using GodownRows = ListRows<GodownRow>;

}  // namespace siq
