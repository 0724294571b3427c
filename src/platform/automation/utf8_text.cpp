/*
 * Cleans and measures UTF-8 text. sequenceAt decodes one sequence and accepts it only if the lead
 * byte has a known form, the sequence fits in the text, every later byte is a continuation byte,
 * and the value is neither overlong, a surrogate, nor above U+10FFFF. storableText walks the text
 * with it and drops malformed bytes and control characters. characterCount and firstCharacters do
 * no checks: they treat every byte that is not a continuation byte as a character start, so they
 * count correctly only on well-formed text such as storableText returns.
 */
#include "platform/automation/utf8_text.h"

#include <cstdint>

namespace siq {

namespace {

// Bytes of the form 10xxxxxx; such a byte never starts a character.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at text[at] and its code point; 0 when malformed.
size_t sequenceAt(std::string_view text, size_t at, uint32_t& codePoint) {
    const auto c = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    uint32_t least = 0;
    if (c < 0x80) {
        codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        // Worked example: E2 82 AC gives length 3 and starts from 0x2; each continuation byte adds
        // six bits, giving 0x20AC.
        length = 2, least = 0x80, codePoint = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, least = 0x800, codePoint = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, codePoint = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, so storableText drops its
    // lead byte and then each stray continuation byte one at a time.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next)) return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    // `least` rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it gives 0.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

bool isControl(uint32_t codePoint) {
    // Tab, line feed and carriage return are below 0x20, so storableText removes them as well.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string storableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = 0;
        const size_t length = sequenceAt(text, at, codePoint);
        if (length == 0) {
            ++at;  // a byte that starts no character is dropped alone
            continue;
        }
        if (!isControl(codePoint)) out.append(text.substr(at, length));
        at += length;
    }
    return out;
}

size_t characterCount(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string firstCharacters(std::string_view utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        // The cut falls on the lead byte of character count+1, so every continuation byte of the
        // last kept character stays with it; count 0 gives "".
        if (seen == count) return std::string(utf8.substr(0, i));
        ++seen;
    }
    return std::string(utf8);
}

}  // namespace siq
