#pragma once
// User and shop lookups, and the two ways the shared routines reach the database: a query on
// the caller's connection, or a database component of the suite created by its ProgID.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/dispatch.h"
#include "suite/common_db.h"

namespace siq {

namespace ado {
class Connection;
}

// The caller context's connection; Object required (424) when Show has not handed one over.
ado::Connection& callerConnection();
// The first field of the first row of the query on the caller's connection; Empty when the
// query gives no row.
Variant firstFieldOf(const std::string& sql);
// The same on the connection given.
Variant firstFieldOf(ado::Connection& conn, const std::string& sql);
// A new CommonModule.clsCommonDB, given the caller's connection when there is one.
suite::CommonDb newCommonDb();

// The user's name, "" when there is no such user.
std::string fnGetUserName(int64_t userId);
// Whether the shop keeps its stock by storage location.
bool fnLocationArrangement(int16_t shopId);

}  // namespace siq
