/*
 * Implements Variant's conversions and the number and calendar helpers they rely on. A Date is a
 * double count of days; makeDate turns a calendar date into days with daysFromCivil plus
 * kEpochOffset and adds the time of day as a fraction. splitDate first range-checks with
 * checkedDate, then reverses this with civilFromDays. parseNumber and parseDate check the whole
 * text before converting it; numberToText and dateToIso produce the text forms. now and today read
 * clockTime, which fixNow pins and releaseNow unpins through pinClock. Failed conversions throw
 * AutomationError with Type mismatch, Invalid use of Null, Overflow or Object required.
 */
#include "platform/automation/variant.h"

#include <optional>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/automation/clock.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq {

namespace {

AutomationError typeMismatch() {
    return AutomationError(err::TypeMismatch, "", "Type mismatch");
}
AutomationError invalidNull() {
    return AutomationError(err::InvalidUseOfNull, "", "Invalid use of Null");
}

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year.
    y -= m <= 2;
    // An era is 400 years of 146097 days; subtracting 399 makes the division floor for negative
    // years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1: March gives (0 + 2) / 5 = 0, April gives (153 + 2) / 5
    // = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp is the month counted from March (0 is March, 11 is February); lines below map it back and
    // move January and February into the next year.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr int64_t kEpochOffset = 25569;      // 1970-01-01 as an automation date
constexpr double kDayBeforeFirst = -657435;  // 99-12-31
constexpr double kDayAfterLast = 2958466;    // 10000-01-01

// Reads exactly `digits` decimal digits; on any failure neither pos nor out changes. A sign is not
// a digit, so values are never negative.
bool readInt(std::string_view s, size_t& pos, size_t digits, int& out) {
    if (pos + digits > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < digits; ++i) {
        const char c = s[pos + i];
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    pos += digits;
    out = v;
    return true;
}

}  // namespace

// The grammar is checked before strtod, so text strtod would also read, such as hexadecimal,
// "inf", "nan" or a number with trailing words, is refused.
bool parseNumber(std::string_view text, double& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    std::string s(text.substr(b, e - b));
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // "." and "+" alone have no digits and fail; ".5" and "5." pass.
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
        // An exponent marker needs digits: "1e" and "1e+" fail.
        if (expDigits == 0) return false;
        i = j;
    }
    if (i != s.size()) return false;
    out = std::strtod(s.c_str(), nullptr);
    // Overflowing text such as "1e400" becomes infinity and is refused.
    return std::isfinite(out);
}

std::string numberToText(double d) {
    // Both 0 and -0 give "0".
    if (d == 0) return "0";
    // A whole number of at most 15 digits is its digits under "%.15g"; the commonest cell.
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) return std::to_string(static_cast<int64_t>(d));
    // "%.15g" without printf's locale and its format interpreter: every cell and box goes here.
    char buf[40];
    // Fifteen significant digits in general form, as with "%.15g": 0.1 gives "0.1" and 1e20 gives
    // "1e+20", which the loop turns into "1E+20".
    const auto end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15).ptr;
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

Date checkedDate(double days) {
    // Written as a negation so that NaN, which fails every comparison, also raises Overflow.
    if (!(days > kDayBeforeFirst && days < kDayAfterLast))
        throw AutomationError(err::Overflow, "", "Overflow");
    return Date{days};
}

// Does no range check and no calendar check; out-of-range parts roll over through daysFromCivil.
// Before the epoch the fraction is still added forward (-1 + 0.5 = -0.5), which matches the floor
// used by splitDate.
Date makeDate(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
        kEpochOffset;
    const double frac = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return Date{static_cast<double>(days) + frac};
}

void splitDate(Date dt, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    checkedDate(dt.days);
    double whole = std::floor(dt.days);
    // Rounds to the nearest second; 23:59:59.6 rounds to 86400, which the next step carries into
    // 00:00:00 of the next day.
    int64_t secs = std::llround((dt.days - whole) * 86400.0);
    if (secs >= 86400) {
        whole += 1;
        secs -= 86400;
    }
    civilFromDays(static_cast<int64_t>(whole) - kEpochOffset, year, month, day);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

// Only spaces are trimmed, not tabs. The year must have exactly four digits, and the first
// character after the year chooses the dashed or compact form.
bool parseDate(std::string_view text, Date& out) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string_view s = text.substr(b, e - b);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    size_t p = 0;
    if (!readInt(s, p, 4, y)) return false;
    if (p < s.size() && s[p] == '-') {
        ++p;
        if (!readInt(s, p, 2, mo) || p >= s.size() || s[p] != '-') return false;
        ++p;
        if (!readInt(s, p, 2, d)) return false;
    } else {
        if (!readInt(s, p, 2, mo) || !readInt(s, p, 2, d)) return false;
    }
    // The time part is optional; seconds are optional after minutes, and digits after a dot are
    // skipped without rounding.
    if (p < s.size()) {
        if (s[p] != ' ' && s[p] != 'T') return false;
        ++p;
        if (!readInt(s, p, 2, h) || p >= s.size() || s[p] != ':') return false;
        ++p;
        if (!readInt(s, p, 2, mi)) return false;
        if (p < s.size() && s[p] == ':') {
            ++p;
            if (!readInt(s, p, 2, se)) return false;
            if (p < s.size() && s[p] == '.') {  // fractions of a second are dropped
                ++p;
                while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
            }
        }
        if (p != s.size()) return false;
    }
    // Days up to 31 pass here for any month; daysFromCivil rolls a day past the month's end into
    // the next month, and the round trip below then fails.
    if (y < 100 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59)
        return false;
    out = makeDate(y, mo, d, h, mi, se);
    int cy, cm, cd, ch, cmi, cs;
    splitDate(out, cy, cm, cd, ch, cmi, cs);
    return cy == y && cm == mo && cd == d;  // rejects 31 February and the like
}

// Throws Overflow through splitDate for a value outside the date range.
std::string dateToIso(Date d) {
    int y, mo, da, h, mi, s;
    splitDate(d, y, mo, da, h, mi, s);
    // "%04d-%02d-%02d %02d:%02d:%02d" laid out by hand: every date cell of a register comes
    // here. Years run from 100 to 9999 (checkedDate), so four digits always hold them.
    std::string out = "0000-00-00 00:00:00";
    // Writes `digits` digits right to left into the template, dividing by 10 each time, so leading
    // zeros come from the template.
    const auto put = [&](size_t at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[at + static_cast<size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, y, 4);
    put(5, mo, 2);
    put(8, da, 2);
    put(11, h, 2);
    put(14, mi, 2);
    put(17, s, 2);
    return out;
}

void fixNow(Date d) {
    std::tm tm{};
    splitDate(d, tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // -1 lets mktime work out daylight saving itself; the fields are read as local time.
    tm.tm_isdst = -1;
    pinClock(std::mktime(&tm));
}

void releaseNow() {
    pinClock(std::nullopt);
}

// Whole seconds only, in local time, from the pinned clock when fixNow has set one.
Date now() {
    const std::time_t t = clockTime();
    std::tm tm{};
    localtime_r(&t, &tm);
    return makeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

Date today() {
    return Date{std::floor(now().days)};
}

bool Variant::isNumeric() const {
    switch (type()) {
        case VarType::Int:
        case VarType::Double:
        case VarType::Bool:
        case VarType::Empty:
            return true;
        case VarType::String: {
            double d;
            return parseNumber(std::get<std::string>(value_), d);
        }
        default:
            return false;
    }
}

std::string Variant::toString() const {
    switch (type()) {
        case VarType::Empty:
        case VarType::Null:
            return "";
        case VarType::Bool:
            return std::get<bool>(value_) ? "True" : "False";
        case VarType::Int:
            return std::to_string(std::get<int64_t>(value_));
        case VarType::Double:
            return numberToText(std::get<double>(value_));
        case VarType::String:
            return std::get<std::string>(value_);
        case VarType::Date: {
            const Date d = std::get<Date>(value_);
            std::string s = dateToIso(d);
            // A date exactly at midnight loses its time part and shows only "yyyy-mm-dd".
            if (d.days == std::floor(d.days)) s.resize(10);
            return s;
        }
        case VarType::Object:
            throw typeMismatch();
    }
    return "";
}

double Variant::toDouble() const {
    switch (type()) {
        case VarType::Empty:
            return 0;
        case VarType::Null:
            throw invalidNull();
        case VarType::Bool:
            // True converts to -1.
            return std::get<bool>(value_) ? -1 : 0;
        case VarType::Int:
            return static_cast<double>(std::get<int64_t>(value_));
        case VarType::Double:
            return std::get<double>(value_);
        case VarType::String: {
            double d;
            if (!parseNumber(std::get<std::string>(value_), d)) throw typeMismatch();
            return d;
        }
        case VarType::Date:
            return std::get<Date>(value_).days;
        case VarType::Object:
            throw typeMismatch();
    }
    return 0;
}

int64_t Variant::toInt() const {
    if (type() == VarType::Int) return std::get<int64_t>(value_);
    const double d = toDouble();
    // With the default rounding mode halves go to even: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(d);
    // The bound is just below the int64_t maximum, so the cast cannot overflow; NaN also fails
    // here.
    if (!(r >= -9.2e18 && r <= 9.2e18)) throw AutomationError(err::Overflow, "", "Overflow");
    return static_cast<int64_t>(r);
}

bool Variant::toBool() const {
    if (type() == VarType::Bool) return std::get<bool>(value_);
    if (type() == VarType::String) {
        const std::string& s = std::get<std::string>(value_);
        std::string t;
        for (char c : s)
            if (c != ' ') t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "true") return true;
        if (t == "false") return false;
    }
    return toDouble() != 0;
}

Date Variant::toDate() const {
    switch (type()) {
        case VarType::Date:
            return std::get<Date>(value_);
        case VarType::Null:
            throw invalidNull();
        case VarType::String: {
            Date d;
            if (parseDate(std::get<std::string>(value_), d)) return d;
            throw typeMismatch();
        }
        default:
            return checkedDate(toDouble());
    }
}

std::shared_ptr<Dispatch> Variant::toObject() const {
    if (type() == VarType::Object) return std::get<std::shared_ptr<Dispatch>>(value_);
    if (type() == VarType::Empty || type() == VarType::Null) return nullptr;
    throw AutomationError(err::ObjectRequired, "", "Object required");
}

bool operator==(const Variant& a, const Variant& b) {
    const bool an = a.type() == VarType::Int || a.type() == VarType::Double;
    const bool bn = b.type() == VarType::Int || b.type() == VarType::Double;
    // Int and Double compare by value, so 1 equals 1.0; every other pairing, including Bool with
    // Int, is equal only when the alternative and its value match, and objects match only by
    // pointer.
    if (an && bn) return a.toDouble() == b.toDouble();
    return a.value_ == b.value_;
}

}  // namespace siq
