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
#include "support/demo_database_for_test.h"

class DemoDb : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = std::make_unique<siq::testing::DemoDatabaseForTest>("db", true);
        conn = std::make_shared<siq::ado::Connection>();
        conn->Open(db_->connectionString());
    }
    void TearDown() override {
        conn->Close();
        db_.reset();
    }

  public:
    // First field of the first row as text; "EMPTY" when there is no row.
    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }
    long long number(const std::string& sql) { return std::stoll(first(sql)); }

  protected:
    std::unique_ptr<siq::testing::DemoDatabaseForTest> db_;
    std::shared_ptr<siq::ado::Connection> conn;
};
