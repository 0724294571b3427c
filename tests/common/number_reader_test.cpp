/*
 * Checks the number readers. val reads the leading numeric part of text. wholeNumber demands that
 * the whole text be numeric and rounds halves to even. isNumericText tests the whole text.
 * numericSwitch reads the leading number of a trimmed value.
 */
#include "common/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/automation/error.h"

namespace siq {
namespace {

// Returns the error number raised by the call, or 0 if it raised none.
int errorNumberOf(auto&& call) {
    try {
        call();
    } catch (const AutomationError& e) {
        return e.number();
    }
    return 0;
}

// val stops at the first character that can't continue a number. A comma ends it ("1,234" gives
// 1), a blank ends it ("12 34" gives 12), and an exponent with no digits is ignored ("1e" gives
// 1).
TEST(Val, LeadingNumericPart) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},          {"   ", 0}, {"abc", 0},      {"12.5abc", 12.5}, {"1,234", 1},
        {"  -3.5", -3.5}, {"+4", 4},  {".5", 0.5},     {"-.5", -0.5},     {"1e3", 1000},
        {"1e", 1},        {"1e+", 1}, {"2E-2x", 0.02}, {"1.2.3", 1.2},    {"-", 0},
        {".", 0},         {"\t7", 7}, {"12 34", 12},   {"0.00##", 0},     {"5.", 5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.expected) << '"' << c.text << '"';
    // "-0" reads as positive zero.
    EXPECT_FALSE(std::signbit(val("-0")));
}

TEST(Val, BeyondADoubleIsAnOverflow) {
    EXPECT_EQ(errorNumberOf([] { val("1e400"); }), err::Overflow);
    // Underflow gives 0, not an error.
    EXPECT_DOUBLE_EQ(val("1e-400"), 0);
}

TEST(WholeNumber, RoundsHalvesToEvenAndRefusesText) {
    const struct {
        const char* text;
        int64_t expected;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {" 7 ", 7}, {"1e3", 1000}, {"2.51", 3}};
    for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.text), c.expected) << c.text;
    EXPECT_EQ(wholeNumber(Variant(2.5)), 2);
    // An empty Variant counts as 0, while null raises InvalidUseOfNull.
    EXPECT_EQ(wholeNumber(Variant()), 0);

    // wholeNumber refuses a comma outright, though val would read "1,234" as 1.
    for (const char* bad : {"abc", "", "12a", "1,234"})
        EXPECT_EQ(errorNumberOf([&] { wholeNumber(bad); }), err::TypeMismatch) << bad;
    EXPECT_EQ(errorNumberOf([] { wholeNumber(Variant::null()); }), err::InvalidUseOfNull);
    EXPECT_EQ(errorNumberOf([] { wholeNumber("1e30"); }), err::Overflow);
}

TEST(IsNumericText, WholeTextMustBeANumber) {
    for (const char* yes : {"12", " 1.5 ", "1e5", "-.5", "+3"})
        EXPECT_TRUE(isNumericText(yes)) << yes;
    // "." and "1e" are not numbers here, even though val reads them as 0 and 1.
    for (const char* no : {"", " ", "abc", "1,234", "12a", ".", "1e"})
        EXPECT_FALSE(isNumericText(no)) << no;
}

TEST(NumericSwitch, LeadingNumberOfTheTrimmedValue) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {{" 1 ", 1}, {"yes", 0}, {"2abc", 2}, {"", 0}, {"1e1", 10}, {"0", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericSwitch(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace siq
