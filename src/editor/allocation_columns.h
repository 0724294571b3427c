#pragma once
// The one layout of the editor's allocation list lvwAll: one row per item line and stock place
// (godown, location, shipment). Item entry writes it, the return path fills it from a saved
// invoice, the editor deletes by item and packing and counts its rows for the save.
// Column 0 is the row's own text.
namespace siq::editor::allcol {

inline constexpr int kGodownId = 0;
inline constexpr int kGodownName = 1;
inline constexpr int kItemId = 2;
inline constexpr int kLocationId = 3;
inline constexpr int kLocationName = 4;
inline constexpr int kShipmentId = 5;
inline constexpr int kShipmentNo = 6;
inline constexpr int kAvailableQty = 7;  // of the stock place, base units
inline constexpr int kBaseQty = 8;       // chosen at this place, base units
inline constexpr int kPackingTypeId = 9;
inline constexpr int kUnitId = 10;
inline constexpr int kPackingQty = 11;  // chosen at this place, "#0.00000"
inline constexpr int kQuantity = 12;    // chosen at this place in base units, "#0.00000"
inline constexpr int kRate = 13;        // the line's rate without tax, "#0.00##"
inline constexpr int kActualRate = 14;  // "#0.00##"
inline constexpr int kFreeQty = 15;     // chosen at this place, "#0.00000"
inline constexpr int kTaxPercent = 16;
inline constexpr int kTaxAmount = 17;  // of the line
inline constexpr int kTaxCategory = 18;
inline constexpr int kCostPrice = 19;  // "#0.00##"
inline constexpr int kAmount = 20;     // the line's amount without tax, "##0.00##"
inline constexpr int kColumns = 21;

}  // namespace siq::editor::allcol
