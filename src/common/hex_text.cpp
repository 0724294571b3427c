/*
 * Writes each byte as two lowercase hex digits, high half first: the bytes 0x0a and 0xff give
 * "0aff".
 */
#include "common/hex_text.h"

namespace siq {

std::string hexText(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(bytes.size() * 2, '\0');
    char* to = out.data();
    for (unsigned char c : bytes) {
        *to++ = kDigits[c >> 4];
        *to++ = kDigits[c & 0x0f];
    }
    return out;
}

}  // namespace siq
