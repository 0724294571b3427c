#include "suite/numeric_key.h"

#include <algorithm>
#include <string>

namespace siq::suite {

bool numericKeyAllowed(std::string_view text, int selStart, int selLength, int keyAscii, int length,
                       int decimals) {
    if (keyAscii == 8 || keyAscii == 13) return true;
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != '.') return false;
    if (keyAscii == '.' && decimals <= 0) return false;

    const int size = static_cast<int>(text.size());
    const int start = std::clamp(selStart, 0, size);
    const int count = std::clamp(selLength, 0, size - start);
    std::string result(text.substr(0, static_cast<size_t>(start)));
    result += static_cast<char>(keyAscii);
    result += text.substr(static_cast<size_t>(start + count));

    const size_t point = result.find('.');
    if (point != std::string::npos && result.find('.', point + 1) != std::string::npos)
        return false;
    if (!std::all_of(result.begin(), result.end(),
                     [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return false;
    const size_t before = point == std::string::npos ? result.size() : point;
    const size_t after = point == std::string::npos ? 0 : result.size() - point - 1;
    if (length > 0 && before > static_cast<size_t>(length)) return false;
    return after <= static_cast<size_t>(std::max(decimals, 0));
}

bool numericTextAllowed(std::string_view text, int length, int decimals) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::string built;
    for (char c : text) {
        if (c == '\b' || c == '\r') return false;  // keys, not characters of a number
        if (!numericKeyAllowed(built, static_cast<int>(built.size()), 0,
                               static_cast<unsigned char>(c), length, decimals))
            return false;
        built += c;
    }
    return true;
}

}  // namespace siq::suite
