/*
 * Checks writeSetting on a ShopSetting.txt made of "key :=value" lines. Each case writes the text
 * before, applies one key and value, and compares the whole file after.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "run_helper.h"
#include "script_workspace.h"

namespace siq::script {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ScriptSettings, ReplacesAddsAndRemovesKeyLines) {
    struct Case {
        const char* before;
        const char* key;
        std::optional<std::string> value;
        const char* after;
    };
    // Keys match regardless of case and the line takes the given spelling; a later duplicate is
    // dropped; nullopt removes every match; a missing key is appended, with a newline added after
    // a last line that lacked one; CRLF files keep CRLF; and a key that is only a prefix does not
    // match.
    const Case cases[] = {
        {"a :=1\nNeedDiscount :=1\nb :=2\n", "needdiscount", "0",
         "a :=1\nneeddiscount :=0\nb :=2\n"},
        {"a :=1\n", "port", "LPT1", "a :=1\nport :=LPT1\n"},
        {"a :=1", "b", "2", "a :=1\nb :=2\n"},
        {"a :=1\r\nb :=2\r\n", "b", "3", "a :=1\r\nb :=3\r\n"},
        {"x :=1\na :=2\nX :=3\n", "x", "9", "x :=9\na :=2\n"},
        {"x :=1\na :=2\nX :=3\n", "X", std::nullopt, "a :=2\n"},
        {"xy :=1\n", "x", std::nullopt, "xy :=1\n"},
        {"", "k", "v w", "k :=v w\n"},
    };
    testing::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string path = folder.write("ShopSetting.txt", c.before);
        writeSetting(path, c.key, c.value);
        EXPECT_EQ(readAll(path), c.after);
    }
}

}  // namespace
}  // namespace siq::script
