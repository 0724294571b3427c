/*
 * Finds the loaded register through loadedScreen and reads its selected row, raising Object
 * required when no register is loaded.
 */
#include "common/register_link.h"

#include "common/error_log.h"
#include "common/screen_face.h"
#include "platform/automation/error.h"

namespace siq {

RegisterRowsLink* loadedRegister() {
    return loadedScreen<RegisterRowsLink>();
}

RegisterSelection registerSelection() {
    const RegisterRowsLink* reg = loadedRegister();
    if (!reg) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return reg->selectedRow();
}

}  // namespace siq
