// The disk fills while the editor is open: OK tells the clerk, stores nothing, keeps the
// editor and its values, and the next save (this till's or another's) is served at once. The
// workspace lives on a small private tmpfs; without the rights to mount, the test is skipped.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ado/write_queue.h"
#include "save/save_fixture.h"
#include "support/private_tmpfs.h"

namespace siq::testing {
namespace {

class DiskFullTest : public SaveTest {
  protected:
    void SetUp() override {
        disk_ = std::make_unique<PrivateTmpfs>(48);
        if (!disk_->mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old ? old : "";
        ::setenv("TMPDIR", disk_->path().c_str(), 1);
        SaveTest::SetUp();
    }
    void TearDown() override {
        if (!disk_->mounted()) return;
        SaveTest::TearDown();
        if (oldTmp_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        disk_.reset();
    }

    std::unique_ptr<PrivateTmpfs> disk_;

  private:
    std::string oldTmp_;
};

TEST_F(DiskFullTest, OkOnAFullDiskTellsTheClerkStoresNothingAndHoldsNoOneUp) {
    const std::string database = (folder / "shop.db").string();
    auto& form = openEditor();
    fillDocument(form, "FULL-1");
    disk_->fillUp((folder / "filler").string());

    form.cmdOk_Click();

    EXPECT_NE(lastMessage().find("database or disk is full"), std::string::npos) << lastMessage();
    EXPECT_FALSE(conn->inTransaction());
    // the next till is served at once, not after the line is given up as stalled
    EXPECT_EQ(ado::WriteQueue(database).inLine(), 0u);
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId=1"), "8");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idInvoiceId > 8"), "0");
    EXPECT_EQ(first("select count(*) from losSpecialOC where ioInvoiceId > 8"), "0");
    ASSERT_NE(forms::findLoaded("frmINV"), nullptr);
    EXPECT_EQ(form.txtRefno.Text(), "FULL-1");
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 2);

    // Space again: the same OK stores the document whole.
    std::filesystem::remove(folder / "filler");
    host.queueAnswer("Do you want to print bill ?", forms::vbNo);
    form.cmdOk_Click();
    EXPECT_EQ(forms::findLoaded("frmINV"), nullptr) << lastMessage();
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo='FULL-1'"), "1");
    EXPECT_EQ(brokenDocuments(), 0);
    EXPECT_EQ(ado::WriteQueue(database).inLine(), 0u);
}

}  // namespace
}  // namespace siq::testing
