#include "common/entry_aids.h"
#include "common/screen_aids.h"

#include "common/number_reader.h"
#include "platform/forms/constants.h"
#include "platform/forms/control.h"
#include "platform/forms/ui_host.h"

namespace siq {

void EnterToTab(int keyCode) {
    if (keyCode == forms::vbKeyReturn) forms::sendKeys("{TAB}");
}

bool fnCheckBlank(forms::Control& control, std::string_view message, std::string_view title) {
    if (!trimBlanks(control.get("Text").toString()).empty()) return true;
    forms::msgBox(message, forms::vbInformation, title);
    focusIfPossible(control);
    return false;
}

}  // namespace siq
