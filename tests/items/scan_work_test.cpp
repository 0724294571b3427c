// A barcode scan does the same work whatever the number of the shop's documents for other
// items: SQLite's count of virtual machine steps of the scan's statements, not a time.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "common/caller_context.h"
#include "demo/generator.h"
#include "editor/frmINV.h"
#include "items/frmPopupItem.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "procedures/shop_procedures.h"
#include "suite/user_auditing.h"
#include "support/demo_workspace.h"

namespace siq::items {
namespace {

constexpr int kF3 = 114;

// Steps of the statements run on any connection while counting.
long long* counting = nullptr;

int countSteps(unsigned, void*, void* stmt, void*) {
    if (counting)
        *counting +=
            sqlite3_stmt_status(static_cast<sqlite3_stmt*>(stmt), SQLITE_STMTSTATUS_VM_STEP, 1);
    return 0;
}

int installCounter(sqlite3* db, const char**, const void*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, countSteps, nullptr);
    return SQLITE_OK;
}

class ScanWork : public testing::DemoWorkspaceTest {
  protected:
    ScanWork() : DemoWorkspaceTest("scan-work") {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(installCounter));
    }
    ~ScanWork() override {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(installCounter));
    }

    // The steps of scanning the barcode in item entry over a new quotation.
    long long stepsOfScan(const std::string& barcode) {
        registerSelfAndAudit();
        auto& editor = forms::get<editor::frmINV>();
        editor.Show();
        forms::input::pickData(editor.cboCustomer, 1);
        long long steps = 0;
        std::string found;
        host.setPump([&] {
            auto& entry = forms::get<frmPopupItem>();
            entry.txtBarcode.setText(barcode);
            counting = &steps;
            entry.txtBarcode_Enter();
            counting = nullptr;
            found = entry.txtcode.Text();
            forms::input::click(entry.cmdCancel);
            return true;
        });
        forms::input::key(editor.lvwBillItems, kF3);
        host.setPump(nullptr);
        forms::unloadAll();
        EXPECT_FALSE(found.empty()) << barcode;
        return steps;
    }

    void registerSelfAndAudit() {
        registerShopProcedures();
        frmPopupItem::registerForm();
        if (!audit_) audit_.emplace();
        audit_->openObject(conn, 1, 1, 5010, now());
        registerContext().objUserAuditing = audit_->object();
        registerContext().strMode = "N";
    }

    std::optional<suite::UserAuditing> audit_;  // made once the components are installed
};

TEST_F(ScanWork, DoesNotGrowWithOtherItemsDocuments) {
    const long long before = stepsOfScan("8901000000061");
    ASSERT_GT(before, 0);
    demo::generate(*conn, 3000, 2, 50, 1);
    const long long after = stepsOfScan("8901000000061");
    EXPECT_LT(after, before + before / 4) << "before " << before;
}

}  // namespace
}  // namespace siq::items
