#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "platform/device/code_page.h"
#include "platform/device/port_output.h"

namespace fs = std::filesystem;
using namespace siq;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PortOutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("siq-device-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setAppFolder(folder.string());
    }
    void TearDown() override { fs::remove_all(folder); }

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
    EXPECT_FALSE(fs::exists(folder / "BILL.PRN"));

    device::openPort((folder / "Bill.prn").string())->write("x");  // absolute, truncated
    EXPECT_EQ(readAll(folder / "Bill.prn"), "x");
}

TEST_F(PortOutputTest, PortsThatCannotBeOpenedRaiseTheFileErrors) {
    fs::create_directories(folder / "spool");
    EXPECT_EQ(errorOf("spool"), device::kPathFileAccessError);
    EXPECT_EQ(errorOf("nofolder/bill.prn"), device::kPathNotFound);
    EXPECT_EQ(errorOf(""), device::kBadFileNameOrNumber);
    EXPECT_EQ(errorOf("cups:"), device::kBadFileNameOrNumber);
}

TEST_F(PortOutputTest, CupsPortSendsOneRawJobThroughLp) {
    // A stand-in lp that records its arguments and its input.
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    const fs::path lp = bin / "lp";
    std::ofstream(lp) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (folder / "args").string()
                      << "\"\ncat > \"" << (folder / "job").string() << "\"\nexit ${LP_EXIT:-0}\n";
    fs::permissions(lp, fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    auto out = device::openPort("cups:Front Desk");
    out->write("line 1\r\n");
    out->write("\x0c\r\n");
    EXPECT_FALSE(fs::exists(folder / "job"));  // nothing leaves before the close
    out->close();
    EXPECT_EQ(readAll(folder / "args"), "-d|Front Desk|-o|raw|");
    EXPECT_EQ(readAll(folder / "job"), "line 1\r\n\x0c\r\n");

    setenv("LP_EXIT", "1", 1);
    auto failing = device::openPort("CUPS:shop");
    failing->write("x");
    try {
        failing->close();
        ADD_FAILURE() << "a failing lp must raise";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), device::kDeviceIoError);
        EXPECT_NE(e.description().find("'shop'"), std::string::npos);
    }
    unsetenv("LP_EXIT");
    setenv("PATH", oldPath.c_str(), 1);
}

TEST(CodePageTest, ConvertsToThePrinterCodePageWithQuestionMarks) {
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
    device::CodePage utf8("UTF-8");
    EXPECT_EQ(utf8.convert("caf\xc3\xa9"), "caf\xc3\xa9");
    EXPECT_THROW(device::CodePage("NO-SUCH-PAGE"), AutomationError);
}

}  // namespace
