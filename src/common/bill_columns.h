#pragma once
// Columns of an item line in the editor's lvwBillItems, for the editor, item entry, the line
// records and the totals alike. Column 0 is the line's own text.
namespace siq::billcol {

inline constexpr int kDescription = 2;
inline constexpr int kPackingQty = 5;
inline constexpr int kQuantity = 7;
inline constexpr int kRate = 8;
inline constexpr int kAmount = 9;
inline constexpr int kItemId = 10;
inline constexpr int kPackingTypeId = 11;
inline constexpr int kUnitId = 12;
inline constexpr int kActualRate = 13;
inline constexpr int kReturned = 14;
inline constexpr int kLoadedAmount = 15;
inline constexpr int kNote = 16;
inline constexpr int kGodownId = 17;
// On a returned line: the id of the returned invoice, which the line records store as idquantity.
inline constexpr int kReturnedInvoiceId = 18;
inline constexpr int kCostPrice = 19;
inline constexpr int kBlockPrice = 20;
inline constexpr int kGuarantee = 21;
inline constexpr int kItemCode = 22;
inline constexpr int kFreeQty = 23;
inline constexpr int kTaxPercent = 24;
inline constexpr int kTaxPerUnit = 25;
inline constexpr int kTaxAmount = 26;
inline constexpr int kTaxCategory = 27;
inline constexpr int kRateWithoutTax = 28;
inline constexpr int kColumns = 32;

}  // namespace siq::billcol
