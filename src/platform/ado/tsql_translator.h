#pragma once
// T-SQL text to SQLite text, token by token; string literals and comments are never touched.
// What has no faithful translation raises an error naming the construct and the statement.
#include <string>
#include <string_view>

#include "platform/ado/backend.h"

namespace siq::ado {

std::string translateTsql(std::string_view tsql, const SchemaInfo& schema);

}  // namespace siq::ado
