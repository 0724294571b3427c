// Every command and check against the test screens, each scenario judged by the runner's own
// count and failure lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/variant.h"
#include "platform/forms/form_catalog.h"
#include "run_helper.h"
#include "test_forms.h"

namespace siq::script {
namespace {

using testing::runTexts;

// The same setup as the abort tests: test screens in, the register restored afterwards.
class ScriptCommands : public ::testing::Test {
  protected:
    void SetUp() override { testing::installTestForms(); }
    void TearDown() override { testing::restoreRegister(); }

    // The scenario must pass every one of its checks.
    static void expectAllPass(const std::string& scenario, int checks) {
        const auto run = runTexts({scenario});
        EXPECT_EQ(run.text, std::to_string(checks) + " passed, 0 failed\n");
        EXPECT_EQ(run.status, 0);
    }
};

// With no prop line, the context caption shows the workspace defaults joined by '/', ending with
// today's date in Variant's text form and the "open" state.
TEST_F(ScriptCommands, TheObjectHoldsTheWorkspaceDefaultsBeforeTheFirstLine) {
    const std::string today = Variant(siq::today()).toString();
    expectAllPass(
        "show\n"
        "expect FrmMaster.lblContext.Caption \"1/1/1/2/5010/Q/Demo Trading Company/" +
            today +
            "/open\"\n"
            "click FrmMaster.CmdClose\n",
        1);
}

// Compared with the defaults, the caption's first field follows INTUSERID (here 5, from =sql) and
// its second follows intShopID. The invoice type, message title and process date follow too. After
// a wrong strProjectKey, show leaves the register closed, which is the second check.
TEST_F(ScriptCommands, PropChangesThePropertiesShowCopies) {
    expectAllPass(
        "prop intShopID 2\nprop INTUSERID =sql \"select 5\"\nprop MsgboxTitle \"Shop\"\n"
        "prop ProcessDate 2026-12-12\nprop strInvoiceType CA\n"
        "show\n"
        "expect FrmMaster.lblContext.Caption \"5/2/1/2/5010/CA/Shop/2026-12-12/open\"\n"
        "click FrmMaster.CmdClose\n"
        "prop strProjectKey \"wrong\"\n"
        "show\n"
        "expect-closed FrmMaster\n",
        2);
}

// Lines after show run while the screens are up: the child opens over the master, takes typed text
// and closes back to it. A second show reopens the master, and close shuts it.
TEST_F(ScriptCommands, ShowRunsTheFollowingLinesWhileTheScreensAreUp) {
    expectAllPass(
        "show\nexpect-shown FrmMaster\nexpect FrmMaster.Caption Register\n"
        "click FrmMaster.cmdOpen\nexpect-shown frmChild\nexpect-shown FrmMaster\n"
        "type frmChild.txtQty \"3\"\nexpect frmChild.txtQty.Text 3\n"
        "click frmChild.cmdOk\nexpect-closed frmChild\n"
        "expect FrmMaster.lblStatus.Caption back\n"
        "click FrmMaster.CmdClose\nexpect-closed FrmMaster\n"
        "show\nexpect-shown FrmMaster\nclose FrmMaster\nexpect-closed FrmMaster\n",
        10);
}

// pick matches "harbour" to the entry Harbour whatever the case, and pick-data selects by item
// data. A list index of -1 empties both ItemData and Text. While chkKeep is ticked, close leaves
// the master shown; unticked, it closes.
TEST_F(ScriptCommands, MouseAndSelectionActionsRaiseTheirEvents) {
    expectAllPass(
        "show\n"
        "row FrmMaster.lvwLines 2\nexpect FrmMaster.lblStatus.Caption Tea\n"
        "dblclick FrmMaster.lvwLines\nexpect FrmMaster.lblStatus.Caption double\n"
        "row FrmMaster.flxGrid 2\nexpect FrmMaster.lblStatus.Caption \"row 2\"\n"
        "rclick FrmMaster.flxGrid\nexpect FrmMaster.lblStatus.Caption right\n"
        "pick FrmMaster.cboShop \"harbour\"\nexpect FrmMaster.lblStatus.Caption \"shop 2\"\n"
        "expect FrmMaster.cboShop.ItemData 2\nexpect FrmMaster.cboShop.Text Harbour\n"
        "pick-data FrmMaster.cboShop =sql \"select 1\"\n"
        "expect FrmMaster.cboShop.ListIndex 0\n"
        "set FrmMaster.cboShop.ListIndex -1\n"
        "expect FrmMaster.cboShop.ListIndex -1\nexpect FrmMaster.cboShop.ItemData \"\"\n"
        "expect FrmMaster.cboShop.Text \"\"\n"
        "menu FrmMaster.mnuRefresh\nexpect FrmMaster.lblStatus.Caption refreshed\n"
        "click FrmMaster.chkKeep\nexpect FrmMaster.chkKeep.Value 1\n"
        "close FrmMaster\nexpect-shown FrmMaster\n"
        "click FrmMaster.chkKeep\nexpect FrmMaster.chkKeep.Value 0\n"
        "close FrmMaster\nexpect-closed FrmMaster\n",
        16);
}

// The modifiers show up as 1, 2 and 4 in the key label, and Enter with ctrl also raises a key
// press of 10. Typing "ab1c" leaves "abc" with 3 changes, so the digit is refused, and set counts
// one more change. Form and control names are matched regardless of case, and cells are addressed
// as [row][column].
TEST_F(ScriptCommands, KeysTypingFocusAndSetRaiseTheirEvents) {
    expectAllPass(
        "show\n"
        "key FrmMaster.txtName 114 shift\nexpect FrmMaster.lblKey.Caption 114/1\n"
        "key FrmMaster.txtName 13 ctrl\nexpect FrmMaster.lblKey.Caption \"13/2 press 10\"\n"
        "key FrmMaster.txtName 38 ALT\nexpect FrmMaster.lblKey.Caption 38/4\n"
        "expect FrmMaster.ActiveControl txtName\n"
        "type FrmMaster.txtName \"ab1c\"\nexpect FrmMaster.txtName.Text abc\n"
        "expect FrmMaster.lblChanges.Caption 3\n"
        "set FrmMaster.txtName.Text \"Ali's\"\nexpect FrmMaster.lblChanges.Caption 4\n"
        "leave FrmMaster.txtName\nexpect FrmMaster.lblStatus.Caption \"lost focus\"\n"
        "focus FrmMaster.TXTNAME\nexpect frmmaster.lblstatus.caption \"got focus\"\n"
        "set FrmMaster.Caption \"Quotations\"\nexpect FrmMaster.Caption Quotations\n"
        "set FrmMaster.flxGrid[2][1] 4.00\nexpect FrmMaster.flxGrid[2][1] 4.00\n"
        "click FrmMaster.CmdClose\n",
        11);
}

// Cells are read as [row][column], with row 0 of the grid holding its "Item" heading. A count can
// be compared with an =sql value.
TEST_F(ScriptCommands, CellAndCountChecks) {
    expectAllPass(
        "show\n"
        "expect FrmMaster.lvwLines[1][0] Rice\nexpect FrmMaster.lvwLines[2][1] 1.000\n"
        "expect FrmMaster.flxGrid[0][0] Item\nexpect FrmMaster.flxGrid[1][1] 18.00\n"
        "expect-count FrmMaster.lvwLines 2\nexpect-count FrmMaster.flxGrid 2\n"
        "expect-count FrmMaster.cboShop =sql \"select count(*) from aShops\"\n"
        "click FrmMaster.CmdClose\n",
        7);
}

// answer matches part of the box text, with a button name in any case, and is used by the next
// box. expect-msg takes the newest unseen box, and \n in a script string is a line break.
TEST_F(ScriptCommands, MessageBoxesAreAnsweredRecordedAndConsumed) {
    expectAllPass(
        "show\n"
        "expect-no-msg\n"
        "answer \"Delete\" No\nclick FrmMaster.cmdAsk\nexpect FrmMaster.lblStatus.Caption No\n"
        "answer \"the line\" yes\nclick FrmMaster.cmdAsk\nexpect FrmMaster.lblStatus.Caption Yes\n"
        "expect-msg \"Delete the line?\"\n"
        "click FrmMaster.cmdInfo\n"
        "expect-msg \"Saved.\\nNumber SQ9\"\nexpect-msg-title \"Demo Trading Company\"\n"
        "expect-no-msg\n"
        "click FrmMaster.CmdClose\n",
        7);
    // A second expect-msg needs a new box; expect-no-msg sees the boxes since the last check.
    const auto run =
        runTexts({"show\nclick FrmMaster.cmdInfo\nexpect-msg \"Saved.\\nNumber SQ9\"\n"
                  "expect-msg \"Saved.\\nNumber SQ9\"\n"
                  "click FrmMaster.cmdInfo\nclick FrmMaster.cmdInfo\nexpect-no-msg\n"
                  "expect-msg-title Other\n"
                  "click FrmMaster.CmdClose\n"});
    EXPECT_EQ(run.text,
              "case1.scn:4: expect-msg: expected \"Saved.\nNumber SQ9\", found no new "
              "message box\ncase1.scn:7: expect-no-msg: expected no message box, found "
              "\"Saved.\nNumber SQ9\" and 1 more\ncase1.scn:8: expect-msg-title: "
              "expected \"Other\", found \"Demo Trading Company\"\n1 passed, 3 failed\n");
    EXPECT_EQ(run.status, 1);
}

// expect-log matches part of an entry regardless of case. expect-sql writes EMPTY for no row and
// NULL for a null, and it takes =sql on either side. expect-file counts lines from 1, so its line
// can also come from =sql. setting and sql lines are not checks, which leaves 10 checks.
TEST_F(ScriptCommands, DatabaseSettingsFileAndLogChecks) {
    expectAllPass(
        "sql \"insert into sysErrorLog (elRoutine, elDescription) values ('cmdOk_Click', "
        "'Division by zero')\"\n"
        "expect-log \"cmdok_click\"\nexpect-log \"by zero\"\n"
        "sql \"update aCompanyMaster set Address3 = 'Corner' + ' Shop' where CompanyID = 1\"\n"
        "expect-sql \"select Address3 from aCompanyMaster where CompanyID = 1\" \"Corner Shop\"\n"
        "expect-sql \"select Address3 from aCompanyMaster where CompanyID = 99\" EMPTY\n"
        "expect-sql \"select null\" NULL\n"
        "expect-sql =sql \"select 'select 7'\" =sql \"select 3 + 4\"\n"
        "setting NeedDiscount 0\nsetting NewKey \"two words\"\nsetting getsalesperson\n"
        "expect-file \"ShopSetting.txt\" 8 \"NeedDiscount :=0\"\n"
        "expect-sql \"select 1\" 1\n"
        "show\nclick FrmMaster.cmdWrite\nclick FrmMaster.CmdClose\n"
        "expect-file bill.txt 1 \"Demo Trading\"\nexpect-file bill.txt =sql \"select 2\" \"Rice  "
        "2.000\"\n",
        10);
    // The failures show what is reported instead of a line: "no such file" for a missing file, the
    // line count for a line past the end, and "an empty log" when nothing was logged. A setting
    // line counts neither way, so the run is 0 passed and 5 failed.
    const auto run =
        runTexts({"setting NeedDiscount\nexpect-file ShopSetting.txt 8 x\n"
                  "expect-file none.txt 1 x\nexpect-file ShopSetting.txt 900 x\n"
                  "expect-log \"nothing like it\"\n"
                  "expect-sql \"select 1\" 2\n"});
    EXPECT_EQ(run.text,
              "case1.scn:2: expect-file \"ShopSetting.txt\" line 8: expected \"x\", found "
              "\"getsalesperson :=0\"\n"
              "case1.scn:3: expect-file \"none.txt\" line 1: expected \"x\", found no such file\n"
              "case1.scn:4: expect-file \"ShopSetting.txt\" line 900: expected \"x\", found a "
              "file of 37 lines\n"
              "case1.scn:5: expect-log: expected an entry with \"nothing like it\", found an "
              "empty log\n"
              "case1.scn:6: expect-sql \"select 1\": expected \"2\", found \"1\"\n"
              "0 passed, 5 failed\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace siq::script
