// The disk under the database goes away while the editor is open (a network share dropped, a
// USB disk pulled out) and comes back: OK tells the clerk in plain words, stores nothing and
// keeps the editor's values; the file handles of the old connection stay broken, so the next
// OK saves only because the file is opened again.
#include <string>

#include "save/save_fixture.h"
#include "support/failing_disk.h"

namespace siq::testing {
namespace {

const std::string kLost =
    "The connection to the database was lost. Nothing was saved; press OK again when the server "
    "is back.";

class LostDiskTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        FailingDisk::install();
        conn->Close();  // opened again through the failing disk
        conn->Open("sqlite:" + (folder / "shop.db").string());
    }
    void TearDown() override {
        FailingDisk::bringBack();
        SaveTest::TearDown();
    }
};

TEST_F(LostDiskTest, OkWhileTheDiskIsGoneSavesNothingAndTheNextOkSavesOnceItIsBack) {
    auto& form = openEditor();
    fillDocument(form, "LOST-1");

    FailingDisk::lose();
    form.cmdOk_Click();
    EXPECT_NE(lastMessage().find(kLost), std::string::npos) << lastMessage();
    EXPECT_FALSE(conn->inTransaction());
    ASSERT_NE(forms::findLoaded("frmINV"), nullptr);
    EXPECT_EQ(form.txtRefno.Text(), "LOST-1");
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 2);

    // still gone: the same plain message, and no transaction is left behind
    form.cmdOk_Click();
    EXPECT_NE(lastMessage().find(kLost), std::string::npos) << lastMessage();
    EXPECT_FALSE(conn->inTransaction());

    FailingDisk::bringBack();
    host.queueAnswer("Do you want to print bill ?", forms::vbNo);
    form.cmdOk_Click();
    EXPECT_EQ(forms::findLoaded("frmINV"), nullptr) << lastMessage();
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo='LOST-1'"), "1");
    EXPECT_EQ(brokenDocuments(), 0);
}

}  // namespace
}  // namespace siq::testing
