#pragma once
// A fresh empty database per test: a SQLite file, or, when SIQ_TEST_PG_URL names a PostgreSQL
// server, a new database on that server, dropped again when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ado/postgres_backend.h"

namespace siq::testing {

// The PostgreSQL server the tests run against; empty for SQLite.
inline std::string testServer() {
    const char* url = std::getenv("SIQ_TEST_PG_URL");
    return url ? url : "";
}

inline std::string uniqueTestName(const std::string& tag) {
    static int counter = 0;
    return "siq_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

class ScratchDatabase {
  public:
    explicit ScratchDatabase(const std::string& tag) : server_(testServer()) {
        name_ = uniqueTestName(tag);
        if (server_.empty()) {
            dir_ = std::filesystem::path(::testing::TempDir()) / name_;
            std::filesystem::remove_all(dir_);
            std::filesystem::create_directories(dir_);
            connection_ = "sqlite:" + (dir_ / "shop.db").string();
        } else {
            connection_ = ado::postgresDatabaseUrl(server_, name_);
        }
    }
    ~ScratchDatabase() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
        if (server_.empty() || !made_) return;
        try {
            ado::dropPostgresDatabase(server_, name_);
        } catch (...) {
        }
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    // Makes the empty database (a copy of a server template when one is given).
    void create(const std::string& templateName = {}) {
        if (server_.empty()) return;
        ado::createPostgresDatabase(server_, name_, templateName);
        made_ = true;
    }

    bool onServer() const { return !server_.empty(); }
    const std::string& server() const { return server_; }
    const std::string& name() const { return name_; }
    // The SQLite file (empty on a server).
    std::string path() const { return dir_.empty() ? "" : (dir_ / "shop.db").string(); }
    const std::string& connectionString() const { return connection_; }

  private:
    std::string server_;
    std::string name_;
    std::filesystem::path dir_;
    std::string connection_;
    bool made_ = false;
};

}  // namespace siq::testing
