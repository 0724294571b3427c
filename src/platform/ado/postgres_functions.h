#pragma once
// SQL Server's functions as PostgreSQL carries them: created with the schema (and by the backend
// in a database that lacks them), under the sqlserver_* names the translation calls.
#include <string_view>

namespace siq::ado {

std::string_view postgresFunctionsSql();

}  // namespace siq::ado
