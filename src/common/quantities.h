#pragma once
// Quantities in packings and the expiry test of items.
#include <cstdint>

namespace siq {

// quantity / (unit count x packing capacity). A quantity of 0 gives 0; a unit count or a
// packing capacity that is 0 or missing leaves the quantity as it is, since there is nothing
// to divide by.
double fnConvertToBaseQty(int64_t unitId, int64_t packingTypeId, double quantity);

// Whether the item has an expiry period (ExpiryNoOfDays set and above 0).
bool fnHasExpiry(int64_t itemId);

}  // namespace siq
