/*
 * Checks the formatting helpers. formatNumber fills patterns where 0 is a required digit, # an
 * optional digit, comma a thousands grouping and parentheses literal text. formatText formats only
 * text that reads as a number. formatDate expands day, month, year and time tokens, and
 * shortDateText takes its pattern from an environment setting. roundTo rounds to decimal places,
 * halves either to even or away from zero.
 */
#include "common/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "platform/automation/error.h"

namespace siq {
namespace {

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Rounding follows the decimal the value shows, not its binary form: 2.675 and 1.005 round up.
// Optional # places drop only trailing zeros, so 1.00004 at four places gives 1.0000, shown as
// 1.00. A value that rounds to zero, such as -0.001, loses its minus sign.
TEST(FormatNumber, PatternsOfTheScreens) {
    const double computedHalf = 1.15 * 3;  // 3.4499999999999997 in binary, 3.45 on the screen
    const NumberCase cases[] = {
        {12, "0.00##", "12.00"},
        {1.23456, "0.00##", "1.2346"},
        {2.675, "0.00##", "2.675"},
        {1.00005, "0.00##", "1.0001"},
        {1.00004, "0.00##", "1.00"},
        {-3.5, "0.00##", "-3.50"},
        {0, "#0.00##", "0.00"},
        {1.23456, "#0.00##", "1.2346"},
        {1234567.5, "#0.00##", "1234567.50"},
        {0.5, "##0.00##", "0.50"},
        {5, "#00.00##", "05.00"},
        {123.4, "#00.00##", "123.40"},
        {5, "(#0.00##)", "(5.00)"},
        {-5, "(#0.00##)", "(-5.00)"},
        {7.1, "(0.00##)", "(7.10)"},
        {2.675, "0.00", "2.68"},
        {2.665, "0.00", "2.67"},
        {-2.675, "0.00", "-2.68"},
        {1.005, "0.00", "1.01"},
        {computedHalf, "0.0", "3.5"},
        {-0.001, "0.00", "0.00"},
        {123456789.125, "0.00", "123456789.13"},
        {1.2345, "#0.000", "1.235"},
        {0, "#0.000", "0.000"},
        {-0.0005, "#0.000", "-0.001"},
        {0.5, "##0.000", "0.500"},
        {1234.5678, "##0.000", "1234.568"},
        {0.0005, "0.000", "0.001"},
        {3.141592653, "#0.00000", "3.14159"},
        {1234567.891, "###,###,##0.00######", "1,234,567.891"},
        {0, "###,###,##0.00######", "0.00"},
        {1234.5, "###,###,##0.00######", "1,234.50"},
        {-1234567.125, "###,###,##0.00######", "-1,234,567.125"},
        {12345678901.5, "###,###,##0.00######", "12,345,678,901.50"},
        {1000, "###,###,##0.000#####", "1,000.000"},
        {0.12345678912, "###,###,##0.000#####", "0.12345679"},
        {999999.99999, "###,###,##0.00##", "1,000,000.00"},
        {123456, "###,###,##0.00##", "123,456.00"},
        {100, "#,##0", "100"},
        {-7, "#,000", "-007"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {1e20, "0", "100000000000000000000"},
        {-999999999999999, "#,##0.00", "-999,999,999,999,999.00"},
        {1e15 + 2, "0.0", "1000000000000000.0"},  // 15 digits kept
        {0, "#", ""},
        {5.6, "#", "6"},
        {1234, "#", "1234"},
        {5.5, ".00", "5.50"},
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

// A decimal of at most 15 digits shows as itself with as many places as it has, whether its
// double is the decimal's own or the one either side of it.
TEST(FormatNumber, ShortDecimalsAndTheirNeighbours) {
    // The fixed seed makes every run check the same 20000 values.
    std::mt19937_64 random(27);
    for (int i = 0; i < 20000; ++i) {
        // Each value has 0 to 6 decimal places and 1 to 15 digits in all.
        const int places = static_cast<int>(random() % 7);
        const auto digits = static_cast<int64_t>(
            random() % static_cast<uint64_t>(std::pow(10.0, 1 + static_cast<int>(random() % 15))));
        std::string shown = std::to_string(digits);
        if (places > 0) {
            // Zeros are padded in so a digit stands before the point. For example, digits 5 with 3
            // places becomes "0005", then "0.005".
            if (shown.size() <= static_cast<size_t>(places))
                shown.insert(0, static_cast<size_t>(places) + 1 - shown.size(), '0');
            shown.insert(shown.size() - static_cast<size_t>(places), ".");
        }
        const std::string pattern = places ? "0." + std::string(places, '0') : "0";
        const double value = static_cast<double>(digits) / std::pow(10.0, places);
        // The exact double and its neighbour on either side must all print the same text, for both
        // signs. A minus is expected only when the digits are not zero, since a negative zero
        // prints unsigned.
        for (const double sign : {1.0, -1.0})
            for (const double v : {value, std::nextafter(value, 0.0), std::nextafter(value, 1e300)})
                ASSERT_EQ(formatNumber(sign * v, pattern), (sign < 0 && digits ? "-" : "") + shown)
                    << digits << " with " << places << " places";
    }
}

TEST(FormatNumber, InfinityAndNaNAreAnOverflow) {
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            formatNumber(bad, "0.00");
            ADD_FAILURE() << "no error for " << bad;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
}

// Text is trimmed and, if it reads wholly as a number, formatted. Otherwise it comes back
// unchanged. Commas read as grouping, so "1,234" is 1234, but a lone comma or "a,b" stays as text.
TEST(FormatText, NumericTextIsFormattedOtherTextKept) {
    const struct {
        const char* text;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"abc", "0.00", "abc"},
        {"", "0.00", ""},
        {" 12 ", "0.00##", "12.00"},
        {"1.5e2", "0.00", "150.00"},
        {"12abc", "0.00", "12abc"},
        {"-0.125", "0.00", "-0.13"},
        // thousands separators are read as the automation library reads them
        {"1,234", "0.00", "1234.00"},
        {"1,000", "0.00", "1000.00"},
        {"1,234.5", "0.00##", "1234.50"},
        {",", "0.00", ","},
        {"a,b", "0.00", "a,b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatText(c.text, c.pattern), c.expected) << c.text << " with " << c.pattern;
}

// By the cases, mm is the month next to dd or yy, while MM and nn give minutes. HH and hh both
// give the 24-hour hour. mmm and ddd give short names, and dddd gives the full weekday.
TEST(FormatDate, Patterns) {
    const Date d = makeDate(2024, 3, 5, 14, 7, 9);  // a Tuesday
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"yyyymmdd", "20240305"},          {"yyyy/mm/dd", "2024/03/05"},
        {"dd/mm/yyyy", "05/03/2024"},      {"HH:MM:SS", "14:07:09"},
        {"yyyy-mm-dd", "2024-03-05"},      {"dd-mmm-yyyy", "05-Mar-2024"},
        {"dddd d/m/yy", "Tuesday 5/3/24"}, {"hh:nn", "14:07"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(d, c.pattern), c.expected) << c.pattern;
    // Day 0, 1899-12-30, fell on a Saturday.
    EXPECT_EQ(formatDate(makeDate(1899, 12, 30), "ddd"), "Sat");
    EXPECT_EQ(formatDate(makeDate(100, 1, 1), "dd/mm/yyyy"), "01/01/0100");
    EXPECT_EQ(formatDate(makeDate(9999, 12, 31, 23, 59, 59), "yyyymmdd"), "99991231");
    for (double days : {1e300, -1e300, std::nan("")})
        EXPECT_THROW(formatDate(Date{days}, "yyyymmdd"), AutomationError) << days;
}

// With the variable unset the short date is dd/mm/yyyy; when set, its value is the pattern. It is
// unset again so later tests see the default.
TEST(FormatDate, ShortDateComesFromTheSetting) {
    const Date d = makeDate(2024, 3, 5);
    unsetenv("SIQ_SHORT_DATE_FORMAT");
    EXPECT_EQ(shortDateText(d), "05/03/2024");
    setenv("SIQ_SHORT_DATE_FORMAT", "yyyy-mm-dd", 1);
    EXPECT_EQ(shortDateText(d), "2024-03-05");
    unsetenv("SIQ_SHORT_DATE_FORMAT");
}

// HalfToEven looks at the decimal digit before the half. 2.675 goes up to the even 8, 2.665 stays
// at the even 6, and 1234.505 keeps its even 0.
TEST(RoundTo, DecimalHalvesBothWays) {
    const struct {
        double value;
        int decimals;
        Rounding rounding;
        double expected;
    } cases[] = {
        {2.675, 2, Rounding::HalfAwayFromZero, 2.68}, {2.665, 2, Rounding::HalfToEven, 2.66},
        {2.675, 2, Rounding::HalfToEven, 2.68},       {0.125, 2, Rounding::HalfToEven, 0.12},
        {-2.5, 0, Rounding::HalfToEven, -2},          {-2.5, 0, Rounding::HalfAwayFromZero, -3},
        {1234.505, 2, Rounding::HalfToEven, 1234.5},  {0.0049, 2, Rounding::HalfToEven, 0},
        {9.995, 2, Rounding::HalfAwayFromZero, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundTo(c.value, c.decimals, c.rounding), c.expected) << c.value;
}

}  // namespace
}  // namespace siq
