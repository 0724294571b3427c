#pragma once
// The raw side of a comparison: a statement's rows read through plain SQLite, every cell as
// text, as the component's fills read them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace siq::bench {

// The rows of a prepared statement, every cell read as it is stored (a number as a number), as
// the component's recordsets read them; the statement is reset after.
inline long rawReadAsStored(sqlite3_stmt* st) {
    long rows = 0;
    double sum = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < cols; ++c) {
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                    sum += static_cast<double>(sqlite3_column_int64(st, c));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(st, c);
                    break;
                case SQLITE_NULL:
                    break;
                default:
                    sqlite3_column_text(st, c);
                    sum += sqlite3_column_bytes(st, c);
            }
        }
    }
    sqlite3_reset(st);
    benchmark::DoNotOptimize(sum);
    return rows;
}

// The rows read, or -1 when the statement does not prepare (said on stderr).
inline long rawReadAsText(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return -1;
    }
    long rows = 0, bytes = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < cols; ++c) {
            sqlite3_column_text(st, c);
            bytes += sqlite3_column_bytes(st, c);
        }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

}  // namespace siq::bench
