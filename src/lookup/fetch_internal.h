#pragma once
// Aids shared by FrmFetch's files; not for other folders.
#include <string_view>
#include <utility>

#include "common/error_log.h"

namespace siq::lookup::detail {

inline constexpr const char* kFormName = "FrmFetch";

inline constexpr ScreenTrap trap{kFormName};

// The sort choices after the grid titles: their first and last grid column.
struct SortRange {
    const char* title;
    int first;
    int last;
};
inline constexpr SortRange kCombinedSorts[] = {
    {"ItemCode,ItemDescription", 1, 2},
    {"ItemDescription,PackingType", 2, 3},
    {"ItemCode,ItemDescription,PackingType", 1, 3},
};

}  // namespace siq::lookup::detail
