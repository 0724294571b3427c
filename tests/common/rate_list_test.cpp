/*
 * Parses and writes the colon-separated rate list, where the ids come first and a minus sign on
 * the first rate marks where the rates start. The tests cover round trips, rejected text,
 * membership, adding a currency and conversion factors.
 */
#include "common/rate_list.h"

#include <gtest/gtest.h>

#include "platform/automation/error.h"

namespace siq {
namespace {

TEST(RateList, ParseAndBuild) {
    // This is ids 1 and 3 with rates 1 and 0.0325; the minus is not kept in the stored rate, and
    // rateListText puts it back.
    const RateList list = parseRateList("1:3:-1:0.0325:");
    EXPECT_EQ(list.ids, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(list.rates, (std::vector<std::string>{"1", "0.0325"}));
    EXPECT_EQ(rateListText(list), "1:3:-1:0.0325:");

    EXPECT_EQ(parseRateList(""), RateList{});
    EXPECT_EQ(parseRateList("   "), RateList{});
    EXPECT_EQ(rateListText(RateList{}), "");
    EXPECT_EQ(parseRateList("1:-1E-05:").rates, std::vector<std::string>{"1E-05"});
    EXPECT_EQ(parseRateList("1:3-1:2").ids.size(), 2u);  // a last ":" left out is accepted
}

TEST(RateList, MalformedTextIsAClearError) {
    // Each text breaks one rule: no rates, fewer rates than ids, a letter, empty or fractional id,
    // a bad rate, or no ids at all.
    for (const char* bad : {"1:3:", "1:3:-1:", "a:-1:", "1:-x:", "1::-1:2:", "1.5:-1:", "-1:"}) {
        try {
            parseRateList(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), err::InvalidProcedureCall);
            EXPECT_NE(e.description().find(bad), std::string::npos) << e.description();
        }
    }
    EXPECT_THROW(rateListText(RateList{{"1"}, {}}), AutomationError);
}

TEST(RateList, KnownCurrencyIsNotAddedTwice) {
    RateList list = parseRateList("1:03:-1:0.0325:");
    EXPECT_TRUE(isCurrencyInList(list, 3));  // ids compared as numbers
    EXPECT_FALSE(isCurrencyInList(list, 2));
    EXPECT_FALSE(addCurrency(list, 3, "9"));
    EXPECT_EQ(rateListText(list), "1:03:-1:0.0325:");
    EXPECT_TRUE(addCurrency(list, 5, "0.2"));
    EXPECT_EQ(rateListText(list), "1:03:5:-1:0.0325:0.2:");

    RateList empty;
    EXPECT_TRUE(addCurrency(empty, 7, "1"));
    EXPECT_EQ(rateListText(empty), "7:-1:");
}

TEST(RateList, ConvertRate) {
    const RateList list = parseRateList("1:3:4:-2:0.05:0:");
    // The rates are 2, 0.05 and 0 for ids 1, 3 and 4, and the factor is the target's rate over the
    // source's: 0.05 / 2 = 0.025 and 2 / 0.05 = 40.
    EXPECT_DOUBLE_EQ(convertRate(list, 1, 3), 0.025);
    EXPECT_DOUBLE_EQ(convertRate(list, 3, 1), 40);
    EXPECT_DOUBLE_EQ(convertRate(list, 1, 9), 1);  // missing
    EXPECT_DOUBLE_EQ(convertRate(list, 4, 1), 1);  // rate 0
    EXPECT_DOUBLE_EQ(convertRate(RateList{}, 1, 3), 1);
}

}  // namespace
}  // namespace siq
