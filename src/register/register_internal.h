#pragma once
// Aids shared by the register's files (FrmMaster, its edit and delete actions, frmCancel).
#include "common/auditing.h"
#include "common/caller_context.h"
#include "common/error_log.h"
#include "platform/ado/connection.h"
#include "platform/automation/error.h"

namespace siq::reg::detail {

inline constexpr const char* kForm = "FrmMaster";

inline ado::Connection& sharedConnection() {
    auto& conn = callerContext().adocon;
    if (!conn) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *conn;
}

// Runs a register handler under its error trap.
inline constexpr ScreenTrap trap{kForm};

}  // namespace siq::reg::detail
