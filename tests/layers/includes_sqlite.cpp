// A screen that reaches for SQLite directly: it must not build.
#include <sqlite3.h>

int screenOpensItsOwnDatabase() {
    return sqlite3_libversion_number();
}
