#pragma once
// The one formatter of numbers and dates: every box, list cell and printed line uses it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace siq {

// Number patterns: '0' required digit, '#' optional digit, ',' thousands grouping, '.' the
// decimal point; other characters (parentheses, '\x', "quoted text") are kept as they stand.
// Rounds half away from zero at the pattern's last decimal. A negative number gets its minus
// just before the digits, so "(#0.00##)" of -5 is "(-5.00)". Raises Overflow (6) for
// infinity and NaN.
std::string formatNumber(double value, std::string_view pattern);

// A pattern taken apart once, for code that formats many numbers with the same fixed pattern.
class NumberPattern {
  public:
    explicit NumberPattern(std::string_view pattern);
    ~NumberPattern();
    NumberPattern(const NumberPattern&) = delete;
    NumberPattern& operator=(const NumberPattern&) = delete;
    const std::string& text() const { return text_; }
    struct Parsed;  // the formatter's own

  private:
    friend std::string formatNumber(double value, const NumberPattern& pattern);
    std::string text_;
    std::unique_ptr<const Parsed> parsed_;
};
// The same text as formatNumber(value, pattern.text()).
std::string formatNumber(double value, const NumberPattern& pattern);

// The text of a box: numeric text is formatted as a number ("1,000" with its thousands
// separators is one thousand), other text comes back unchanged.
std::string formatText(std::string_view text, std::string_view pattern);
// The number a box's text reads as, the way formatText reads it ("1,000" too); other text
// reads as val() reads it.
double numberShown(std::string_view text);

// Date patterns: yyyy yy, m mm mmm mmmm (minutes right after an hour), d dd ddd dddd,
// h hh (24-hour), n nn, s ss, in any letter case; "HH:MM:SS" is hours, minutes, seconds.
// A date outside the years 100 to 9999 raises Overflow (6).
std::string formatDate(Date date, std::string_view pattern);

// The short date form for printing: SIQ_SHORT_DATE_FORMAT, default "dd/mm/yyyy".
std::string shortDateText(Date date);

enum class Rounding { HalfAwayFromZero, HalfToEven };

// Rounds at a decimal place in decimal: the value is first taken to 15 significant digits
// (as it prints), so 2.675 and 1.15 * 3 are halves and round as a person expects.
double roundTo(double value, int decimals, Rounding rounding);

}  // namespace siq
