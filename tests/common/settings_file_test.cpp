/*
 * Checks readSettingLine and fnReadSetting against small files written to a scratch folder. A
 * setting line is a key, one more character, then := and the value. The key matches in any letter
 * case and the first matching line wins. Reading stops at the key's line, so lines after it are
 * never checked. A missing file, a malformed earlier line and a missing key each fail in their own
 * way.
 */
#include "common/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/caller_context.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/headless_host.h"
#include "test_files.h"

namespace siq {
namespace {

using siq::testing::ScratchFolder;

TEST(ReadSettingLine, FirstMatchingLineInAnyLetterCase) {
    ScratchFolder dir;
    const std::string path = dir.write(
        "ShopSetting.txt",
        "port :=COM1\r\nPAGEWIDTH :=40\r\nport :=LPT2\r\nSeperator := a:=b \r\nlast :=end");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"port", "COM1"},
                 {"PORT", "COM1"},
                 {"PageWidth", "40"},
                 {"seperator", " a:=b "},
                 {"last", "end"}};
    for (const auto& c : cases) {
        const SettingLookup found = readSettingLine(c.key, path);
        EXPECT_TRUE(found.found) << c.key;
        EXPECT_EQ(found.value, c.value) << c.key;
    }
}

TEST(ReadSettingLine, AByteOrderMarkDoesNotHideTheFirstSetting) {
    ScratchFolder dir;
    const std::string path = dir.write("ShopSetting.txt", "\xEF\xBB\xBFport :=COM1\r\nlast :=end");
    EXPECT_EQ(readSettingLine("port", path).value, "COM1");
    EXPECT_TRUE(readSettingLine("port", path).found);
}

TEST(ReadSettingLine, KeyIsTheTextBeforeTheCharacterPrecedingTheAssignment) {
    ScratchFolder dir;
    // With no space, the character before := is the t, so the key is por and port is not found.
    const std::string path = dir.write("s.txt", "port:=COM1\nqty :=\n");
    EXPECT_FALSE(readSettingLine("port", path).found);
    EXPECT_EQ(readSettingLine("POR", path).value, "COM1");
    const SettingLookup empty = readSettingLine("qty", path);
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.value, "");
}

TEST(ReadSettingLine, MissingKeyAndNotFoundValue) {
    ScratchFolder dir;
    // NotFound as the whole value reads as empty, in any letter case, but with a trailing space it
    // is kept as ordinary text.
    const std::string path = dir.write("s.txt", "printadd1 :=NotFound\nprintadd2 :=notfound \n");
    const SettingLookup notFound = readSettingLine("printadd1", path);
    EXPECT_TRUE(notFound.found);
    EXPECT_EQ(notFound.value, "");
    EXPECT_EQ(readSettingLine("printadd2", path).value, "notfound ");  // not the same text
    EXPECT_FALSE(readSettingLine("cashdrawer", path).found);
    EXPECT_FALSE(readSettingLine("x", dir.write("empty.txt", "")).found);
}

TEST(ReadSettingLine, MalformedLineBeforeTheKeyFailsNamingFileAndLine) {
    ScratchFolder dir;
    const struct {
        const char* content;
        const char* line;
    } cases[] = {{"port :=COM1\n\nqty :=5\n", "Line 2 "},
                 {"port :=COM1\r\n# comment\r\nqty :=5\r\n", "Line 2 "},
                 {"port :=COM1\n:=x\nqty :=5\n", "Line 2 "}};
    for (const auto& c : cases) {
        const std::string path = dir.write("bad.txt", c.content);
        EXPECT_EQ(readSettingLine("port", path).value, "COM1");  // lines after it are not read
        try {
            readSettingLine("qty", path);
            ADD_FAILURE() << "no error for " << c.content;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
            EXPECT_NE(e.description().find(c.line), std::string::npos) << e.description();
            EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
        }
    }
}

// The file is read once and kept while unchanged; a change must show at the next read even
// when the text keeps its size and the file time has not ticked on.
TEST(ReadSettingLine, AChangedFileIsReadAgain) {
    ScratchFolder dir;
    const std::string path = dir.write("s.txt", "printtoscreen :=1\n");
    EXPECT_EQ(readSettingLine("printtoscreen", path).value, "1");
    // The rewrite has the same size and follows at once, yet the next read must still show 0.
    dir.write("s.txt", "printtoscreen :=0\n");
    EXPECT_EQ(readSettingLine("printtoscreen", path).value, "0");

    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // settled: kept from here on
    EXPECT_EQ(readSettingLine("printtoscreen", path).value, "0");
    // After the pause, a same-size rewrite must show as well.
    dir.write("s.txt", "printtoscreen :=1\n");
    EXPECT_EQ(readSettingLine("printtoscreen", path).value, "1");
}

TEST(ReadSettingLine, MissingFileIsFileNotFound) {
    ScratchFolder dir;
    const std::string path = dir.path("ShopSetting.txt");
    try {
        readSettingLine("port", path);
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
        EXPECT_EQ(e.description(), "File not found: " + path);
    }
}

TEST(FnReadSetting, MissingKeyShowsOneCriticalBoxAndGivesEmpty) {
    ScratchFolder dir;
    const std::string path = dir.write("ShopSetting.txt", "port :=COM1\nprintadd1 :=NOTFOUND\n");
    forms::HeadlessHost host;
    // For the life of the scope, message boxes go to the headless host, which records them instead
    // of showing them.
    forms::HostScope scope(host);
    callerContext().MsgboxTitle = "Special Invoice";

    EXPECT_EQ(fnReadSetting("Port", path), "COM1");
    // A NOTFOUND value gives empty text without a box; only a key with no line at all shows one.
    EXPECT_EQ(fnReadSetting("printadd1", path), "");
    EXPECT_TRUE(host.boxes().empty());

    EXPECT_EQ(fnReadSetting("CashDrawer", path), "");
    ASSERT_EQ(host.boxes().size(), 1u);
    const forms::MsgBoxRecord& box = host.boxes()[0];
    EXPECT_EQ(box.text, "'CashDrawer' invalid parameter in Settings.ini file");
    EXPECT_EQ(box.title, "Special Invoice");
    EXPECT_EQ(box.icon, forms::vbCritical);
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
    // callerContext is shared, so the title is cleared for the tests that follow.
    callerContext() = {};
}

}  // namespace
}  // namespace siq
