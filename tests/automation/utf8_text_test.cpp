// Entered text as it may be stored: malformed UTF-8 and control characters taken out, and a
// cut that never falls inside a character.
#include "platform/automation/utf8_text.h"

#include <gtest/gtest.h>

namespace siq {
namespace {

// Only the control byte is removed: ESC goes but its "[0m" stays, and tab, CR, LF, DEL and NUL go
// too. A malformed sequence (overlong, surrogate, above U+10FFFF, cut short) is dropped whole,
// with no replacement character.
TEST(Utf8Text, StorableTextKeepsWellFormedCharactersOnly) {
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"plain", "Customer changed mind", "Customer changed mind"},
        {"accents and emoji", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"tab, line breaks, escape, delete", "a\tb\r\nc\x1B[0m\x7F", "abc[0m"},
        {"a NUL inside", std::string("a\0b", 3), "ab"},
        {"C1 control", "a\xC2\x85z", "az"},
        {"stray continuation byte", "a\x80z", "az"},
        {"lone lead byte at the end", "end\xC3", "end"},
        {"half an emoji", "x\xF0\x9F\x98", "x"},
        {"overlong slash", "\xC0\xAF/", "/"},
        {"surrogate", "\xED\xA0\x80ok", "ok"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80ok", "ok"},
        {"invalid byte", "\xFF\xFEok", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(storableText(c.in), c.out) << c.name;
}

// Each emoji here is four bytes, so 62 characters cut at 248 bytes. A count above the 100
// characters present returns the text unchanged.
TEST(Utf8Text, CutsAndCountsByCharacters) {
    std::string emoji;
    for (int i = 0; i < 100; ++i) emoji += "\xF0\x9F\x98\x80";
    EXPECT_EQ(characterCount(emoji), 100u);
    EXPECT_EQ(firstCharacters(emoji, 62), emoji.substr(0, 62 * 4));
    EXPECT_EQ(firstCharacters(emoji, 250), emoji);
    // é takes two bytes, so three characters span all four bytes, and a cut at two never splits
    // it.
    EXPECT_EQ(firstCharacters("ab\xC3\xA9", 3), "ab\xC3\xA9");
    EXPECT_EQ(firstCharacters("ab\xC3\xA9", 2), "ab");
    EXPECT_EQ(firstCharacters("", 5), "");
}

}  // namespace
}  // namespace siq
