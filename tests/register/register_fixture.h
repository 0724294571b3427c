#pragma once
// A fresh demo workspace per test (database, ShopSetting.txt, reports/, siq.conf) as the
// application folder, the caller being user 1 of shop 1 on the quotation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/caller_context.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/headless_host.h"
#include "suite/register_components.h"

namespace siq::testing {

struct GridForm : forms::Form {
    GridForm() : Form("GridForm") {}
    forms::FlexGrid grid{*this, "flexMaster"};
};

class RegisterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("siq-register-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        demo::createWorkspace(folder.string());
        setAppFolder(folder.string());
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + (folder / "shop.db").string());
        suite::registerSuiteComponents();
        CallerContext& ctx = callerContext();
        ctx = CallerContext{};
        ctx.adocon = conn;
        ctx.intUserID = 1;
        ctx.intShopID = 1;
        ctx.intcompanyid = 1;
        ctx.intinterfaceid = 5010;
        ctx.strInvoiceType = "Q";
        ctx.ProcessDate = today();
        ctx.MsgboxTitle = "Special Invoice";
        registerContext() = RegisterContext{};
    }

    void TearDown() override {
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    std::filesystem::path folder;
    std::shared_ptr<ado::Connection> conn;
    forms::HeadlessHost host;
    forms::HostScope hostScope{host};
};

}  // namespace siq::testing
