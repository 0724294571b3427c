#pragma once
// Small aids of the entry fields.
#include <string_view>

#include <cstddef>

namespace siq::forms {
class Control;
class TextBox;
}  // namespace siq::forms

namespace siq {

// Enter (13) moves the focus to the next field: a Tab goes through the thread's UiHost.
void EnterToTab(int keyCode);

// False, with the message in an information box under the title and the focus on the control
// when it can take it, when the control's Text is blank; true otherwise.
bool fnCheckBlank(forms::Control& control, std::string_view message, std::string_view title);

// The checks of a box's text where it is used, since a pasted text passes no key filter. Each
// gives false with the message in an information box under the title and the focus on the box.
// fnCheckNumber: the text (blanks around allowed) must be a number the box's key filter could
// have built (digits and one point: no sign, exponent, comma, NaN) and below `beyond`.
bool fnCheckNumber(forms::TextBox& box, int length, int decimals, double beyond,
                   std::string_view message, std::string_view title);
// fnCheckText: control characters and bytes that are no UTF-8 are taken out of the box; then
// the text must have at most `characters` characters (the message names the limit).
bool fnCheckText(forms::TextBox& box, size_t characters, std::string_view title);

}  // namespace siq
