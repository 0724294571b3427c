#pragma once
// Aids shared by the register's files (FrmMaster, its edit and delete actions, frmCancel).
#include <string_view>
#include <utility>

#include "common/caller_context.h"
#include "common/error_log.h"
#include "platform/ado/connection.h"
#include "platform/automation/error.h"
#include "suite/user_auditing.h"

namespace siq::reg::detail {

inline constexpr const char* kForm = "FrmMaster";

inline ado::Connection& sharedConnection() {
    auto& conn = callerContext().adocon;
    if (!conn) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *conn;
}

inline suite::UserAuditing userAuditing() {
    auto& object = registerContext().objUserAuditing;
    if (!object) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return suite::UserAuditing(object);
}

// Runs a register handler under its error trap.
template <class F>
void trap(std::string_view routine, F&& body) {
    trapped(kForm, routine, std::forward<F>(body));
}

}  // namespace siq::reg::detail
