// The demo documents are what the component itself stores: each one opened from the register
// and saved with OK, unchanged, keeps every stored column but the save's own stamps.
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/frmINV.h"
#include "entry/register_launch.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "procedures/shop_procedures.h"
#include "register/FrmMaster.h"
#include "support/demo_database_for_test.h"
#include "support/demo_workspace.h"
#include "support/failing_backend.h"

namespace siq::testing {
namespace {

// Written by every save of an edited document: when and by whom.
bool saveStamp(const std::string& column) {
    return iequals(column, "updatetime") || iequals(column, "ihModifyUserId");
}

// What a save of an opened document cannot keep whatever the data: the line writer leaves
// despatch to its default. The demo's despatched documents are finished, so only this test,
// which unlocks them, saves them again.
bool notKeptBySave(const std::string& column) {
    return iequals(column, "despatch");
}

class DemoResaveTest : public DemoWorkspaceTest {
  protected:
    DemoResaveTest() : DemoWorkspaceTest("resave") {}

    void SetUp() override {
        DemoWorkspaceTest::SetUp();
        entry::registerScreens();
        registerShopProcedures();
        if (!testServer().empty()) {
            server_ = std::make_unique<DemoDatabaseForTest>("resave", true);
            conn->Close();
            conn->Open(server_->connectionString());
        }
        std::ofstream(folder / "ShopSetting.txt", std::ios::app) << "defaultprint :=0\r\n";
        callerContext().intFinancialID = 2;  // the demo's current year, as the hosts set it
        // Every document on the register's list, however old.
        conn->Execute("update losSettings set sNoofBackDays = 3650");
        conn->Execute("update aShops set futureint = 0");  // none held back as too recent
    }

    // The document's stored rows, one text per row: "table column=value ...".
    std::vector<std::string> stored(int shop, int64_t id) {
        const std::string s = std::to_string(shop), d = std::to_string(id);
        std::vector<std::string> out;
        for (const auto& [table, where] : std::vector<std::pair<std::string, std::string>>{
                 {"losSIQuotationHeader", "ihShopId=" + s + " and ihInvoiceId=" + d},
                 {"losSIQuotationDetail", "idShopId=" + s + " and idInvoiceId=" + d +
                                              " order by idRateType, idItemId, idPackingTypeId"},
                 {"losSpecialOC", "ioShopId=" + s + " and ioInvoiceId=" + d + " order by ioAccID"},
                 {"losLocationArrivalDetails",
                  "ladShopId=" + s + " and ladTransId=" + d + " order by 1, 2, 3, 4"}}) {
            auto rs = conn->Execute("select * from " + table + " where " + where);
            for (; !rs->Eof(); rs->MoveNext()) {
                std::string row = table;
                for (int i = 0; i < rs->FieldCount(); ++i) {
                    const std::string name = rs->Fields(i).Name();
                    if (saveStamp(name) || notKeptBySave(name) || iequals(name, "idDetailId"))
                        continue;
                    const Variant v = rs->Fields(i).Value();
                    row += " " + name + "=" + (v.isNull() ? "NULL" : v.toString());
                }
                out.push_back(row);
            }
        }
        return out;
    }

    // Opens the document from the register and presses OK; false when the editor offers no
    // OK for it (a cancelled or read-only document).
    bool resave(int shop, int64_t id) {
        callerContext().intShopID = shop;
        callerContext().ProcessDate = today();
        bool saved = false;
        std::vector<std::function<void()>> steps = {
            [&] {
                auto& grid = master().flexMaster;
                for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
                    if (grid.TextMatrix(r, 0) == std::to_string(id)) forms::input::row(grid, r);
                if (grid.TextMatrix(grid.Row(), 0) == std::to_string(id) &&
                    master().CmdEdit.Enabled())
                    forms::input::click(master().CmdEdit);
            },
            [&] {
                auto* ed = dynamic_cast<editor::frmINV*>(forms::findLoaded("frmINV"));
                if (!ed || !ed->Visible()) return;
                if (ed->cmdOk.Enabled()) {
                    host.queueAnswer("Do you want to print bill ?", forms::vbNo);
                    host.queueAnswer("Credit limit exceeds", forms::vbYes);
                    forms::input::click(ed->cmdOk);
                    // A refused or failed save leaves the editor open.
                    saved = !forms::findLoaded("frmINV") || !ed->Visible();
                }
                host.queueAnswer("Save Changes?", forms::vbNo);
                if (forms::findLoaded("frmINV")) forms::unload(*ed, forms::vbFormCode);
            },
            [&] { forms::input::click(master().CmdClose); }};
        size_t next = 0;
        host.setPump([&] {
            if (next >= steps.size()) return false;
            steps[next++]();
            return true;
        });
        forms::Form& reg = forms::byName("FrmMaster");
        const auto keep = reg.keepAlive();
        try {
            reg.Show(forms::vbModal);
        } catch (const forms::HostAbort& stop) {
            ADD_FAILURE() << stop.message << " (last box: " << lastMessage() << ")";
        }
        host.setPump(nullptr);
        forms::unloadAll();
        return saved;
    }

    static reg::FrmMaster& master() {
        return static_cast<reg::FrmMaster&>(forms::byName("FrmMaster"));
    }

    std::unique_ptr<DemoDatabaseForTest> server_;
};

TEST_F(DemoResaveTest, EachDemoDocumentSavedUnchangedKeepsItsStoredColumns) {
    std::vector<std::pair<int, int64_t>> documents;
    for (auto rs =
             conn->Execute("select ihShopId, ihInvoiceId from losSIQuotationHeader order by 1, 2");
         !rs->Eof(); rs->MoveNext())
        documents.emplace_back(static_cast<int>(rs->Fields(0).Value().toInt()),
                               rs->Fields(1).Value().toInt());
    ASSERT_GT(documents.size(), 5u);
    // The demo's lines keep no texts of their own; one document's lines are given some, as a
    // clerk's note and guarantee would be stored.
    conn->Execute(
        "update losSIQuotationDetail set idDescription = 'keep dry', idGuarantee = '1 year' "
        "where idShopId = 1 and idInvoiceId = 2");
    std::vector<std::string> notSaved;
    for (const auto& [shop, id] : documents) {
        SCOPED_TRACE("shop " + std::to_string(shop) + " document " + std::to_string(id));
        // Finished and cancelled documents open read-only; opened for this check they are not.
        conn->Execute(
            "update losSIQuotationHeader set ihTransFinished = 0, ihCancelled = 0 "
            "where ihShopId = " +
            std::to_string(shop) + " and ihInvoiceId = " + std::to_string(id));
        const auto before = stored(shop, id);
        host.clearBoxes();
        if (!resave(shop, id)) {
            notSaved.push_back(std::to_string(shop) + "/" + std::to_string(id) + ": " +
                               lastMessage());
            host.clearBoxes();
            continue;
        }
        EXPECT_EQ(stored(shop, id), before);
    }
    // SQ7 holds returned lines: a return, which the register does not list.
    EXPECT_EQ(notSaved, std::vector<std::string>{"1/7: (none)"});
    EXPECT_EQ(errorLog(), "");
}

// Forwards everything, and once, just before the first statement that contains `marker`,
// runs `write` (another till's change).
class WritesWhileLoading : public FailingBackend {
  public:
    WritesWhileLoading(std::unique_ptr<ado::Backend> real, std::string marker,
                       std::function<void()> write)
        : FailingBackend(std::move(real), nullptr),
          marker_(std::move(marker)),
          write_(std::move(write)) {}
    std::unique_ptr<ado::Statement> prepare(const std::string& tsql) override {
        if (!written_ && tsql.find(marker_) != std::string::npos) {
            written_ = true;
            write_();
        }
        return FailingBackend::prepare(tsql);
    }
    bool written() const { return written_; }

  private:
    std::string marker_;
    std::function<void()> write_;
    bool written_ = false;
};

// The version the save compares with covers the charges from before the load and the header
// and lines from their first read on: another till's change at any later point of the load
// makes OK refuse, whichever list or box showed it.
TEST_F(DemoResaveTest, AChangeWhileTheDocumentLoadsIsRefusedAtOk) {
    const std::string lineChange =
        "update losSIQuotationDetail set idDescription = 'other till' where idShopId = 1 and "
        "idInvoiceId = 2";
    const std::string lineUndo =
        "update losSIQuotationDetail set idDescription = '' where idShopId = 1 and "
        "idInvoiceId = 2";
    struct Case {
        const char* moment;  // the first statement the change comes before
        std::string change, undo;
    };
    const Case cases[] = {
        {"losSIQuotationDetail.*",  // the header, after it is shown
         "update losSIQuotationHeader set ihRemarks = 'other till' where ihShopId = 1 and "
         "ihInvoiceId = 2",
         "update losSIQuotationHeader set ihRemarks = '' where ihShopId = 1 and ihInvoiceId = 2"},
        {"loiLocation", lineChange, lineUndo},  // the allocation list, after the item lines
        {"count(despatch)", lineChange, lineUndo},
        {"count(despatch)",  // a price: a decimal column
         "update losSIQuotationDetail set idUnitPrice = idUnitPrice + 1 where idShopId = 1 and "
         "idInvoiceId = 2",
         "update losSIQuotationDetail set idUnitPrice = idUnitPrice - 1 where idShopId = 1 and "
         "idInvoiceId = 2"},
        {"from losSpecialOC where ioInvoiceID",  // the charges, read into their list next
         "insert into losSpecialOC (ioShopId, ioInvoiceId, ioAccID, ioDescription, ioAmount, "
         "ioCompanyId) values (1, 2, 14, 'other till', 12.5, 1)",
         "delete from losSpecialOC where ioShopId = 1 and ioInvoiceId = 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        WritesWhileLoading* hook = nullptr;
        conn->wrapBackend([&](std::unique_ptr<ado::Backend> real) {
            auto wrapped = std::make_unique<WritesWhileLoading>(std::move(real), c.moment,
                                                                [&] { conn->Execute(c.change); });
            hook = wrapped.get();
            return wrapped;
        });
        host.clearBoxes();
        EXPECT_FALSE(resave(1, 2));
        EXPECT_TRUE(hook->written());
        EXPECT_NE(lastMessage().find("changed at another till"), std::string::npos)
            << lastMessage();
        conn->Execute(c.undo);
    }
    host.clearBoxes();
    EXPECT_TRUE(resave(1, 2)) << lastMessage();  // the document itself saves
}

}  // namespace
}  // namespace siq::testing
