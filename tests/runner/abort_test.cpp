// The abort rules: the file counts one failed check, stops, and the next file starts clean.
#include <gtest/gtest.h>

#include "platform/forms/form_catalog.h"
#include "run_helper.h"
#include "test_forms.h"

namespace siq::script {
namespace {

using testing::runTexts;

// Each test installs the test screens and restores the register afterwards, so scripts run against
// known forms.
class ScriptAborts : public ::testing::Test {
  protected:
    void SetUp() override { testing::installTestForms(); }
    void TearDown() override { testing::restoreRegister(); }
};

// Given as the second file in every case, it makes 4 checks and closes what it opens. It passes
// only if the aborted file before it left no form loaded and the key label empty.
const char* const kCleanStart =
    "expect-closed FrmMaster\nexpect-closed frmChild\nshow\nexpect-shown FrmMaster\n"
    "expect FrmMaster.lblKey.Caption \"\"\nclick FrmMaster.CmdClose\n";

// Each first file must abort at the given script line, and the failure line must name the
// offending word or form. The cases include unknown commands, controls, properties and forms, a
// bad quote, wrong word counts, unknown buttons and modifiers, a non-numeric key, a second show
// and a bad SQL statement. A file that ends with a form still shown modally is reported at the
// line that showed it, even after a comment and blank lines.
TEST_F(ScriptAborts, EachRuleAbortsAtItsLineAndTheNextFileStartsClean) {
    struct Case {
        const char* scenario;
        const char* prefix;  // the failure line starts so
        const char* mentions;
    };
    const Case cases[] = {
        {"show\nfrobnicate FrmMaster\n", "case1.scn:2: aborted: ", "unknown command 'frobnicate'"},
        {"show\nclick FrmMaster.cmdNothing\n", "case1.scn:2: aborted: ", "cmdNothing"},
        {"show\nclick FrmMaster.cmdOpen\nexpect frmChild.txtNope.Text 1\n",
         "case1.scn:3: aborted: ", "txtNope"},
        {"show\nexpect FrmMaster.txtName.NoSuchProperty 1\n",
         "case1.scn:2: aborted: ", "NoSuchProperty"},
        {"expect-shown frmNowhere\n", "case1.scn:1: aborted: ", "unknown form frmNowhere"},
        {"close frmNowhere\n", "case1.scn:1: aborted: ", "unknown form frmNowhere"},
        {"click FrmMaster.CmdClose\n", "case1.scn:1: aborted: ", "FrmMaster"},
        {"show\nclick FrmMaster.cmdAsk\nexpect-no-msg\n",
         "case1.scn:2: aborted: ", "Delete the line?"},
        {"show\nanswer \"Saved\" OK\nclick FrmMaster.cmdOpen\n",
         "case1.scn:3: aborted: ", "the file ended while frmChild is shown modally"},
        {"show\n# nothing more\n\n",
         "case1.scn:1: aborted: ", "the file ended while FrmMaster is shown modally"},
        {"show\ntype FrmMaster.txtName \"open\n", "case1.scn:2: aborted: ", "unterminated"},
        {"show\nclick FrmMaster.CmdClose twice\n",
         "case1.scn:2: aborted: ", "wrong number of words"},
        {"answer \"Delete\" Maybe\n", "case1.scn:1: aborted: ", "unknown button 'Maybe'"},
        {"show\npick FrmMaster.txtName x\n", "case1.scn:2: aborted: ", "not a combo box or list"},
        {"show\nmenu FrmMaster.txtName\n", "case1.scn:2: aborted: ", "not a menu entry"},
        {"show\nkey FrmMaster.txtName 13 hyper\n", "case1.scn:2: aborted: ", "unknown modifier"},
        {"show\nkey FrmMaster.txtName Enter\n", "case1.scn:2: aborted: ", "not a whole number"},
        {"show\nshow\n", "case1.scn:2: aborted: ", "FrmMaster is shown already"},
        {"show\nexpect FrmMaster.txtName x\n",
         "case1.scn:2: aborted: ", "name a property or a cell"},
        {"sql \"select * from NoSuchTable\"\n", "case1.scn:1: aborted: ", "NoSuchTable"},
        {"prop intShopID \"many\"\n", "case1.scn:1: aborted: ", "prop: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const auto run = runTexts({c.scenario, kCleanStart});
        const auto lines = run.lines();
        ASSERT_EQ(lines.size(), 2u) << run.text;
        EXPECT_TRUE(lines[0].starts_with(c.prefix)) << lines[0];
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
        // The 4 passes come from the clean file and the single failure from the abort; any failure
        // makes the exit status 1.
        EXPECT_EQ(lines[1], "4 passed, 1 failed");
        EXPECT_EQ(run.status, 1);
        // No form is left loaded after the run, even though some cases aborted while screens were
        // up.
        EXPECT_TRUE(forms::loadedForms().empty());
    }
}

// An abort skips the rest of its file, while a failed check or a failed pick does not: case 2 goes
// on to a passing check, and case 3 still runs its close. The count: 1 pass in case 1, 1 pass in
// case 2, plus the abort and two failed checks, gives 2 passed and 3 failed.
TEST_F(ScriptAborts, LinesAfterAnAbortDoNotRunAndCountsAddUpAcrossFiles) {
    const auto run = runTexts({"expect-sql \"select 1\" 1\nbogus\nexpect-sql \"select 1\" 2\n",
                               "expect-sql \"select 2\" 3\nexpect-sql \"select 2\" 2\n",
                               "show\npick FrmMaster.cboShop Nowhere\nclick FrmMaster.CmdClose\n"});
    EXPECT_EQ(run.text,
              "case1.scn:2: aborted: unknown command 'bogus'\n"
              "case2.scn:1: expect-sql \"select 2\": expected \"3\", found \"2\"\n"
              "case3.scn:2: pick FrmMaster.cboShop: expected an entry \"Nowhere\", found none\n"
              "2 passed, 3 failed\n");
    EXPECT_EQ(run.status, 1);
}

// A show and a close are actions, not checks, so the run passes with a count of zero and status 0.
TEST_F(ScriptAborts, AFileWithoutChecksPassesAndAnEmptyRunSaysSo) {
    const auto run = runTexts({"# nothing\n", "show\nclick FrmMaster.CmdClose\n"});
    EXPECT_EQ(run.text, "0 passed, 0 failed\n");
    EXPECT_EQ(run.status, 0);
}

// A path that cannot be read is reported at position 0 as an abort and counted as one failure,
// beside the one check that passed.
TEST_F(ScriptAborts, AFileThatCannotBeReadAborts) {
    ScriptOptions options;
    options.files = {"/nonexistent-siq/none.scn"};
    const auto run = runTexts({"expect-sql \"select 1\" 1\n"}, options);
    EXPECT_EQ(run.text,
              "/nonexistent-siq/none.scn:0: aborted: cannot read the file\n"
              "1 passed, 1 failed\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace siq::script
