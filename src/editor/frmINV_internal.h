#pragma once
// Small aids shared by the editor's files; not for other screens.
#include <string>
#include <string_view>
#include <utility>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/screen_aids.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_host.h"

namespace siq::forms {
class FlexGrid;
}

namespace siq::editor::detail {

inline constexpr const char* kFormName = "frmINV";

inline constexpr ScreenTrap trap{kFormName};

// Removes a data row of a grid (frmINV_lists.cpp).
void removeGridRow(forms::FlexGrid& grid, int row);

}  // namespace siq::editor::detail
