/*
 * Checks fnAmountInWords, which spells an amount in English words, puts any fraction as "and ...
 * Laari(s)" and ends with " Only.". The expected text is matched exactly, including the doubled
 * blank after Thousand, Million, Billion, Trillion and Hundred-only groups. Amounts of a thousand
 * trillion or more raise Overflow.
 */
#include "common/amount_in_words.h"

#include <gtest/gtest.h>

#include "platform/automation/error.h"

namespace siq {
namespace {

// Zero, empty and non-numeric text all give the bare " Only." with its leading blank. The fraction
// rounds to two places half to even, so 0.125 gives Twelve and 0.135 gives Fourteen. 12.999 rounds
// to 13.00 and has no Laari part.
TEST(AmountInWords, WordsWithTheirBlanks) {
    const struct {
        const char* amount;
        const char* expected;
    } cases[] = {
        {"0", " Only."},
        {"", " Only."},
        {"abc", " Only."},
        {"0.5", " and Fifty Laari(s) Only."},
        {"20", "Twenty Only."},
        {"21", "Twenty One Only."},
        {"90", "Ninty Only."},
        {"100", "One Hundred  Only."},
        {"1234.5", "One Thousand  Two Hundred Thirty Four and Fifty Laari(s) Only."},
        {"1234.50", "One Thousand  Two Hundred Thirty Four and Fifty Laari(s) Only."},
        {"15.05", "Fifteen and Five Laari(s) Only."},
        {"0.125", " and Twelve Laari(s) Only."},    // half to even
        {"0.135", " and Fourteen Laari(s) Only."},  // half to even
        {"12.999", "Thirteen Only."},
        {"1000", "One Thousand  Only."},
        {"1001", "One Thousand  One Only."},
        {"1000000", "One Million  Only."},
        {"1000000000", "One Billion  Only."},
        {"2345678901.25",
         "Two Billion  Three Hundred Forty Five Million  Six Hundred Seventy Eight Thousand  "
         "Nine Hundred One and Twenty Five Laari(s) Only."},
        {"1000000000000", "One Trillion  Only."},
        {"999999999999999",
         "Nine Hundred Ninty Nine Trillion  Nine Hundred Ninty Nine Billion  Nine Hundred Ninty "
         "Nine Million  Nine Hundred Ninty Nine Thousand  Nine Hundred Ninty Nine Only."},
        {"-5", "Minus Five Only."},
        {"-1234.5", "Minus One Thousand  Two Hundred Thirty Four and Fifty Laari(s) Only."},
    };
    for (const auto& c : cases) EXPECT_EQ(fnAmountInWords(c.amount), c.expected) << c.amount;
}

TEST(AmountInWords, AThousandTrillionOrMoreIsAnOverflow) {
    // 999999999999999.999 rounds up to a thousand trillion, so it overflows like the plain amount.
    for (const char* amount : {"1000000000000000", "999999999999999.999", "1e300"}) {
        try {
            fnAmountInWords(amount);
            ADD_FAILURE() << "no error for " << amount;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
}

}  // namespace
}  // namespace siq
