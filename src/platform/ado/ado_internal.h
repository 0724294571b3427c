#pragma once
// This folder's own: what the connection, the recordsets and the two backends share and no
// caller outside platform/ado includes.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ado/ado_types.h"
#include "platform/ado/backend.h"
#include "platform/automation/error.h"

namespace siq::ado {

// What the clerk reads when the database went away (a server restart, a failover, a lost
// network, a disk that failed under the file): the screen keeps its values and the same action
// works again once the database answers.
inline constexpr const char* kConnectionLost =
    "The connection to the database was lost. Nothing was saved; press OK again when the server "
    "is back.";

// The provider's general error number, as a lost link is reported to ADO callers.
[[noreturn]] inline void raiseLost(const char* message = kConnectionLost) {
    throw AutomationError(kProviderError, kErrorSource, message);
}

// "sqlite:PATH" gives the SQLite backend, "postgresql://..." (or libpq's keyword form) the
// PostgreSQL one.
// Gives: a backend owned by the caller, open until its close() or its end.
// Raises: AutomationError "Unknown database in connection string [in: ...]" for any other
//   text; the backend's own error when the file or the server cannot be opened.
std::unique_ptr<Backend> openBackend(const std::string& connectionString);
std::unique_ptr<Backend> openSqliteBackend(const std::string& path);
// The file a "sqlite:FILE" connection string names (the prefix in any letter case); nothing for
// any other string.
std::optional<std::string> sqliteFileOf(std::string_view connectionString);

}  // namespace siq::ado
