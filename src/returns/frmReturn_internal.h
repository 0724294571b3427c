#pragma once
// Aids shared by frmReturn's files.
#include <string>
#include <string_view>
#include <utility>

#include "common/error_log.h"
#include "platform/automation/variant.h"

namespace siq::forms {
class ListControl;
}

namespace siq::returns::detail {

inline constexpr const char* kFormName = "frmReturn";

template <class F>
void trap(std::string_view routine, F&& body) {
    trapped(kFormName, routine, std::forward<F>(body));
}

// The item data of the selected entry, 0 when none.
long selectedData(const forms::ListControl& list);

}  // namespace siq::returns::detail
