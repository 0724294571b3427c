#pragma once
// The tax category and percentage of an item, kept in the module context.
#include <cstdint>

namespace siq {

// The item's own tax category, else its item category's; writes TaxCategoryId, TaxPercentage
// and TaxError. With neither it shows the information box " Tax Category is not set for this
// item or item category. Please set Tax category and proceed." and returns true.
bool fnGetTaxDetails(int64_t itemId);

}  // namespace siq
