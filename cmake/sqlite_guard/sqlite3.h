// Found before the system's sqlite3.h by every library above platform/ado: SQLite is the
// database layer's own business, reached through platform/ado's connections and recordsets.
#error "SQLite belongs to platform/ado: use its connections and recordsets instead of sqlite3.h"
