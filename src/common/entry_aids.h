#pragma once
// Small aids of the entry fields.
#include <string_view>

namespace siq::forms {
class Control;
}

namespace siq {

// Enter (13) moves the focus to the next field: a Tab goes through the thread's UiHost.
void EnterToTab(int keyCode);

// False, with the message in an information box under the title and the focus on the control
// when it can take it, when the control's Text is blank; true otherwise.
bool fnCheckBlank(forms::Control& control, std::string_view message, std::string_view title);

}  // namespace siq
