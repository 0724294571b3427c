// The host program as a new user meets it: help, the end of options, databases it refuses,
// the trace of a scenario and a file that checks nothing.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <vector>

#include "run_helper.h"
#include "test_forms.h"

namespace siq::script {
namespace {

namespace fs = std::filesystem;
using testing::ProcessRun;
using testing::runProgram;

// Every form of help prints the usage naming the script command and exits with 0, even with a path
// given before --help.
TEST(SiqProgram, HelpPrintsTheUsageAndSucceeds) {
    testing::TempFolder folder;
    const std::string asked = folder.path() + "/demo";
    const std::vector<std::string> asks = {"--help",
                                           "help",
                                           "-h",
                                           "init-demo --help",
                                           "sql --help",
                                           "script --help",
                                           "generate --help",
                                           "init-demo " + asked + " --help"};
    for (const std::string& words : asks) {
        const ProcessRun run = runProgram(words);
        EXPECT_EQ(run.status, 0) << words;
        EXPECT_NE(run.output.find("usage:"), std::string::npos) << words;
        EXPECT_NE(run.output.find("siq script"), std::string::npos) << words;
    }
    // Neither "--help" nor the path before it was taken as a folder to create.
    EXPECT_FALSE(fs::exists("--help"));
    EXPECT_FALSE(fs::exists(asked));
    // Running with no words at all exits with status 2.
    EXPECT_EQ(runProgram("").status, 2);
}

// A missing file, an empty one and a text file are each refused by sql, generate and script.
TEST(SiqProgram, OnlyInitDemoCreatesDatabases) {
    testing::TempFolder folder;
    const std::string missing = folder.path() + "/mistyped.db";
    const std::string empty = folder.write("empty.db", "");
    const std::string text = folder.write("notes.db", "not a database at all, just some notes\n");
    const std::string scenario = folder.write("a.scn", "expect-sql \"select 1\" 1\n");
    for (const std::string& db : {missing, empty, text}) {
        const std::vector<std::string> commands = {"sql --db " + db + " \"select 1\"",
                                                   "generate --db " + db + " --docs 1",
                                                   "script --db " + db + " " + scenario};
        for (const std::string& command : commands) {
            const ProcessRun run = runProgram(command);
            EXPECT_NE(run.status, 0) << command << run.output;
        }
        // None of the commands created the missing file, and the other two stay under 100 bytes,
        // so none was turned into a database.
        EXPECT_EQ(fs::exists(db), db != missing) << db;
        if (db != missing) {
            EXPECT_LT(fs::file_size(db), 100u);
        }
    }
    // For a missing file the message says there is no database file.
    const ProcessRun run = runProgram("sql --db " + missing + " \"select 1\"");
    EXPECT_NE(run.output.find("No database file"), std::string::npos) << run.output;
}

TEST(SiqProgram, DoubleDashEndsTheOptionsAndInitDemoProtectsItsConf) {
    testing::TempFolder folder;
    const std::string work = folder.path() + "/w";
    ASSERT_EQ(runProgram("init-demo " + work).status, 0);
    struct stat st {};
    ASSERT_EQ(::stat((work + "/siq.conf").c_str(), &st), 0);
    // The conf made by init-demo is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const ProcessRun run =
        runProgram("sql --db " + work + "/shop.db -- \"-- a comment first\nselect 40 + 2 as n\"");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "n\n42\n");
}

TEST(SiqProgram, AReadOnlyDatabaseCanStillBeRead) {
    // Root ignores file permissions, so the read-only setup would not hold.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    testing::TempFolder folder;
    const std::string work = folder.path() + "/ro";
    ASSERT_EQ(runProgram("init-demo " + work).status, 0);
    // Both the file and its folder lose write rights, so nothing can be created beside the
    // database either.
    fs::permissions(work + "/shop.db", fs::perms::owner_read);
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
    const ProcessRun run =
        runProgram("sql --db " + work + "/shop.db \"select count(*) as n from aShops\"");
    // Rights are given back before the checks, so the temporary folder can still be removed.
    fs::permissions(work, fs::perms::owner_all);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "n\n2\n");
}

TEST(SiqScriptTrace, TellsScreensActionsBoxesAndTotals) {
    testing::installTestForms();
    ScriptOptions options;
    // With trace on, each line is echoed under its file name, screens and message boxes are shown
    // in brackets, checks are followed by ok, and totals come per file and overall.
    options.trace = true;
    const auto run = testing::runTexts(
        {"show\nclick FrmMaster.cmdInfo\nexpect-msg-title \"Demo Trading Company\"\n"
         "click FrmMaster.CmdClose\nexpect-closed FrmMaster\n"},
        options);
    EXPECT_EQ(run.status, 0) << run.text;
    for (const char* part :
         {"case1.scn:\n", "  1: show\n    [screen FrmMaster]\n", "  2: click FrmMaster.cmdInfo\n",
          "[box \"Demo Trading Company\": Saved.\\nNumber SQ9]\n",
          "  3: expect-msg-title \"Demo Trading Company\"\n      ok\n",
          "case1.scn: 2 passed, 0 failed\n2 passed, 0 failed\n"})
        EXPECT_NE(run.text.find(part), std::string::npos) << part << "\n" << run.text;
}

TEST(SiqProgram, AFileWithoutChecksSaysItCheckedNothing) {
    testing::TempFolder folder;
    const std::string empty = folder.write("empty.scn", "# nothing yet\n");
    // A file of only comments is reported as having checked nothing and adds nothing to the
    // totals.
    const ProcessRun run = runProgram("script " + empty);
    EXPECT_EQ(run.output,
              empty + ": checked nothing (the file has no checks)\n0 passed, 0 failed\n");
}

}  // namespace
}  // namespace siq::script
