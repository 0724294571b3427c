// The built program: its summary line and exit status.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include "run_helper.h"

namespace siq::script {
namespace {

using testing::ProcessRun;
using testing::runProgram;

// The script command of the built program.
ProcessRun runSiq(const std::string& arguments) {
    // Output holds standard output and error together, as runProgram joins them.
    return runProgram("script " + arguments);
}

// Failures print as path:line before the summary, and the summary counts checks across all files;
// the good file alone makes two.
TEST(ScriptProgram, ExitStatusFollowsTheFailedCount) {
    testing::TempFolder folder;
    const std::string good = folder.write(
        "good.scn",
        "show\nexpect-shown FrmMaster\nclick FrmMaster.CmdClose\nexpect-closed FrmMaster\n");
    const std::string bad = folder.write("bad.scn", "expect-sql \"select 'a'\" b\n");
    const std::string aborting = folder.write("aborting.scn", "show\n");

    ProcessRun run = runSiq(good);
    EXPECT_EQ(run.output, "2 passed, 0 failed\n");
    EXPECT_EQ(run.status, 0);

    run = runSiq(good + " " + bad);
    EXPECT_EQ(run.output, bad +
                              ":1: expect-sql \"select 'a'\": expected \"b\", found \"a\"\n"
                              "2 passed, 1 failed\n");
    EXPECT_EQ(run.status, 1);

    // An aborted file counts as one failure and the file after it still runs.
    run = runSiq(aborting + " " + good);
    EXPECT_EQ(run.output, aborting +
                              ":1: aborted: the file ended while FrmMaster is shown modally\n"
                              "2 passed, 1 failed\n");
    EXPECT_EQ(run.status, 1);

    // A missing database ends the run with a nonzero status.
    run = runSiq("--db " + folder.path() + "/none.db " + good);
    EXPECT_NE(run.status, 0);
}

}  // namespace
}  // namespace siq::script
