/*
 * Keyboard and validation aids for entry fields. EnterToTab turns Enter into a Tab keystroke. The
 * fnCheck functions test a box's text when it is used and, on failure, show an information box and
 * put the focus back on the control.
 */
#include "common/entry_aids.h"
#include "common/screen_aids.h"

#include "common/number_reader.h"
#include "platform/automation/utf8_text.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_host.h"
#include "suite/numeric_key.h"

namespace siq {

void EnterToTab(int keyCode) {
    if (keyCode == forms::vbKeyReturn) forms::sendKeys("{TAB}");
}

namespace {

// Shared failure path of the checks; it returns false so a check can end with return refuse(...).
bool refuse(forms::Control& control, std::string_view message, std::string_view title) {
    forms::msgBox(message, forms::vbInformation, title);
    focusIfPossible(control);
    return false;
}

}  // namespace

bool fnCheckNumber(forms::TextBox& box, int length, int decimals, double beyond,
                   std::string_view message, std::string_view title) {
    const std::string_view text = trimBlanks(box.Text());
    // The bound is exclusive: a value equal to beyond is refused as well as one above it.
    if (!suite::numericTextAllowed(text, length, decimals) || val(text) >= beyond)
        return refuse(box, message, title);
    return true;
}

bool fnCheckText(forms::TextBox& box, size_t characters, std::string_view title) {
    const std::string clean = storableText(box.Text());
    // The cleaned text is written back only when it differs; the limit then counts characters, not
    // bytes.
    if (clean != box.Text()) box.setText(clean);
    if (characterCount(clean) <= characters) return true;
    return refuse(box, "At most " + std::to_string(characters) + " characters can be entered here",
                  title);
}

bool fnCheckBlank(forms::Control& control, std::string_view message, std::string_view title) {
    if (!trimBlanks(control.get("Text").toString()).empty()) return true;
    forms::msgBox(message, forms::vbInformation, title);
    focusIfPossible(control);
    return false;
}

}  // namespace siq
