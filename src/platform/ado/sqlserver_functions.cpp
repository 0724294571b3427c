/*
 * Implements SQL Server's string, conversion, date and addition behaviour as SQLite scalar
 * functions and registers them on a connection. Most functions answer NULL for a NULL argument and
 * report SQL Server's own error texts through sqlite3_result_error. Lengths and offsets are
 * counted in UTF-8 characters by charCount and byteOffset, which len, left, right, substring and
 * varchar share. Numbers are read through numberOf and rounded through roundHalfAway. SQLite
 * cannot prepare a statement that names one of these functions until registerSqlServerFunctions
 * has run on that connection.
 */
#include "platform/ado/sqlserver_functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/automation/clock.h"
#include "platform/automation/variant.h"

namespace siq::ado {

namespace {

// Calls sqlite3_value_bytes after sqlite3_value_text so the length is the UTF-8 byte count. A NULL
// value yields an empty view.
std::string_view textOf(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}
bool isNumber(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so views into argument values or stack buffers can
// be passed.
void resultText(sqlite3_context* ctx, std::string_view s) {
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Characters of UTF-8 text and the byte offset of a character.
size_t charCount(std::string_view s) {
    size_t n = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx), so "né" (3 bytes) gives 2.
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}
// Each step moves past one lead byte and its continuation bytes. Asking for more characters than
// the text holds gives its size. For example, "né!" with 2 gives 3.
size_t byteOffset(std::string_view s, size_t chars) {
    size_t i = 0;
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

// The message quotes the raw argument, including any blanks around it.
void conversionFailed(sqlite3_context* ctx, std::string_view text, const char* type) {
    const std::string msg = "Conversion failed when converting the varchar value '" +
                            std::string(text) + "' to data type " + type + ".";
    sqlite3_result_error(ctx, msg.c_str(), -1);
}

// len(): characters without the trailing blanks.
void lenFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    std::string_view s = textOf(a[0]);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(charCount(s)));
}

void sideFn(sqlite3_context* ctx, sqlite3_value** a, bool right) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    // For example, right("hello", 2) gives count 5 and take 2, and starts at character 3, giving
    // "lo". left("abc", 10) is capped at "abc".
    const sqlite3_int64 n = sqlite3_value_int64(a[1]);
    // A negative length is an error; zero gives empty text.
    if (n < 0) {
        const std::string msg = std::string("Invalid length parameter passed to the ") +
                                (right ? "right" : "left") + " function.";
        return sqlite3_result_error(ctx, msg.c_str(), -1);
    }
    const std::string_view s = textOf(a[0]);
    const size_t count = charCount(s);
    const size_t take = static_cast<size_t>(n) < count ? static_cast<size_t>(n) : count;
    if (right)
        resultText(ctx, s.substr(byteOffset(s, count - take)));
    else
        resultText(ctx, s.substr(0, byteOffset(s, take)));
}
void rightFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    sideFn(ctx, a, true);
}
void leftFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    sideFn(ctx, a, false);
}

// Positions are 1-based characters. A start before 1 still uses up length, so substring("abcdef",
// -1, 4) covers positions -1 to 2 and gives "ab".
void substringFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1]) || isNull(a[2])) return sqlite3_result_null(ctx);
    const sqlite3_int64 start = sqlite3_value_int64(a[1]), len = sqlite3_value_int64(a[2]);
    if (len < 0)
        return sqlite3_result_error(
            ctx, "Invalid length parameter passed to the substring function.", -1);
    const std::string_view s = textOf(a[0]);
    const sqlite3_int64 first = start < 1 ? 1 : start;
    sqlite3_int64 last;  // inclusive, 1-based; a start and length past the largest run to its end
    if (__builtin_add_overflow(start, len - 1, &last)) last = INT64_MAX;
    // A zero length, or a range ending before position 1 (start 0, length 1), gives empty text.
    if (last < first) return resultText(ctx, "");
    const size_t b = byteOffset(s, static_cast<size_t>(first - 1));
    const size_t e = byteOffset(s, static_cast<size_t>(last));
    // A start past the end makes both offsets the text's size, which gives empty text.
    resultText(ctx, b < e ? s.substr(b, e - b) : std::string_view());
}

// Strips any whitespace at both ends, unlike len, which strips only trailing spaces.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// isnumeric(): what SQL Server accepts as some numeric type (currency sign, thousands
// commas, a lone sign or point included).
bool looksNumeric(std::string_view s) {
    s = trimBlanks(s);
    if (s.empty()) return false;
    size_t i = 0;
    // A currency sign may come before or after the sign, so "$-5" and "-$5" both pass. A lone "-"
    // passes as well.
    if (s[i] == '$') ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && s[i] == '$') ++i;
    size_t digits = 0;
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == ','))
        digits += s[i++] != ',';
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // An exponent is read only after at least one digit and must have digits of its own. So "1e5"
    // and "2d3" pass, while "e5" and "1e" fail.
    if (i < s.size() && digits > 0 && std::strchr("eEdD", s[i])) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

void isnumericFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    // NULL gives 0 rather than NULL.
    if (isNull(a[0])) return sqlite3_result_int(ctx, 0);
    if (isNumber(a[0])) return sqlite3_result_int(ctx, 1);
    sqlite3_result_int(ctx, looksNumeric(textOf(a[0])) ? 1 : 0);
}

// convert(int, x): whole numbers only from text, truncation from numbers.
void intFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (t == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(a[0]));
    if (t == SQLITE_FLOAT) {
        const double d = std::trunc(sqlite3_value_double(a[0]));
        // A truncated double beyond about ±9.2e18 does not fit a 64-bit integer.
        if (std::fabs(d) > 9.2e18)
            return sqlite3_result_error(
                ctx, "Arithmetic overflow error converting expression to data type int.", -1);
        return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    }
    const std::string_view raw = textOf(a[0]);
    const std::string_view s = trimBlanks(raw);
    // Empty or blank text gives 0 rather than an error.
    if (s.empty()) return sqlite3_result_int(ctx, 0);
    size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // A sign with no digits after it fails to convert.
    if (i == s.size()) return conversionFailed(ctx, raw, "int");
    sqlite3_int64 v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return conversionFailed(ctx, raw, "int");
        // Checked before multiplying, so v * 10 + 9 always fits in 64 bits.
        if (v > (INT64_MAX - 9) / 10) {
            const std::string msg = "The conversion of the varchar value '" + std::string(raw) +
                                    "' overflowed an int column.";
            return sqlite3_result_error(ctx, msg.c_str(), -1);
        }
        v = v * 10 + (s[i] - '0');
    }
    sqlite3_result_int64(ctx, s[0] == '-' ? -v : v);
}

// Numeric values are read directly. Text goes through siq::parseNumber, and its result is the one
// reported.
bool numberOf(sqlite3_value* v, double& out) {
    if (isNumber(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    return siq::parseNumber(textOf(v), out);
}

// 10^n: every decimal cell of a statement asks, and the powers up to 22 are exact doubles, so a
// table gives what pow gives without its cost.
double powerOfTen(int n) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Exponents outside the table, negative ones included, fall back to std::pow.
    return n >= 0 && n <= 22 ? kPowers[n] : std::pow(10.0, n);
}

// Half away from zero, as for an exact decimal: 2.675 (held as 2.67499..) gives 2.68.
double roundHalfAway(double v, int scale) {
    if (!(std::fabs(v) < 9007199254740992.0)) return v;  // already whole (or not finite)
    const double f = powerOfTen(scale);
    double x = v * f;
    // Example: 2.675 * 100 is 267.4999..., so frac is within 1e-7 of 0.5 and the value is pushed
    // away from zero to 268, giving 2.68. Other values use std::round, which also rounds halves
    // away from zero.
    const double frac = std::fabs(x - std::trunc(x));
    // a few units of the last place: the noise of the product, never a real fraction
    const double ulp = std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x);
    const double tolerance = std::max(1e-7, 4 * ulp);
    x = std::fabs(frac - 0.5) < tolerance ? std::trunc(x) + std::copysign(1.0, x) : std::round(x);
    return x / f;
}

void decimalFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    double d;
    if (!numberOf(a[0], d))
        return sqlite3_result_error(ctx, "Error converting data type varchar to numeric.", -1);
    // The second and third arguments are the precision and scale of decimal(p, s).
    const int precision = sqlite3_value_int(a[1]), scale = sqlite3_value_int(a[2]);
    d = roundHalfAway(d, scale);
    // The integer part must fit in precision minus scale digits. decimal(5,2) takes up to 999.99
    // and refuses 1000, as well as 999.995, which rounds to 1000.00.
    if (std::fabs(d) >= powerOfTen(precision - scale))
        return sqlite3_result_error(
            ctx, "Arithmetic overflow error converting to data type numeric.", -1);
    // Rounding -0.001 to scale 2 gives -0.0, which would otherwise keep its sign.
    if (d == 0) d = 0;  // no negative zero
    sqlite3_result_double(ctx, d);
}

void floatFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0])) return sqlite3_result_null(ctx);
    double d;
    if (!numberOf(a[0], d))
        return sqlite3_result_error(ctx, "Error converting data type varchar to float.", -1);
    sqlite3_result_double(ctx, d);
}

// cast(x as varchar(n)): decimals show their scale ("2.500"), text is cut to n.
void varcharFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Arguments are the value, the length n (negative counts as 0), the scale, and whether to pad.
    const size_t n = static_cast<size_t>(std::max(sqlite3_value_int(a[1]), 0));
    const int scale = sqlite3_value_int(a[2]);
    const bool pad = sqlite3_value_int(a[3]) != 0;
    std::string s;
    double d = 0;
    // With a non-negative scale, any value that reads as a number is shown with that many
    // decimals, text included. For example, 2.5 with scale 3 gives "2.500".
    if (scale >= 0 && numberOf(a[0], d)) {
        const double rounded = roundHalfAway(d, scale);
        // "%.*f" without printf, and on the stack: every varchar cast of every row comes here.
        char fixed[384];
        const auto [end, error] =
            std::to_chars(fixed, fixed + sizeof fixed, rounded, std::chars_format::fixed, scale);
        // If to_chars cannot fit the buffer, snprintf with a null buffer measures the length, and
        // the string is sized to it before being written.
        if (error == std::errc()) {
            s.assign(fixed, end);
        } else {
            s.resize(static_cast<size_t>(std::snprintf(nullptr, 0, "%.*f", scale, rounded)));
            std::snprintf(s.data(), s.size() + 1, "%.*f", scale, rounded);
        }
        // A result made only of "-", "0" and "." is a negative zero such as "-0.00", and loses its
        // sign.
        if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    } else if (t == SQLITE_INTEGER) {
        s = std::to_string(sqlite3_value_int64(a[0]));
    } else if (t == SQLITE_FLOAT) {
        s = siq::numberToText(sqlite3_value_double(a[0]));
    } else {
        // Text is cut to n characters, not bytes.
        const std::string_view v = textOf(a[0]);
        s.assign(v.substr(0, byteOffset(v, n)));
    }
    // Only a non-text value that is too long is an error, since text was already cut.
    if (t != SQLITE_TEXT && charCount(s) > n)
        return sqlite3_result_error(
            ctx, "Arithmetic overflow error converting numeric to data type varchar.", -1);
    // Pads with spaces to n characters, as a fixed-length char does.
    if (pad) {
        const size_t count = charCount(s);
        if (count < n) s.append(n - count, ' ');
    }
    resultText(ctx, s);
}

void getdateFn(sqlite3_context* ctx, int, sqlite3_value**) {
    // Reads the time from siq's clockTime and shows it in local time, to the second. It changes
    // between calls, so it is registered as not deterministic.
    const std::time_t now = clockTime();
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    resultText(ctx, buf);
}

// +: texts join, numbers add, a text meeting a number is read as a number.
void addFn(sqlite3_context* ctx, int, sqlite3_value** a) {
    if (isNull(a[0]) || isNull(a[1])) return sqlite3_result_null(ctx);
    const bool n0 = isNumber(a[0]), n1 = isNumber(a[1]);
    if (!n0 && !n1) {
        // joined straight into memory the result then owns: one copy, on every register row
        const std::string_view left = textOf(a[0]), right = textOf(a[1]);
        const size_t size = left.size() + right.size();
        // The result takes size bytes without a terminator. sqlite3_free is handed over as its
        // destructor, so SQLite owns the buffer.
        char* joined = static_cast<char*>(sqlite3_malloc64(size + 1));
        if (!joined) return sqlite3_result_error_nomem(ctx);
        if (!left.empty()) std::memcpy(joined, left.data(), left.size());
        if (!right.empty()) std::memcpy(joined + left.size(), right.data(), right.size());
        return sqlite3_result_text64(ctx, joined, size, sqlite3_free, SQLITE_UTF8);
    }
    // At this point at least one operand is a number; text is the other operand when it is not
    // one.
    sqlite3_value* text = !n0 ? a[0] : (!n1 ? a[1] : nullptr);
    if (text) {
        double d;
        // The error names int or float after the numeric operand's type, so "x" + 1 reports int.
        if (!siq::parseNumber(textOf(text), d))
            return conversionFailed(
                ctx, textOf(text),
                sqlite3_value_type(n0 ? a[0] : a[1]) == SQLITE_INTEGER ? "int" : "float");
    }
    // Text counts as an integer when only signs and digits remain after trimming. So "12" + 3 adds
    // as integers and gives 15, while "1.5" + 3 goes through doubles and gives 4.5.
    const auto isIntLike = [](sqlite3_value* v) {
        if (sqlite3_value_type(v) == SQLITE_INTEGER) return true;
        if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
        const std::string_view s = trimBlanks(textOf(v));
        return !s.empty() && s.find_first_not_of("+-0123456789") == std::string_view::npos;
    };
    if (isIntLike(a[0]) && isIntLike(a[1])) {
        sqlite3_int64 r;
        // sqlite3_value_int64 reads an integer-like text operand as its integer. A sum beyond 64
        // bits is reported as an overflow.
        if (__builtin_add_overflow(sqlite3_value_int64(a[0]), sqlite3_value_int64(a[1]), &r))
            return sqlite3_result_error(
                ctx, "Arithmetic overflow error converting expression to data type int.", -1);
        return sqlite3_result_int64(ctx, r);
    }
    double x, y;
    // Both reads succeed here: numbers read directly, and the text operand already passed
    // parseNumber above.
    numberOf(a[0], x);
    numberOf(a[1], y);
    sqlite3_result_double(ctx, x + y);
}

}  // namespace

void registerSqlServerFunctions(sqlite3* db) {
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        bool deterministic;
    };
    // Each entry gives the SQL name, its exact argument count, the handler, and whether SQLite may
    // treat equal arguments as giving equal results.
    static const Fn fns[] = {
        {"sqlserver_len", 1, lenFn, true},
        {"sqlserver_right", 2, rightFn, true},
        {"sqlserver_left", 2, leftFn, true},
        {"sqlserver_substring", 3, substringFn, true},
        {"sqlserver_isnumeric", 1, isnumericFn, true},
        {"sqlserver_int", 1, intFn, true},
        {"sqlserver_decimal", 3, decimalFn, true},
        {"sqlserver_float", 1, floatFn, true},
        {"sqlserver_varchar", 4, varcharFn, true},
        {"sqlserver_getdate", 0, getdateFn, false},
        {"sqlserver_add", 2, addFn, true},
    };
    // Registered as UTF-8 scalar functions with no user data and no destructor. A call with a
    // different argument count does not match.
    for (const Fn& f : fns)
        sqlite3_create_function_v2(db, f.name, f.args,
                                   SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                   nullptr, f.fn, nullptr, nullptr, nullptr);
}

}  // namespace siq::ado
