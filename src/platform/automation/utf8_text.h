#pragma once
// Text a person entered (typed or pasted) as it may be stored: UTF-8 only, no control
// characters, and cut by characters, never inside one.
#include <cstddef>
#include <string>
#include <string_view>

namespace siq {

// The text without control characters (C0, DEL, C1) and without bytes that are not part of
// well-formed UTF-8 (stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
std::string storableText(std::string_view text);

// Characters of UTF-8 text (each lead byte counts one).
size_t characterCount(std::string_view utf8);

// The first `count` characters of UTF-8 text, never splitting a character.
std::string firstCharacters(std::string_view utf8, size_t count);

}  // namespace siq
