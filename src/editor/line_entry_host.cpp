/*
 * Hands the loaded editor to the screens that work on its document, throwing Object required when
 * no editor is loaded.
 */
#include "editor/line_entry_host.h"

#include "common/error_log.h"
#include "common/screen_face.h"
#include "platform/automation/error.h"

namespace siq::editor {

LineEntryHost& LineEntryHost::loaded() {
    auto* host = loadedScreen<LineEntryHost>();
    if (!host) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *host;
}

}  // namespace siq::editor
