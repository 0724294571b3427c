/*
 * Wraps the user-auditing object from this thread's register context, either as a required object
 * that raises Object required when missing or as an optional one.
 */
#include "common/auditing.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "platform/automation/error.h"

namespace siq {

suite::UserAuditing userAuditing() {
    auto audit = installedUserAuditing();
    if (!audit) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *audit;
}

std::optional<suite::UserAuditing> installedUserAuditing() {
    const auto& object = registerContext().objUserAuditing;
    if (!object) return std::nullopt;
    return suite::UserAuditing(object);
}

}  // namespace siq
