/*
 * Reaches the database through the connection held by the caller context. It either runs direct
 * queries for a single value or creates a suite database object that is given that connection.
 */
#include "common/lookups.h"

#include "common/caller_context.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"

namespace siq {

ado::Connection& callerConnection() {
    auto& conn = callerContext().adocon;
    // The error is raised with the source BasInvoice, so a missing connection reports as that
    // module's error.
    if (!conn) throw AutomationError(err::ObjectRequired, "BasInvoice", "Object required");
    return *conn;
}

Variant firstFieldOf(const std::string& sql) {
    return firstFieldOf(callerConnection(), sql);
}

Variant firstFieldOf(ado::Connection& conn, const std::string& sql) {
    auto rs = conn.Execute(sql);
    // No recordset, a recordset that is not open (State 1), no row or no field all give Empty
    // rather than an error.
    if (!rs || rs->State() != 1 || rs->Eof() || rs->FieldCount() == 0) return Variant();
    // The value is taken before Close, while the first row is still current.
    Variant value = (*rs)[0];
    rs->Close();
    return value;
}

suite::CommonDb newCommonDb() {
    suite::CommonDb db;
    // Without a connection the object is returned as constructed, with no connection set.
    if (auto& conn = callerContext().adocon) db.setConnection(conn);
    return db;
}

std::string fnGetUserName(int64_t userId) {
    return firstFieldOf("SELECT UserName FROM loUsers" + std::string(" WHERE UserId = ") +
                        ado::sqlNumber(userId))
        .toString();
}

bool fnLocationArrangement(int16_t shopId) {
    return newCommonDb()
        .returnFieldFrom("aShops", "LocationArrangement", "ShopId = " + ado::sqlNumber(shopId))
        .toBool();
}

}  // namespace siq
