#pragma once
// T-SQL text to SQLite's or PostgreSQL's text, token by token; string literals and comments are
// never touched. What has no faithful translation raises an error naming the construct and the
// statement.
#include <string>
#include <string_view>

#include "platform/ado/backend.h"

namespace siq::ado {

enum class Dialect { Sqlite, Postgres };

// Both dialects call SQL Server's functions by the sqlserver_* names each database carries.
// PostgreSQL folds names to lower case, so [Name] and "Name" are folded too; its table
// definitions get its own types for SQL Server's (datetime, bit, NOCASE texts as citext).
std::string translateTsql(std::string_view tsql, const SchemaInfo& schema,
                          Dialect dialect = Dialect::Sqlite);

}  // namespace siq::ado
