/*
 * Formats numbers and dates by picture patterns: "0" and "#" digit places, "." and ",", backslash
 * and quoted literals. roundDecimal gives a number's whole and fraction digits rounded to the
 * pattern's decimal places; layOut writes them, directly for patterns with no literals among their
 * placeholders, else through renderWhole and renderFraction. Parsed patterns are cached per thread
 * or held by a NumberPattern. formatText and numberShown read text as a number first; formatDate
 * walks a date pattern by runs of a letter.
 */
#include "common/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/number_reader.h"
#include "platform/automation/error.h"

namespace siq {

namespace {

// A value rounded in decimal: whole digits without leading zeros (none for zero) and exactly
// as many fraction digits as asked for. Laid out in place: a cell's number makes no text on the
// way to its own.
struct RoundedDecimal {
    bool negative = false;
    char wholeDigits[312];  // a double has at most 309 whole digits
    size_t wholeSize = 0;
    // Enough for every fraction digit kept, since decimals are clamped to 60.
    char fractionDigits[64];
    size_t fractionSize = 0;
    std::string_view whole() const { return {wholeDigits, wholeSize}; }
    std::string_view fraction() const { return {fractionDigits, fractionSize}; }
};

// 10^0 through 10^15, used to scale a value by its decimal places on the exact path.
constexpr auto kPowersOfTen = [] {
    std::array<int64_t, 16> powers{};
    int64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

RoundedDecimal roundDecimal(double value, int decimals, Rounding rounding) {
    // Infinity and NaN raise Overflow before any digit is made.
    if (!std::isfinite(value)) throw AutomationError(err::Overflow, "", "Overflow");
    // Negative decimals count as zero; more than 60 are cut to 60 so fractionDigits cannot
    // overflow.
    decimals = std::clamp(decimals, 0, 60);
    RoundedDecimal out;
    // A whole number of at most 15 digits is exact in the 15 digits below: nothing to round.
    if (value != 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
        // E.g. -42 at 2 decimals: whole digits "42", fraction "00", negative set.
        const auto whole = static_cast<int64_t>(std::fabs(value));
        out.wholeSize = static_cast<size_t>(
            std::to_chars(out.wholeDigits, out.wholeDigits + sizeof out.wholeDigits, whole).ptr -
            out.wholeDigits);
        out.fractionSize = static_cast<size_t>(decimals);
        std::fill_n(out.fractionDigits, out.fractionSize, '0');
        out.negative = value < 0;
        return out;
    }
    // A value that is a decimal of at most 15 digits with no more places than asked for (an
    // amount of 12.50, a rate of 75.125) is that decimal under the 15 digits below too:
    // nothing to round, and no digits to search for.
    if (value != 0 && decimals <= 15) {
        const auto unit = kPowersOfTen[static_cast<size_t>(decimals)];
        const double scaled = std::round(std::fabs(value) * static_cast<double>(unit));
        // Passes only when scaling back gives the value itself: 12.5 at 2 decimals scales to 1250,
        // and 1250/100 is 12.5, so whole 12 and fraction "50"; 0.125 at 2 scales to 13, 0.13
        // differs, and it goes on to the general path.
        if (scaled < 1e15 && scaled / static_cast<double>(unit) == std::fabs(value)) {
            const auto whole = static_cast<int64_t>(scaled) / unit;
            // A value below 1 leaves the whole digits empty, as the struct requires.
            if (whole != 0)
                out.wholeSize = static_cast<size_t>(
                    std::to_chars(out.wholeDigits, out.wholeDigits + sizeof out.wholeDigits, whole)
                        .ptr -
                    out.wholeDigits);
            auto fraction = static_cast<int64_t>(scaled) % unit;
            out.fractionSize = static_cast<size_t>(decimals);
            // Filled from the last place back, so leading zeros stay: a fraction of 5 at 2
            // decimals is "05".
            for (size_t i = out.fractionSize; i-- > 0; fraction /= 10)
                out.fractionDigits[i] = static_cast<char>('0' + fraction % 10);
            out.negative = value < 0;
            return out;
        }
    }
    // value = 0.digits x 10^pointPos
    char digits[16];
    int count = 0;
    int pointPos = 0;
    // Zero skips both fast paths and has no digits: it leaves the whole part empty, the fraction
    // all zeros and the sign off, so -0.0 prints without a minus.
    if (value != 0) {
        char buf[40] = {};
        // the same text as printf's "%.14e", without its locale and stream machinery
        std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific,
                      14);
        // The 15 significant digits are the lead digit and the 14 after the point; the exponent
        // starts after the 'e' at offset 17 with its sign: "1.23400000000000e+02" gives digits
        // 1234 once trailing zeros go, and pointPos 3.
        digits[0] = buf[0];
        std::copy_n(buf + 2, 14, digits + 1);
        count = 15;
        pointPos = std::atoi(buf + 17) + 1;
        while (count > 0 && digits[count - 1] == '0') --count;
    }
    const int keep = pointPos + decimals;
    // A negative keep puts every digit more than one place beyond those asked for, so the result
    // is zero: 0.0004 at 2 decimals has pointPos -3 and keep -1.
    if (keep < 0 || count == 0) {
        count = 0;
    } else if (keep < count) {
        const char next = digits[keep];
        const bool moreAfter = keep + 1 < count;
        const bool lastKeptOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        bool up = next > '5';
        // An exact tie, a 5 with no digit after it, rounds up under HalfAwayFromZero, otherwise
        // only when the last kept digit is odd: 0.125 at 2 decimals gives 0.12 to even and 0.13
        // away from zero.
        if (next == '5') up = moreAfter || rounding == Rounding::HalfAwayFromZero || lastKeptOdd;
        count = keep;
        // A carry turns trailing 9s to 0s; when it runs past the first digit, the digits shift
        // right behind a new 1 and the point moves one place: 9.996 at 2 decimals ends as digit 1
        // with pointPos 2, printed 10.00.
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::copy_backward(digits, digits + count, digits + count + 1);
                digits[0] = '1';
                ++count;
                ++pointPos;
            }
        }
        while (count > 0 && digits[count - 1] == '0') --count;
    }
    // Places beyond the kept digits read as zeros, padding both large whole numbers and the
    // fraction.
    auto digitAt = [&](int pos) { return pos >= 0 && pos < count ? digits[pos] : '0'; };
    if (count > 0)
        for (int p = 0; p < pointPos; ++p) out.wholeDigits[out.wholeSize++] = digitAt(p);
    for (int p = 0; p < decimals; ++p)
        out.fractionDigits[out.fractionSize++] = digitAt(pointPos + p);
    // A value rounded to zero loses its sign: -0.001 at 2 decimals prints 0.00, not -0.00.
    out.negative = value < 0 && count > 0;
    return out;
}

enum class TokenKind { Zero, Hash, Point, Comma, Literal };

struct Token {
    TokenKind kind;
    std::string text;  // literal text
};

// A backslash takes the next character as literal text, and a lone trailing backslash stays as
// itself; adjacent literals merge into one token.
std::vector<Token> tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto literal = [&](std::string_view s) {
        if (!tokens.empty() && tokens.back().kind == TokenKind::Literal)
            tokens.back().text.append(s);
        else
            tokens.push_back({TokenKind::Literal, std::string(s)});
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '0')
            tokens.push_back({TokenKind::Zero, {}});
        else if (c == '#')
            tokens.push_back({TokenKind::Hash, {}});
        else if (c == '.')
            tokens.push_back({TokenKind::Point, {}});
        else if (c == ',')
            tokens.push_back({TokenKind::Comma, {}});
        else if (c == '\\' && i + 1 < pattern.size())
            literal(pattern.substr(++i, 1));
        else if (c == '"') {
            // A quote with no closing quote takes the rest of the pattern as literal text.
            const size_t close = pattern.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            literal(pattern.substr(i + 1, end - i - 1));
            i = end;
        } else {
            literal(pattern.substr(i, 1));
        }
    }
    return tokens;
}

bool isPlaceholder(const Token& t) {
    return t.kind != TokenKind::Literal;
}
bool isDigitToken(const Token& t) {
    return t.kind == TokenKind::Zero || t.kind == TokenKind::Hash;
}

std::string literalText(const std::vector<Token>& tokens, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) s += tokens[i].text;
    return s;
}

// Digits fill the placeholders from the right; digits beyond the placeholders go in front.
std::string renderWhole(const std::vector<Token>& part, std::string digits) {
    // minDigits counts digit places from the first 0 on: "#,##0" gives 1, so zero's empty digits
    // print as "0".
    bool grouping = false;
    size_t minDigits = 0;
    bool seenZero = false;
    for (const Token& t : part) {
        if (t.kind == TokenKind::Comma) grouping = true;
        if (t.kind == TokenKind::Zero) seenZero = true;
        if (seenZero && isDigitToken(t)) ++minDigits;
    }
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    const auto firstDigit = std::find_if(part.begin(), part.end(), isDigitToken);

    std::string reversed;
    size_t placed = 0;
    int next = static_cast<int>(digits.size()) - 1;
    auto put = [&] {
        // Separators follow the count of digits placed, not where the commas stand: 1234567 under
        // "#,##0" gives 1,234,567.
        if (grouping && placed > 0 && placed % 3 == 0) reversed += ',';
        reversed += digits[next--];
        ++placed;
    };
    for (auto it = part.rbegin(); it != part.rend(); ++it) {
        if (it->kind == TokenKind::Literal) {
            reversed.append(it->text.rbegin(), it->text.rend());
        } else if (isDigitToken(*it)) {
            if (next >= 0) put();
            // At the leftmost digit place every remaining digit is put, so a value wider than the
            // pattern keeps them all: 123 under "00" gives 123.
            if (it.base() - 1 == firstDigit)
                while (next >= 0) put();
        }
    }
    while (next >= 0) put();  // a pattern with no whole-number placeholder, such as ".00"
    return std::string(reversed.rbegin(), reversed.rend());
}

// The fraction digits come from roundDecimal at the pattern's place count, so there are never more
// digits than places.
std::string renderFraction(const std::vector<Token>& part, std::string digits) {
    size_t required = 0, count = 0;
    for (const Token& t : part) {
        if (!isDigitToken(t)) continue;
        ++count;
        // required ends at the last 0 place; trailing zeros are trimmed back to it, so "0.00##"
        // shows 1.5 as 1.50 and 1.2345 as 1.2345.
        if (t.kind == TokenKind::Zero) required = count;
    }
    while (digits.size() > required && digits.back() == '0') digits.pop_back();
    std::string out;
    size_t next = 0;
    for (const Token& t : part) {
        if (t.kind == TokenKind::Literal)
            out += t.text;
        else if (isDigitToken(t) && next < digits.size())
            out += digits[next++];
    }
    return out;
}

}  // namespace

// Rounds through the decimal digits and reads the text back with strtod: 2.675 at 2 decimals gives
// 2.68 under HalfAwayFromZero, although its binary value lies just below 2.675.
double roundTo(double value, int decimals, Rounding rounding) {
    const RoundedDecimal r = roundDecimal(value, decimals, rounding);
    std::string text = r.negative ? "-" : "";
    text.append(r.wholeSize == 0 ? std::string_view("0") : r.whole());
    // The appended "0" keeps the text a number when there are no decimals, "12." becoming "12.0".
    text.append(".").append(r.fraction()).append("0");
    return std::strtod(text.c_str(), nullptr);
}

// A pattern taken apart once: bills format every line with the same few patterns.
struct NumberPattern::Parsed {
    std::vector<Token> tokens;
    bool hasPlaceholder = false;
    bool hasPoint = false;
    std::vector<Token> wholePart, fractionPart;
    int decimals = 0;
    std::string lead, trail;  // literal text around the placeholders
    // No literal text among the placeholders (all of the patterns in use): the digits are
    // laid out directly, grouped when asked, without walking the tokens.
    bool plain = false;
    bool grouping = false;
    // The fewest whole digits printed: the digit places from the first 0 of the whole part on.
    size_t minWholeDigits = 0;
    // The place of the last 0 in the fraction; trailing zeros are trimmed no further than this.
    size_t requiredDecimals = 0;
};

namespace {

using ParsedPattern = NumberPattern::Parsed;

// The whole digits of a plain pattern, as renderWhole lays them out.
void appendPlainWhole(std::string& out, const ParsedPattern& p, std::string_view digits) {
    // Pads with leading zeros to minWholeDigits and puts a comma before each group of three
    // counted from the right; empty digits with minWholeDigits 1 give "0".
    const size_t count = std::max(digits.size(), p.minWholeDigits);
    const size_t zeros = count - digits.size();
    for (size_t i = 0; i < count; ++i) {
        if (p.grouping && i > 0 && (count - i) % 3 == 0) out += ',';
        out += i < zeros ? '0' : digits[i - zeros];
    }
}

// The fraction digits of a plain pattern, as renderFraction lays them out.
void appendPlainFraction(std::string& out, const ParsedPattern& p, std::string_view digits) {
    size_t keep = digits.size();
    while (keep > p.requiredDecimals && digits[keep - 1] == '0') --keep;
    out.append(digits.substr(0, keep));
}

// A pattern with no placeholder returns with hasPlaceholder false, and layOut then prints it as it
// stands.
ParsedPattern parsePattern(std::string_view pattern) {
    ParsedPattern p;
    p.tokens = tokenize(pattern);
    const auto& tokens = p.tokens;
    const auto first = std::find_if(tokens.begin(), tokens.end(), isPlaceholder);
    if (first == tokens.end()) return p;
    p.hasPlaceholder = true;
    // One past the last placeholder, so literal text at either end becomes lead and trail and
    // stays out of the parts.
    const auto last = std::find_if(tokens.rbegin(), tokens.rend(), isPlaceholder).base();
    const auto point =
        std::find_if(first, last, [](const Token& t) { return t.kind == TokenKind::Point; });
    p.hasPoint = point != last;
    p.wholePart.assign(first, point);
    p.fractionPart.assign(point == last ? last : point + 1, last);
    // The digit places after the point, which is how far roundDecimal rounds: "#0.00##" gives 4.
    p.decimals =
        static_cast<int>(std::count_if(p.fractionPart.begin(), p.fractionPart.end(), isDigitToken));
    p.lead = literalText(tokens, 0, first - tokens.begin());
    p.trail = literalText(tokens, last - tokens.begin(), tokens.size());
    p.plain =
        std::none_of(first, last, [](const Token& t) { return t.kind == TokenKind::Literal; });
    bool seenZero = false;
    for (const Token& t : p.wholePart) {
        if (t.kind == TokenKind::Comma) p.grouping = true;
        if (t.kind == TokenKind::Zero) seenZero = true;
        if (seenZero && isDigitToken(t)) ++p.minWholeDigits;
    }
    size_t count = 0;
    for (const Token& t : p.fractionPart) {
        if (!isDigitToken(t)) continue;
        ++count;
        if (t.kind == TokenKind::Zero) p.requiredDecimals = count;
    }
    return p;
}

// Patterns are looked up by their view: no text is made for a pattern already known.
struct PatternHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

const ParsedPattern& parsedPattern(std::string_view pattern) {
    thread_local std::unordered_map<std::string, ParsedPattern, PatternHash, std::equal_to<>> known;
    if (auto it = known.find(pattern); it != known.end()) return it->second;
    // Reaching 256 patterns empties the whole cache before the new one is added.
    if (known.size() >= 256) known.clear();  // patterns typed by people stay few
    return known.emplace(std::string(pattern), parsePattern(pattern)).first->second;
}

}  // namespace

namespace {

std::string layOut(double value, const ParsedPattern& p, std::string_view pattern) {
    if (!std::isfinite(value)) throw AutomationError(err::Overflow, "", "Overflow");
    // An empty pattern gives the value's plain text; one with no placeholder is returned as it
    // stands, whatever the value.
    if (!p.hasPlaceholder) return pattern.empty() ? numberToText(value) : std::string(pattern);
    const RoundedDecimal r = roundDecimal(value, p.decimals, Rounding::HalfAwayFromZero);
    std::string out = p.lead;
    // The sign goes after the lead literal and before the first digit.
    if (r.negative) out += '-';
    if (p.plain) {
        appendPlainWhole(out, p, r.whole());
        if (p.hasPoint) {
            out += '.';
            appendPlainFraction(out, p, r.fraction());
        }
        out += p.trail;
        return out;
    }
    out += renderWhole(p.wholePart, std::string(r.whole()));
    if (p.hasPoint) out += '.' + renderFraction(p.fractionPart, std::string(r.fraction()));
    out += p.trail;
    return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
    return layOut(value, parsedPattern(pattern), pattern);
}

// Parses once at construction, so formatting with a NumberPattern skips the thread's cache.
NumberPattern::NumberPattern(std::string_view pattern)
    : text_(pattern), parsed_(std::make_unique<const Parsed>(parsePattern(pattern))) {}

NumberPattern::~NumberPattern() = default;

std::string formatNumber(double value, const NumberPattern& pattern) {
    return layOut(value, *pattern.parsed_, pattern.text_);
}

namespace {

bool readsAsNumber(std::string_view text, double& value) {
    if (parseNumber(text, value)) return true;
    // typed or pasted with thousands separators: "1,000" is one thousand
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    // Retried only when commas were removed, so text without commas is parsed once.
    return plain.size() != text.size() && parseNumber(plain, value);
}

}  // namespace

std::string formatText(std::string_view text, std::string_view pattern) {
    double value;
    // Text that does not read as a number comes back unchanged.
    if (!readsAsNumber(text, value)) return std::string(text);
    return formatNumber(value, pattern);
}

double numberShown(std::string_view text) {
    double value;
    // Text that does not read whole as a number goes to val instead.
    return readsAsNumber(text, value) ? value : val(text);
}

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

std::string padded(int value, size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

char lowerLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace

std::string formatDate(Date date, std::string_view pattern) {
    // Dates run from the year 100 to 9999.
    if (!(date.days >= -657435.0 && date.days < 2958466.0))
        throw AutomationError(err::Overflow, "", "Overflow");
    int year, month, day, hour, minute, second;
    splitDate(date, year, month, day, hour, minute, second);
    // 1899-12-30, day 0, was a Saturday.
    const int64_t wholeDays = static_cast<int64_t>(std::floor(date.days));
    // Sunday is 0 here, so day 0 gives 6, Saturday; floor and the double modulo keep earlier days
    // in 0 to 6, day -1 giving 5, Friday.
    const int weekday = static_cast<int>(((wholeDays + 6) % 7 + 7) % 7);

    std::string out;
    bool afterHour = false;
    for (size_t i = 0; i < pattern.size();) {
        const char c = lowerLetter(pattern[i]);
        // Letters compare without case, and a run of one letter is one field: "dd/MM/yyyy" reads
        // as dd, /, MM, /, yyyy.
        size_t run = 1;
        while (i + run < pattern.size() && lowerLetter(pattern[i + run]) == c) ++run;
        switch (c) {
            case 'y':
                // Three or more y give four digits; one or two give the last two, a year ending in
                // 7 printing "07".
                out += run >= 3 ? padded(year, 4) : padded(year % 100, 2);
                break;
            case 'm':
                // One or two m after an h field are minutes, since separators leave afterHour set:
                // "hh:mm" gives minutes while "dd/mm" gives the month; mmm and longer are always
                // the month's name.
                if (afterHour && run <= 2)
                    out += padded(minute, run);
                else if (run <= 2)
                    out += padded(month, run);
                else
                    out += run == 3 ? std::string(kMonths[month - 1], 3) : kMonths[month - 1];
                break;
            case 'd':
                // ddd gives the weekday's first three letters, dddd and longer its full name.
                if (run <= 2)
                    out += padded(day, run);
                else
                    out += run == 3 ? std::string(kWeekdays[weekday], 3) : kWeekdays[weekday];
                break;
            case 'h':
                // h, n and s print at most two digits however long the run.
                out += padded(hour, std::min<size_t>(run, 2));
                break;
            case 'n':
                out += padded(minute, std::min<size_t>(run, 2));
                break;
            case 's':
                out += padded(second, std::min<size_t>(run, 2));
                break;
            case '\\':
                // Prints the next character as it is and skips both; a trailing backslash prints
                // nothing.
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                run = 2;
                break;
            default:
                // Any other run, digits and separators included, is copied as it is.
                out.append(pattern.substr(i, run));
                break;
        }
        if (c == 'h')
            afterHour = true;
        else if (c == 'y' || c == 'm' || c == 'd' || c == 's' || c == 'n')
            afterHour = false;
        i += run;
    }
    return out;
}

std::string shortDateText(Date date) {
    const char* setting = std::getenv("SIQ_SHORT_DATE_FORMAT");
    // The environment setting, when present and not empty, replaces the dd/mm/yyyy default.
    return formatDate(date, setting && *setting ? setting : "dd/mm/yyyy");
}

}  // namespace siq
