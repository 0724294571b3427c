/*
 * Checks Variant's conversions: the text form of empty, null, booleans, numbers and dates;
 * late-bound conversion of text and numbers to numbers and booleans, with the errors they raise;
 * date serials, parsing and the range a date must stay in; and equality across kinds.
 */
#include "platform/automation/variant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/automation/error.h"

namespace siq {
namespace {

// A double is shown with at most 15 significant digits and switches to E notation with a signed
// exponent of at least two digits. 999999999999999 fits in 15 digits and stays plain, while 1e15
// needs 16 and becomes 1E+15. 0.1 + 0.2 rounds to 0.3 at 15 digits.
TEST(Variant, TextForms) {
    struct Case {
        Variant v;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant::null(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(42), "42"},
        {Variant(1234.5), "1234.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(-2.0), "-2"},
        {Variant(1e20), "1E+20"},
        {Variant(0.00001), "1E-05"},
        {Variant(123456789012345678.0), "1.23456789012346E+17"},  // 15 digits, rounded
        {Variant(999999999999999.0), "999999999999999"},
        {Variant(-999999999999999.0), "-999999999999999"},
        {Variant(1e15), "1E+15"},
        {Variant(-1e15), "-1E+15"},
        {Variant(0.000123), "0.000123"},
        {Variant(makeDate(2026, 12, 12)), "2026-12-12"},
        {Variant(makeDate(2026, 12, 12, 8, 5, 9)), "2026-12-12 08:05:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(Variant, NumericConversionsFollowLateBinding) {
    EXPECT_DOUBLE_EQ(Variant(" 12.5 ").toDouble(), 12.5);
    // toInt rounds halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(Variant("2.5").toInt(), 2);  // halves to even
    EXPECT_EQ(Variant(3.5).toInt(), 4);
    EXPECT_EQ(Variant(-2.5).toInt(), -2);
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_TRUE(Variant("1").toBool());
    EXPECT_FALSE(Variant(0).toBool());
    // True converts to -1, not 1.
    EXPECT_DOUBLE_EQ(Variant(true).toDouble(), -1);
    EXPECT_DOUBLE_EQ(Variant().toDouble(), 0);
    try {
        (void)Variant("12abc").toDouble();
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
    // An empty Variant converts to 0, but null raises.
    EXPECT_THROW((void)Variant::null().toDouble(), AutomationError);
}

TEST(Variant, Dates) {
    // Dates count days from 1899-12-30 as day 0, so 1900-01-01 is day 2. The fraction is the time
    // of day, with noon as .5.
    EXPECT_DOUBLE_EQ(makeDate(1899, 12, 30).days, 0);
    EXPECT_DOUBLE_EQ(makeDate(1900, 1, 1).days, 2);
    EXPECT_DOUBLE_EQ(makeDate(2026, 12, 12, 12).days, 46368.5);
    Date d;
    ASSERT_TRUE(parseDate("20261212", d));
    EXPECT_EQ(Variant(d).toString(), "2026-12-12");
    ASSERT_TRUE(parseDate("2026-12-12 23:59:59", d));
    EXPECT_EQ(dateToIso(d), "2026-12-12 23:59:59");
    EXPECT_FALSE(parseDate("2026-02-30", d));
    EXPECT_FALSE(parseDate("12/12/2026", d));
    EXPECT_EQ(Variant("2026-01-02").toDate(), makeDate(2026, 1, 2));
}

// A number becomes a date only within 100-01-01 .. 9999-12-31; beyond it (or NaN) is Overflow.
TEST(Variant, DatesOutsideTheRangeOverflow) {
    // The lambda returns true only when the call raises Overflow. It returns false when nothing is
    // raised or another error number comes back.
    const auto overflows = [](auto&& f) {
        try {
            f();
        } catch (const AutomationError& e) {
            return e.number() == err::Overflow;
        }
        return false;
    };
    // As the checks below show, 9999-12-31 is day 2958465 and 0100-01-01 is day -657434. So
    // 2958466 and -657435 are one day past each end.
    const double outside[] = {1e19, -1e19, std::nan(""), 2958466.0, -657435.0, HUGE_VAL};
    for (double days : outside) {
        SCOPED_TRACE(days);
        EXPECT_TRUE(overflows([&] { Variant(days).toDate(); }));
        EXPECT_TRUE(overflows([&] { checkedDate(days); }));
        EXPECT_TRUE(overflows([&] { dateToIso(Date{days}); }));
        EXPECT_TRUE(overflows([&] { Variant(Date{days}).toString(); }));
    }
    EXPECT_EQ(dateToIso(Variant(-657434.0).toDate()), "0100-01-01 00:00:00");
    EXPECT_EQ(dateToIso(Variant(2958465.5).toDate()), "9999-12-31 12:00:00");
    Date d;
    EXPECT_FALSE(parseDate("0099-12-31", d));
    EXPECT_TRUE(parseDate("0100-01-01", d));
}

TEST(Variant, Equality) {
    EXPECT_EQ(Variant(2), Variant(2.0));
    // Text "2" and the number 2 differ, though 2 and 2.0 are equal.
    EXPECT_NE(Variant("2"), Variant(2));
    EXPECT_EQ(Variant::null(), Variant::null());
}

}  // namespace
}  // namespace siq
