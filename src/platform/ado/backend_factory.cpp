// Which backend a connection string names.
#include "platform/ado/ado_internal.h"
#include "platform/ado/postgres_backend.h"
#include "platform/automation/dispatch.h"

namespace siq::ado {

// "SQLite:till.db" gives "till.db". "sqlite:" alone gives nothing, because a file name must follow
// the prefix.
std::optional<std::string> sqliteFileOf(std::string_view connectionString) {
    constexpr std::string_view prefix = "sqlite:";
    if (connectionString.size() > prefix.size() &&
        iequals(connectionString.substr(0, prefix.size()), prefix))
        return std::string(connectionString.substr(prefix.size()));
    return std::nullopt;
}

std::unique_ptr<Backend> openBackend(const std::string& connectionString) {
    // SQLite is tried first, so a string with the prefix never reaches the PostgreSQL check.
    if (auto file = sqliteFileOf(connectionString)) return openSqliteBackend(*file);
    if (isPostgresConnection(connectionString)) return openPostgresBackend(connectionString);
    // The message quotes the whole connection string that named no known database.
    throw AutomationError(kProviderError, kErrorSource,
                          "Unknown database in connection string [in: " + connectionString + "]");
}

}  // namespace siq::ado
