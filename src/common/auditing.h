#pragma once
// The user-auditing object the register installed in this thread's caller context.
#include <optional>

#include "suite/user_auditing.h"

namespace siq {

// Raises Object required (424) when none is installed.
suite::UserAuditing userAuditing();
// Nothing when none is installed: for the steps that audit only when auditing is on.
std::optional<suite::UserAuditing> installedUserAuditing();

}  // namespace siq
