#pragma once
// The demo workspace fixture with the shop procedures registered, the editor loaded and
// activated for a new document of shop 1 (or another shop).
#include <initializer_list>
#include <string>
#include <utility>

#include "common/caller_context.h"
#include "editor/editor_totals.h"
#include "editor/frmINV.h"
#include "platform/forms/form_catalog.h"
#include "procedures/shop_procedures.h"
#include "suite/user_auditing.h"
#include "support/demo_workspace.h"

namespace siq::testing {

// One item line as the item entry writes it: column -> text.
using Line = std::initializer_list<std::pair<int, std::string>>;

class EditorTest : public DemoWorkspaceTest {
  protected:
    EditorTest() : DemoWorkspaceTest("editor") {}

    void SetUp() override {
        DemoWorkspaceTest::SetUp();
        registerShopProcedures();
        setCaller(1, "Q");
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
};

}  // namespace siq::testing
