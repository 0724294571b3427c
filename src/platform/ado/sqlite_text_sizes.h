#pragma once
// SQLite stores any length in a varchar(n) column; the server refuses what does not fit. So
// that both backends keep the same data, each connection gets temporary triggers that refuse
// a text longer than its column's declared size, with the server's message.
#include <sqlite3.h>

namespace siq::ado {

// Puts the triggers in place for every table with a sized text column (again after a schema
// change; triggers for columns that changed or went away are replaced). Only new and changed
// values are checked: rows stored earlier stay as they are until that column is written.
// Raises nothing: a trigger that cannot be made leaves that table unchecked.
void guardTextSizes(sqlite3* db);

// The declared size of varchar(n), nvarchar(n), char(n), nchar(n) (any letter case); 0 for any
// other type.
int declaredTextSize(const char* declaredType);

}  // namespace siq::ado
