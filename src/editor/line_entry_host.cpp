#include "editor/line_entry_host.h"

#include "common/error_log.h"
#include "platform/automation/error.h"
#include "platform/forms/form_catalog.h"

namespace siq::editor {

LineEntryHost& LineEntryHost::loaded() {
    auto* host = dynamic_cast<LineEntryHost*>(forms::findLoaded("frmINV"));
    if (!host) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *host;
}

}  // namespace siq::editor
