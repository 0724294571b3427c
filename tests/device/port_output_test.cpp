/*
 * Exercises device::openPort and the port objects it returns, which write text to a file named by
 * a relative or absolute path, to a named pipe, or to a "cups:" queue handed to lp, along with the
 * port time limit read from siq.conf and the CodePage converter. Each PortOutputTest case gets a
 * fresh folder under the temp directory, keyed by the process id and set as the app folder, so
 * relative port names and siq.conf resolve inside it. The CUPS cases put a shell script named lp
 * first on PATH and restore PATH afterwards. The timeout cases write a short PortTimeLimit before
 * opening pipes or queues.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "platform/device/code_page.h"
#include "platform/device/port_output.h"
#include "platform/device/port_time_limit.h"

namespace fs = std::filesystem;
using namespace siq;

namespace {

// Reads a file's whole content as bytes; binary mode keeps the \r\n pairs that the port tests
// compare exactly.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PortOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time apart;
        // remove_all first clears anything left from an earlier run with the same id.
        folder = fs::temp_directory_path() / ("siq-device-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // This makes the folder the base for relative port names and for siq.conf, which
        // portTimeLimit reads.
        setAppFolder(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

    // Opens the port only to learn its error: returns the AutomationError number, or 0 when
    // openPort succeeds, and discards the returned port at once.
    int32_t errorOf(const std::string& port) {
        try {
            device::openPort(port);
        } catch (const AutomationError& e) {
            return e.number();
        }
        return 0;
    }

    fs::path folder;
};

TEST_F(PortOutputTest, RelativePortIsAFileInTheAppFolderWithItsLetterCase) {
    auto out = device::openPort("Bill.prn");
    out->write("one\r\n");
    out->write("two\r\n");
    out->close();
    out->close();  // closing twice is harmless
    EXPECT_EQ(readAll(folder / "Bill.prn"), "one\r\ntwo\r\n");
    // Only the exact spelling exists: the name is not upper-cased, so on a case-sensitive file
    // system there is no BILL.PRN.
    EXPECT_FALSE(fs::exists(folder / "BILL.PRN"));

    device::openPort((folder / "Bill.prn").string())->write("x");  // absolute, truncated
    // Reopening an existing file replaces its content rather than appending to it, so only the
    // single "x" remains.
    EXPECT_EQ(readAll(folder / "Bill.prn"), "x");
}

TEST_F(PortOutputTest, PortsThatCannotBeOpenedRaiseTheFileErrors) {
    fs::create_directories(folder / "spool");
    // A directory cannot be opened as a port; it gives the access error, not path-not-found.
    EXPECT_EQ(errorOf("spool"), device::kPathFileAccessError);
    EXPECT_EQ(errorOf("nofolder/bill.prn"), device::kPathNotFound);
    // An empty name and a cups: prefix with no queue after it are both bad file names.
    EXPECT_EQ(errorOf(""), device::kBadFileNameOrNumber);
    EXPECT_EQ(errorOf("cups:"), device::kBadFileNameOrNumber);
}

TEST_F(PortOutputTest, CupsPortSendsOneRawJobThroughLp) {
    // A stand-in lp that records its arguments and its input.
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    const fs::path lp = bin / "lp";
    // The script writes each argument followed by | into args and copies its input into job. When
    // LP_EXIT is set, it also prints an lp-style message to stderr and exits with that status.
    std::ofstream(lp) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (folder / "args").string()
                      << "\"\ncat > \"" << (folder / "job").string()
                      << "\"\n[ -n \"$LP_EXIT\" ] && echo \"lp: The printer or class does not "
                         "exist.\" >&2\nexit ${LP_EXIT:-0}\n";
    // owner_all includes execute permission, which the script needs to run when it is found on
    // PATH.
    fs::permissions(lp, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    // Prepending bin makes this lp the first one found; the final 1 lets setenv overwrite the
    // existing PATH.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    auto out = device::openPort("cups:Front Desk");
    out->write("line 1\r\n");
    out->write("\x0c\r\n");
    EXPECT_FALSE(fs::exists(folder / "job"));  // nothing leaves before the close
    out->close();
    // The queue name after cups: reaches lp as a single -d argument with its space kept, and -o
    // raw asks CUPS not to filter the bytes.
    EXPECT_EQ(readAll(folder / "args"), "-d|Front Desk|-o|raw|");
    // Both writes arrive in order as a single job.
    EXPECT_EQ(readAll(folder / "job"), "line 1\r\n\x0c\r\n");

    setenv("LP_EXIT", "1", 1);
    // The cups prefix is recognised whatever its letter case.
    auto failing = device::openPort("CUPS:shop");
    failing->write("x");
    try {
        // lp's exit status can only surface at close, when the job is handed over.
        failing->close();
        ADD_FAILURE() << "a failing lp must raise";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), device::kDeviceIoError);
        EXPECT_NE(e.description().find("'shop'"), std::string::npos);
        // lp's own reason, not only its status
        EXPECT_NE(e.description().find("lp: The printer or class does not exist."),
                  std::string::npos)
            << e.description();
    }
    // Environment changes are process-wide and would carry into later tests, so both are undone
    // here.
    unsetenv("LP_EXIT");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(PortOutputTest, PortTimeLimitComesFromSiqConfWithAFewSecondsByDefault) {
    // With no siq.conf in the fresh folder, the limit is five seconds.
    EXPECT_EQ(device::portTimeLimit(), std::chrono::seconds(5));
    // Each pair holds a PortTimeLimit text and the expected milliseconds. Fractions are honoured
    // (0.25 gives 250), surrounding spaces are ignored, and zero, negative, non-numeric, nan and a
    // very large value all fall back to the 5000 ms default.
    for (const auto& [text, ms] : std::vector<std::pair<std::string, long long>>{{"0.25", 250},
                                                                                 {" 2 ", 2000},
                                                                                 {"0", 5000},
                                                                                 {"-1", 5000},
                                                                                 {"soon", 5000},
                                                                                 {"nan", 5000},
                                                                                 {"1e9", 5000}}) {
        // The temporary ofstream truncates the file and closes it at the end of the statement.
        // Because each iteration expects a different result, portTimeLimit must read the file
        // again on every call.
        std::ofstream(folder / "siq.conf") << "PortTimeLimit=" << text << "\n";
        EXPECT_EQ(device::portTimeLimit().count(), ms) << text;
    }
}

// A port that does not answer (a pipe nobody reads, one that stops reading, an lp that never
// ends) is given up after the limit with a message naming it; a reader that went away is an
// I/O error, never the SIGPIPE that would end the till.
TEST_F(PortOutputTest, PortsThatDoNotAnswerAreGivenUpAfterTheLimit) {
    // A 0.2 second limit keeps the test short, and the message quotes it back as 0.2 seconds.
    std::ofstream(folder / "siq.conf") << "PortTimeLimit=0.2\n";
    const std::string big(1 << 20, 'x');  // more than any pipe holds
    ASSERT_EQ(::mkfifo((folder / "nobody").c_str(), 0600), 0);
    try {
        // Opening a FIFO for writing blocks until a reader appears, so with no reader the open
        // itself has to give up.
        device::openPort("nobody");
        ADD_FAILURE() << "a pipe nobody reads must not open";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), device::kDeviceTimeout);
        EXPECT_NE(e.description().find("nobody' did not answer within 0.2 seconds"),
                  std::string::npos)
            << e.description();
    }

    ASSERT_EQ(::mkfifo((folder / "stalled").c_str(), 0600), 0);
    // A non-blocking read end lets this process hold the FIFO open without ever reading. openPort
    // then succeeds, but the pipe buffer fills up.
    const int reader = ::open((folder / "stalled").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto stalled = device::openPort("stalled");
    try {
        // A megabyte cannot fit in the pipe buffer, so the write stalls until the limit runs out.
        stalled->write(big);
        ADD_FAILURE() << "a pipe that is not read must not take a megabyte";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), device::kDeviceTimeout);
        EXPECT_NE(e.description().find("stalled'"), std::string::npos);
    }
    ::close(reader);  // the reader goes away: an error, and this process lives on
    try {
        // With no reader left, a write to the pipe fails with EPIPE, and the port reports it as an
        // I/O error.
        stalled->write("more");
        ADD_FAILURE() << "a pipe without a reader must not take bytes";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), device::kDeviceIoError);
    }

    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    // This lp replaces itself with a long sleep, so it never exits and never reads its input.
    std::ofstream(bin / "lp") << "#!/bin/sh\nexec sleep 600\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    // Two jobs are tried. The short one fits in lp's unread input, so only the wait for lp to
    // finish can time out. The big one cannot even be fully written.
    for (const std::string& job : {std::string("short"), big}) {
        auto queue = device::openPort("cups:asleep");
        queue->write(job);
        try {
            queue->close();
            ADD_FAILURE() << "an lp that never ends must be given up";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), device::kDeviceTimeout) << e.description();
            EXPECT_NE(e.description().find("'asleep'"), std::string::npos);
        }
    }
    // Only PATH needs restoring here; the FIFOs and the script are removed with the folder in
    // TearDown.
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(CodePageTest, ConvertsToThePrinterCodePageWithQuestionMarks) {
    // An empty page name selects the default page, which the checks below treat as 1252.
    device::CodePage ansi("");
    EXPECT_EQ(ansi.convert("plain"), "plain");
    EXPECT_EQ(ansi.convert("caf\xc3\xa9 \xe2\x82\xac"), "caf\xe9 \x80");  // é and € in 1252
    EXPECT_EQ(ansi.convert("\xe0\xa4\x85x"), "?x");                       // Devanagari A
    EXPECT_EQ(ansi.convert("a\xff"
                           "b"),
              "a?b");                            // no UTF-8
    EXPECT_EQ(ansi.convert("end\xc3"), "end?");  // cut sequence
    // four-byte characters: one '?' each, so the columns stay aligned
    EXPECT_EQ(ansi.convert("a\xf0\x9f\x98\x80"
                           "b"),
              "a?b");                                              // an emoji
    EXPECT_EQ(ansi.convert("\xf0\xa0\x80\x80\xc3\xa9"), "?\xe9");  // a rare CJK character
    // the bill is built by appending each line to what is already there
    std::string bill = "line 1\r\n";
    // appendConverted converts only the new text and adds it after what the string already holds.
    ansi.appendConverted(bill, "caf\xc3\xa9");
    ansi.appendConverted(bill, " ok");
    EXPECT_EQ(bill, "line 1\r\ncaf\xe9 ok");
    // A UTF-8 page passes the bytes through unchanged.
    device::CodePage utf8("UTF-8");
    EXPECT_EQ(utf8.convert("caf\xc3\xa9"), "caf\xc3\xa9");
    // An unknown page name fails in the constructor, not at the first conversion.
    EXPECT_THROW(device::CodePage("NO-SUCH-PAGE"), AutomationError);
}

}  // namespace
