// The cash drawer: a short text to its port makes the drawer open.
#include "common/error_log.h"
#include "platform/device/port_output.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "printing/bill_settings.h"
#include "printing/text_bill.h"

namespace siq::printing {

void CashDrawerCheck(forms::Form& caller) {
    const auto restoreEditorPointer = [&] { caller.setMousePointer(forms::vbDefault); };
    try {
        if (numericSetting("cashdrawer") == 1) {
            auto drawer = device::openPort(portSetting("cashdrawerport"));
            drawer->write("QKKL\r\n");
            drawer->close();
        }
        restoreEditorPointer();
    } catch (const std::exception& e) {
        restoreEditorPointer();
        logException("frmINV", "CashDrawerCheck", e);
    }
}

}  // namespace siq::printing
