#pragma once
// A fresh demo workspace per test with the editor loaded and activated for a new document,
// the caller being user 1 of shop 1 (or another shop) on the quotation interface.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "common/caller_context.h"
#include "common/editor_totals.h"
#include "demo/demo_database.h"
#include "editor/frmINV.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/registry.h"
#include "procedures/shop_procedures.h"
#include "suite/register_components.h"
#include "suite/user_auditing.h"

namespace siq::testing {

// One item line as the item entry writes it: column -> text.
using Line = std::initializer_list<std::pair<int, std::string>>;

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("siq-editor-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder);
        demo::createWorkspace(folder.string());
        setAppFolder(folder.string());
        conn = std::make_shared<ado::Connection>();
        conn->Open("sqlite:" + (folder / "shop.db").string());
        suite::registerSuiteComponents();
        registerShopProcedures();
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        setCaller(1, "Q");
    }

    void TearDown() override {
        forms::unloadAll();
        callerContext() = CallerContext{};
        registerContext() = RegisterContext{};
        conn->Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void setCaller(int shop, const std::string& kind) {
        CallerContext& ctx = callerContext();
        ctx.adocon = conn;
        ctx.intUserID = 1;
        ctx.intShopID = shop;
        ctx.intcompanyid = 1;
        ctx.intFinancialID = 2;
        ctx.intinterfaceid = 5010;
        ctx.strInvoiceType = kind;
        ctx.ProcessDate = makeDate(2026, 3, 10);
        ctx.MsgboxTitle = "Special Invoice";
    }

    // The editor of a new document, loaded and activated as the register's New leaves it.
    editor::frmINV& openEditor() {
        auto& reg = registerContext();
        suite::UserAuditing audit;
        audit.openObject(callerContext().adocon, callerContext().intShopID, 1, 5010, now());
        reg.objUserAuditing = audit.object();
        reg.strMode = "N";
        auto& form = forms::get<editor::frmINV>();
        form.Show();
        host.clearBoxes();
        return form;
    }

    static void addLine(editor::frmINV& form, Line cells) {
        auto& item = form.lvwBillItems.ListItems.Add(
            -1, "", std::to_string(form.lvwBillItems.ListItems.Count() + 1));
        for (const auto& [column, text] : cells) item.setColumn(column, text);
    }

    // A sold line: description, packing quantity, rate, amount, item, packing type, actual rate.
    static void addSoldLine(editor::frmINV& form, const std::string& description, double packs,
                            double rate, const std::string& amount, int item, int packing) {
        addLine(form, {{2, description},
                       {5, std::to_string(packs)},
                       {8, std::to_string(rate)},
                       {9, amount},
                       {10, std::to_string(item)},
                       {11, std::to_string(packing)},
                       {13, std::to_string(rate)},
                       {14, "0"},
                       {28, std::to_string(rate)}});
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
