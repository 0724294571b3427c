#pragma once
// A fresh demo database per test, reached through the data-access layer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

class DemoDb : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("siq-db-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".db");
        std::filesystem::remove(path_);
        siq::demo::createDatabase(path_.string(), true);
        conn = std::make_shared<siq::ado::Connection>();
        conn->Open("sqlite:" + path_.string());
    }
    void TearDown() override {
        conn->Close();
        for (const char* suffix : {"", "-wal", "-shm", "-siqqueue"}) {
            std::filesystem::remove(path_.string() + suffix);
        }
    }

  public:
    // First field of the first row as text; "EMPTY" when there is no row.
    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }
    long long number(const std::string& sql) { return std::stoll(first(sql)); }

  protected:
    std::filesystem::path path_;
    std::shared_ptr<siq::ado::Connection> conn;
};
