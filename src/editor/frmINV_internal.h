#pragma once
// Small aids shared by the editor's files; not for other screens.
#include <string>
#include <string_view>
#include <utility>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_host.h"

namespace siq::forms {
class FlexGrid;
}

namespace siq::editor::detail {

inline constexpr const char* kFormName = "frmINV";

// Runs a handler under the editor's error trap.
template <class F>
void trap(std::string_view routine, F&& body) {
    trapped(kFormName, routine, std::forward<F>(body));
}

inline std::string shopId() {
    return ado::sqlNumber(callerContext().intShopID);
}
inline std::string companyId() {
    return ado::sqlNumber(callerContext().intcompanyid);
}

// An information box under the caller's title.
inline void inform(std::string_view text) {
    forms::msgBox(text, forms::vbInformation, callerContext().MsgboxTitle);
}

inline void focusIfPossible(forms::Control& c) {
    if (c.canFocus()) c.SetFocus();
}

// Removes a data row of a grid (frmINV_lists.cpp).
void removeGridRow(forms::FlexGrid& grid, int row);

}  // namespace siq::editor::detail
