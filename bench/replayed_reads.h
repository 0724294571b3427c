#pragma once
// Statements our side ran (see statement_recorder.h), prepared once on a plain SQLite
// connection and replayed, every row read as stored: the raw reference for work made of many
// small reads.
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "raw_read.h"

namespace siq::bench {

class ReplayedReads {
  public:
    // Prepares every statement but the component's own schema checks (PRAGMA) on `db`, which
    // must outlive this. A statement that does not prepare is said on stderr and left out.
    ReplayedReads(sqlite3* db, const std::vector<std::string>& statements) {
        for (const std::string& sql : statements) {
            if (sql.starts_with("PRAGMA")) continue;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "raw prepare failed: %s\n", sqlite3_errmsg(db));
                sqlite3_finalize(st);
            } else {
                prepared_.push_back(st);
            }
        }
    }
    ~ReplayedReads() {
        for (sqlite3_stmt* st : prepared_) sqlite3_finalize(st);
    }
    ReplayedReads(const ReplayedReads&) = delete;
    ReplayedReads& operator=(const ReplayedReads&) = delete;

    size_t count() const { return prepared_.size(); }

    // Steps every statement to its end reading each cell as stored; gives the rows read.
    long run() const {
        long rows = 0;
        for (sqlite3_stmt* st : prepared_) rows += rawReadAsStored(st);
        return rows;
    }

  private:
    std::vector<sqlite3_stmt*> prepared_;
};

}  // namespace siq::bench
