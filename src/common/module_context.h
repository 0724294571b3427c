#pragma once
// The values the shared routines keep between calls, one copy per thread like the caller
// context: the tax values of the last item looked up, the rate-list arrays and the flag that
// the open document was changed.
#include <cstdint>
#include <string>

#include "common/rate_list.h"

namespace siq {

struct ModuleContext {
    int16_t TaxCategoryId = 0;  // tax category of the last item looked up (0 when none)
    double TaxPercentage = 0;   // percentage of that category (0 when none)
    bool TaxError = false;      // the last item had no tax category
    // Currency ids and selling rates parsed from, or added to, an exchange-rate list.
    RateList rateList;
    // Which items the shop sells: the shop's item-type letter (the first letter of its
    // futurevarchar, "B" for type-B items, anything else for all others); set by the item
    // lookup grid and by barcode entry, turned into a condition where a statement is built.
    std::string shopItemType;
    // Set by the line screens when they changed the open document; the editor's close
    // question counts it and clears it when a document is opened.
    bool documentChanged = false;
};

ModuleContext& moduleContext();

}  // namespace siq
