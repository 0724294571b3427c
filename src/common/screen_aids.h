#pragma once
// Aids every screen uses: the caller's shop and company as SQL numbers, the information box
// under the caller's title, a focus move that is skipped when the control cannot take it.
#include <string>
#include <string_view>

#include "common/caller_context.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_host.h"

namespace siq {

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

}  // namespace siq
