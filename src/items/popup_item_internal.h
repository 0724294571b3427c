#pragma once
// Aids shared by the item entry screens' files; not for other folders.
#include <string>
#include <string_view>
#include <utility>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/screen_aids.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/variant.h"
#include "platform/forms/forms.h"

namespace siq::editor {
class LineEntryHost;
}

namespace siq::items::detail {

inline constexpr const char* kFormName = "frmPopupItem";

inline constexpr ScreenTrap trap{kFormName};

inline std::string number(int64_t n) {
    return ado::sqlNumber(n);
}

// The editor this screen works for; Object required (424) when it is not loaded.
editor::LineEntryHost& theEditor();

// The first field of the first row of the statement on the caller's connection, as a number.
double firstNumber(const std::string& sql);
// The item data of the selected entry, 0 when none.

// The document currency of the editor: its bank/cash account's when the bank/cash list is
// visible (a cash document), else the customer's.
int16_t documentCurrency();

}  // namespace siq::items::detail
