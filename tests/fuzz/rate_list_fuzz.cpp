// The rate-list parser: any text parses or raises a clear error, and a parsed list survives
// being written and parsed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/rate_list.h"
#include "platform/automation/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    siq::RateList list;
    try {
        list = siq::parseRateList(text);
    } catch (const siq::AutomationError&) {
        return 0;
    }
    if (!(siq::parseRateList(siq::rateListText(list)) == list)) std::abort();
    if (!list.ids.empty()) {
        try {
            siq::convertRate(list, 1, 2);
            siq::isCurrencyInList(list, 1);
        } catch (const siq::AutomationError&) {
        }
    }
    return 0;
}
