#pragma once
// A fresh demo workspace per test (database, ShopSetting.txt, reports/, siq.conf) as the
// application folder and the caller's connection, the suite components registered and a
// headless host that records message boxes. The caller is user 1 of shop 1, company 1, on the
// quotation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "common/caller_context.h"
#include "common/module_context.h"
#include "demo/demo_database.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "suite/install_components.h"

namespace siq::testing {

class DemoWorkspaceTest : public ::testing::Test {
  protected:
    enum class Contents { workspace, databaseOnly };

    explicit DemoWorkspaceTest(std::string tag, Contents contents = Contents::workspace)
        : tag_(std::move(tag)), contents_(contents) {}

    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("siq-" + tag_ + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        if (contents_ == Contents::workspace) {
            demo::createWorkspace(folder.string());
        } else {
            std::filesystem::create_directories(folder);
            demo::createDatabase((folder / "shop.db").string(), true);
        }
        setAppFolder(folder.string());
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + (folder / "shop.db").string());
        suite::installSuiteComponents();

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
        moduleContext() = ModuleContext{};
    }

    void TearDown() override {
        forms::unloadAll();
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        moduleContext() = ModuleContext{};
        // A test may have replaced a component with a stand-in.
        suite::installSuiteComponents();
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // First field of the first row as text; "EMPTY" when there is no row.
    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }

    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // Everything the error log file holds ("" when nothing was logged).
    std::string errorLog() const {
        std::ifstream in(folder / "siq-error.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The text of the last message box, "(none)" when none was shown.
    std::string lastMessage() const {
        return host.boxes().empty() ? std::string("(none)") : host.boxes().back().text;
    }

    std::filesystem::path folder;
    std::shared_ptr<ado::Connection> conn;
    forms::HeadlessHost host;
    forms::HostScope hostScope{host};

  private:
    std::string tag_;
    Contents contents_;
};

}  // namespace siq::testing
