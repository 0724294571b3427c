#pragma once
// A fresh demo workspace per test with FrmFetch loaded and shown, the caller being user 1 of
// shop 1 (or another shop) on the quotation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "common/caller_context.h"
#include "common/module_context.h"
#include "demo/demo_database.h"
#include "lookup/FrmFetch.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "platform/forms/registry.h"
#include "suite/register_components.h"

namespace siq::testing {

class LookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("siq-lookup-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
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
        moduleContext() = ModuleContext{};
    }

    void TearDown() override {
        forms::unloadAll();
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        moduleContext() = ModuleContext{};
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The lookup as item entry leaves it: loaded and shown (activated).
    lookup::FrmFetch& openLookup(int shop = 1) {
        callerContext().intShopID = shop;
        auto& form = forms::get<lookup::FrmFetch>();
        form.Show();
        return form;
    }

    // Picks the filter field, types the text and presses Enter, as a person does.
    static void filter(lookup::FrmFetch& form, const std::string& field, const std::string& text) {
        if (!field.empty()) forms::input::pick(form.cboFetch, field);
        forms::input::type(form.txtFetch, text);
        forms::input::key(form.txtFetch, 13);
    }

    // The item ids in the grid, one per row.
    static std::multiset<std::string> listedItems(const lookup::FrmFetch& form) {
        std::multiset<std::string> ids;
        for (int r = 1; r < form.flexMaster.Rows(); ++r)
            if (!form.flexMaster.TextMatrix(r, 0).empty())
                ids.insert(form.flexMaster.TextMatrix(r, 0));
        return ids;
    }

    std::string first(const std::string& sql) {
        auto rs = conn->Execute(sql);
        return rs->Eof() ? "EMPTY" : rs->Fields(0).Value().toString();
    }

    // Everything the error log file holds ("" when nothing was logged).
    std::string errorLog() const {
        std::ifstream in(folder / "siq-error.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string lastMessage() const {
        return host.boxes().empty() ? std::string("(none)") : host.boxes().back().text;
    }

    std::filesystem::path folder;
    std::shared_ptr<ado::Connection> conn;
    forms::HeadlessHost host;
    forms::HostScope hostScope{host};
};

}  // namespace siq::testing
