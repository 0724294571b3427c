/*
 * Reads numbers out of text the way val() does: a hand scan finds the numeric prefix, then one
 * decimal conversion turns it into a double. The Variant, whole-number and switch readers build on
 * that, and the case and blank helpers serve settings comparison.
 */
#include "common/number_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/automation/error.h"

namespace siq {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLeadingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The double nearest to a decimal text as val() has cut it out; strtod's answer where
// from_chars declines (out of range) so overflow and underflow stay as before.
double readDecimal(std::string_view number) {
    std::string_view digits = number;
    // from_chars rejects a leading plus, so it is dropped here; a minus stays because from_chars
    // accepts it.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    if (error == std::errc() && end == digits.data() + digits.size()) return result;
    // The fallback gets the text with its plus, which strtod accepts.
    return std::strtod(std::string(number).c_str(), nullptr);
}

}  // namespace

double val(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isLeadingBlank(text[i])) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    // No digit before or after the point, so "-", "." and "abc" give 0 without any conversion.
    if (digits == 0) return 0;
    size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t expStart = j;
        while (j < text.size() && isDigit(text[j])) ++j;
        // The exponent counts only when a digit follows it, so "1e" and "1e+" read as 1.
        if (j > expStart) end = j;
    }
    const double result = readDecimal(text.substr(start, end - start));
    if (!std::isfinite(result)) throw AutomationError(err::Overflow, "", "Overflow");
    return result == 0 ? 0.0 : result;  // no negative zero from "-0"
}

double numberOf(const Variant& value) {
    if (value.isEmpty() || value.isNull()) return 0;
    // True counts as 1, not -1.
    if (value.type() == VarType::Bool) return value.toBool() ? 1 : 0;
    if (const std::string* s = value.asString()) return val(*s);
    return value.toDouble();
}

int64_t wholeNumber(const Variant& value) {
    return value.toInt();
}

int64_t wholeNumber(std::string_view text) {
    return Variant(text).toInt();
}

bool isNumericText(std::string_view text) {
    double ignored;
    return parseNumber(text, ignored);
}

double numericSwitch(std::string_view settingValue) {
    return val(trimBlanks(upperAscii(settingValue)));
}

std::string upperAscii(std::string_view text) {
    std::string out(text);
    // Each char is passed through unsigned char so bytes above 0x7f never reach toupper as
    // negative values.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return text.substr(b, e - b);
}

}  // namespace siq
