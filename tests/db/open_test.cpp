// Opening a database never writes to it: the journal mode is set once, when it is made.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace {

std::string journalMode(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string mode = "?";
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return mode;
}

TEST(DatabaseOpen, SetsTheJournalModeOnlyWhenTheDatabaseIsMade) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("siq-open-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);

    // an existing database in another mode is read without being switched
    const std::string kept = (dir / "kept.db").string();
    sqlite3* raw = nullptr;
    sqlite3_open(kept.c_str(), &raw);
    sqlite3_exec(
        raw, "PRAGMA journal_mode=DELETE; create table t (x integer); insert into t values (7);",
        nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    {
        auto conn = std::make_shared<siq::ado::Connection>();
        conn->Open("sqlite:" + kept);
        EXPECT_EQ(conn->Execute("select x from t")->Fields(0).Value().toInt(), 7);
        conn->Close();
    }
    EXPECT_EQ(journalMode(kept), "delete");

    // made by init-demo's database routine: write-ahead from the start
    const std::string made = (dir / "made.db").string();
    siq::demo::createDatabase(made, false);
    EXPECT_EQ(journalMode(made), "wal");
    std::filesystem::remove_all(dir);
}

}  // namespace
