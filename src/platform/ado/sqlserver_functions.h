#pragma once
// SQL Server's functions and operators, registered on a SQLite connection under the names the
// translator writes (sqlserver_len, sqlserver_add, ...).
struct sqlite3;

namespace siq::ado {

void registerSqlServerFunctions(sqlite3* db);

}  // namespace siq::ado
