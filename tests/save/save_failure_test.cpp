// A write that fails inside the save rolls the whole document back, is logged once, prints
// nothing and leaves the editor open with every value, so that OK can be pressed again.
#include <filesystem>

#include "save/save_fixture.h"
#include "support/failing_backend.h"

namespace siq::testing {
namespace {

struct FailureCase {
    const char* name;
    const char* statement;  // the failing statement starts so; nullptr: the commit fails
};

class SaveFailureTest : public SaveTest {};

TEST_F(SaveFailureTest, AFailedWriteLeavesNothingAndTheEditorOpen) {
    for (const FailureCase& c :
         {FailureCase{"sold lines", "insert into losSIQuotationDetail"},
          FailureCase{"charges", "insert into losSpecialOC"}, FailureCase{"commit", nullptr}}) {
        SCOPED_TRACE(c.name);
        auto& form = openEditor();
        fillDocument(form, "FAIL-1");
        FailingBackend* failing = nullptr;
        conn->wrapBackend([&](std::unique_ptr<ado::Backend> real) {
            const std::string prefix = c.statement ? c.statement : "";
            auto wrapper = std::make_unique<FailingBackend>(
                std::move(real),
                [prefix](std::string sql) {
                    // Names may come quoted.
                    std::erase_if(sql, [](char ch) { return ch == '"' || ch == '[' || ch == ']'; });
                    return !prefix.empty() && startsWithNoCase(sql, prefix);
                },
                1, c.statement == nullptr);
            failing = wrapper.get();
            return wrapper;
        });
        const std::string errorsBefore = first("select count(*) from sysErrorLog");

        form.cmdOk_Click();

        EXPECT_EQ(failing->failures(), 1);
        EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId=1"), "8");
        EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idInvoiceId > 8"), "0");
        EXPECT_EQ(first("select count(*) from losSpecialOC where ioInvoiceId > 8"), "0");
        EXPECT_EQ(std::stoi(first("select count(*) from sysErrorLog")),
                  std::stoi(errorsBefore) + 1);
        EXPECT_EQ(first("select elRoutine from sysErrorLog order by elId desc"), "cmdOk_Click");
        EXPECT_NE(
            first("select elDescription from sysErrorLog order by elId desc").find("injected"),
            std::string::npos);
        EXPECT_EQ(first("select count(*) from sysErrorLog where elRoutine like '%PrintBill%'"),
                  "0");
        EXPECT_FALSE(std::filesystem::exists(folder / "LPT1"));
        EXPECT_FALSE(conn->inTransaction());
        // The editor is still up with what was entered.
        ASSERT_NE(forms::findLoaded("frmINV"), nullptr);
        EXPECT_EQ(form.txtRefno.Text(), "FAIL-1");
        EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 2);
        EXPECT_EQ(form.lvwOthers.ListItems.Count(), 1);
        EXPECT_EQ(form.cboCustomer.ItemData(form.cboCustomer.ListIndex()), 1);

        // Pressed again once the fault is gone: the document is stored whole.
        failing->disarm();
        host.queueAnswer("Do you want to print bill ?", forms::vbNo);
        form.cmdOk_Click();
        EXPECT_EQ(forms::findLoaded("frmINV"), nullptr);
        EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo='FAIL-1'"),
                  "1");
        EXPECT_EQ(brokenDocuments(), 0);
        conn->Execute("delete from losSIQuotationDetail where idInvoiceId > 8");
        conn->Execute("delete from losSpecialOC where ioInvoiceId > 8");
        conn->Execute("delete from losSIQuotationHeader where ihInvoiceId > 8");
    }
}

}  // namespace
}  // namespace siq::testing
