/*
 * Holds frmReturn's form name and a shared ScreenTrap built from it; frmReturn's handlers call the
 * trap with their own name and a body to run.
 */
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

inline constexpr ScreenTrap trap{kFormName};

}  // namespace siq::returns::detail
