/*
 * Checks the script command's options: parseScriptArgs turning words into ScriptOptions and
 * refusing bad ones, and runScripts honouring keepDir, database and statementLimitSeconds. The run
 * tests go through testing::runTexts, which writes each text to caseN.scn in a temporary folder
 * and runs them in-process, so reports name case1.scn and so on. Tests that install the test forms
 * or shorten the statement limit put that state back at their end, since later tests in the same
 * process would see it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "demo/demo_database.h"
#include "platform/ado/statement_limit.h"
#include "run_helper.h"
#include "test_forms.h"

namespace siq::script {
namespace {

namespace fs = std::filesystem;

TEST(ScriptOptionsTest, ReadsKeepDbAndFiles) {
    // Options and files may be mixed; files keep their order and each option takes the word after
    // it. Without --host the host is headless.
    const auto o = parseScriptArgs({"a.scn", "--keep", "/tmp/k", "b.scn", "--db", "x.db"});
    EXPECT_EQ(o.files, (std::vector<std::string>{"a.scn", "b.scn"}));
    EXPECT_EQ(o.keepDir, "/tmp/k");
    EXPECT_EQ(o.database, "x.db");
    EXPECT_EQ(o.host, "headless");
    const auto desktop = parseScriptArgs({"--host", "desktop", "--pictures", "p", "a.scn"});
    EXPECT_EQ(desktop.host, "desktop");
    EXPECT_EQ(desktop.pictures, "p");
    // existing stays false unless asked for, and --existing is accepted when --db is given as a
    // postgresql URL.
    EXPECT_FALSE(o.existing);
    EXPECT_TRUE(parseScriptArgs({"--db", "postgresql://u@h/shop", "--existing", "a.scn"}).existing);
    // Each of these is refused: no files, a file-less --keep, an option missing its value, an
    // unknown option, an unknown host, --pictures without the desktop host, and --existing without
    // a database URL.
    for (const auto& bad : std::vector<std::vector<std::string>>{{},
                                                                 {"--keep", "d"},
                                                                 {"a.scn", "--db"},
                                                                 {"--verbose", "a.scn"},
                                                                 {"--host", "tty", "a.scn"},
                                                                 {"--pictures", "p", "a.scn"},
                                                                 {"--existing", "a.scn"}}) {
        EXPECT_THROW(parseScriptArgs(bad), std::invalid_argument);
    }
    // Parsing takes a database path that does not exist; the refusal only comes when runScripts
    // starts.
    EXPECT_THROW(runScripts(parseScriptArgs({"a.scn", "--db", "/nonexistent-siq/x.db"}), std::cout),
                 std::invalid_argument);
}

TEST(ScriptOptionsTest, KeepLeavesTheWorkspacesBehind) {
    testing::TempFolder folder;
    ScriptOptions one;
    one.keepDir = folder.path() + "/one";
    // A single file keeps its workspace directly in keepDir, with shop.db and ShopSetting.txt side
    // by side.
    auto run = testing::runTexts({"setting NeedDiscount 0\n"}, one);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_TRUE(fs::exists(one.keepDir + "/shop.db"));
    EXPECT_TRUE(fs::exists(one.keepDir + "/ShopSetting.txt"));

    ScriptOptions two;
    two.keepDir = folder.path() + "/two";
    // With two files, each workspace goes to its own caseN subfolder.
    run = testing::runTexts({"expect-sql \"select 1\" 1\n", "expect-sql \"select 1\" 1\n"}, two);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_TRUE(fs::exists(two.keepDir + "/case1/shop.db"));
    EXPECT_TRUE(fs::exists(two.keepDir + "/case2/shop.db"));

    // A folder that holds a workspace already is not overwritten.
    run = testing::runTexts({"expect-sql \"select 1\" 1\n"}, one);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.text.find("case1.scn:0: aborted: "), std::string::npos) << run.text;
}

TEST(ScriptOptionsTest, DbRunsEveryFileAgainstTheGivenDatabase) {
    testing::installTestForms();
    testing::TempFolder folder;
    ScriptOptions options;
    options.database = folder.path() + "/given.db";
    // The database is made beforehand, so the update from the first file is seen by the second,
    // and cmdInfo's box title, taken from the caller context, shows it too.
    demo::createDatabase(options.database, true);
    const auto run = testing::runTexts(
        {"sql \"update aCompanyMaster set Name = 'Given' where CompanyID = 1\"\n",
         "expect-sql \"select Name from aCompanyMaster where CompanyID = 1\" Given\n"
         "show\nclick FrmMaster.cmdInfo\nexpect-msg-title Given\nclick FrmMaster.CmdClose\n"},
        options);
    EXPECT_EQ(run.text, "2 passed, 0 failed\n");
    // installTestForms replaced FrmMaster in the form factory; this puts the component's own back.
    testing::restoreRegister();
}

// A statement that never ends is stopped at the limit, named, and fails the file.
TEST(ScriptOptionsTest, StatementLimitStopsAStatementThatRunsOn) {
    // The default is 60 seconds; the value must be a positive whole number with no unit.
    EXPECT_EQ(parseScriptArgs({"a.scn"}).statementLimitSeconds, 60);
    EXPECT_EQ(parseScriptArgs({"--statement-limit", "5", "a.scn"}).statementLimitSeconds, 5);
    for (const auto& bad :
         std::vector<std::vector<std::string>>{{"a.scn", "--statement-limit"},
                                               {"--statement-limit", "0", "a.scn"},
                                               {"--statement-limit", "5s", "a.scn"}}) {
        EXPECT_THROW(parseScriptArgs(bad), std::invalid_argument);
    }
    ScriptOptions options;
    options.statementLimitSeconds = 1;
    // The recursive query never ends, so only the one-second limit stops it.
    const auto run = testing::runTexts(
        {"expect-sql \"with recursive r(n) as (select 1 union all select n + 1 from r) "
         "select count(*) from r\" 1\n"},
        options);
    // The message gives the limit and the start of the statement that was stopped.
    EXPECT_NE(run.text.find("The statement ran longer than 1 s and was stopped [in: with "
                            "recursive r(n)"),
              std::string::npos)
        << run.text;
    EXPECT_NE(run.text.find("case1.scn:0: The statement ran longer than 1 s"), std::string::npos)
        << run.text;
    EXPECT_EQ(run.status, 1);
    // The limit is held by ado for the whole process, so it is set back to zero here for the tests
    // that follow.
    ado::setStatementTimeLimit(std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace siq::script
