#pragma once
// A fresh demo database per test as the caller's connection, the suite components registered
// and a headless host that records message boxes. The caller is user 1 of shop 1, company 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/caller_context.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/headless_host.h"
#include "suite/register_components.h"

namespace siq::testing {

class CommonDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("siq-common-db-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setAppFolder(folder_.string());
        demo::createDatabase((folder_ / "shop.db").string(), true);
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + (folder_ / "shop.db").string());
        suite::registerSuiteComponents();

        CallerContext& ctx = callerContext();
        ctx = CallerContext{};
        ctx.adocon = conn;
        ctx.intUserID = 1;
        ctx.intShopID = 1;
        ctx.intcompanyid = 1;
        ctx.MsgboxTitle = "Special Invoice";
        registerContext() = RegisterContext{};
    }

    void TearDown() override {
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        suite::registerSuiteComponents();
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // First field of the first row as text; "EMPTY" when there is no row.
    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }

    std::shared_ptr<ado::Connection> conn;
    forms::HeadlessHost host;
    forms::HostScope hostScope{host};

  private:
    std::filesystem::path folder_;
};

}  // namespace siq::testing
