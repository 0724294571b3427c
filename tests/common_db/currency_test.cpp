// Party currencies and the exchange-rate list on the demo shop: currency 1 (rate 1) is the
// company's, the departments' and the cash group's; customer 3, vendor 1 and account 13 use
// currency 2 (rate 0.0648).
#include <gtest/gtest.h>

#include "common/currency.h"
#include "common/module_context.h"
#include "common_db_fixture.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq {
namespace {

using CurrencyTest = testing::CommonDbTest;

// Party types match in any letter case, a party id with no row gives currency 0, and none of these
// lookups shows a box.
TEST_F(CurrencyTest, CurrencyIdOfEachKindOfParty) {
    struct Case {
        const char* type;
        int64_t id;
        int16_t currency;
    } cases[] = {
        {"Z", 0, 1}, {"D", 2, 1}, {"V", 1, 2}, {"V", 2, 1},  {"A", 13, 2}, {"A", 10, 1},
        {"C", 3, 2}, {"c", 3, 2}, {"C", 2, 1}, {"C", 99, 0}, {"A", 99, 0}, {"D", 99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fnGetCurrencyID(c.type, c.id), c.currency) << c.type << " " << c.id;
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(CurrencyTest, UnknownCurrencyTypeShowsCriticalBoxWithoutQuery) {
    // With the connection cleared any query would fail, so a result of 0 shows each type was
    // refused before the database was used. B is refused here although fnBuildRateList accepts it.
    callerContext().adocon = nullptr;  // a query would now fail
    for (const char* type : {"X", "", "CC", "B"}) {
        host.clearBoxes();
        EXPECT_EQ(fnGetCurrencyID(type, 3), 0) << type;
        ASSERT_EQ(host.boxes().size(), 1u) << type;
        EXPECT_EQ(host.boxes()[0].text, "Invalid currency type detected.");
        EXPECT_EQ(host.boxes()[0].icon, forms::vbCritical);
        EXPECT_EQ(host.boxes()[0].title, "Special Invoice");
    }
}

TEST_F(CurrencyTest, BuildRateList) {
    struct Case {
        const char* list;
        const char* type;
        int64_t id;
        const char* expected;
    } cases[] = {
        {"", "C", 3, "2:-0.0648:"},                    // from nothing
        {"", "c", 3, "2:-0.0648:"},                    // any letter case
        {"1:-1:", "C", 3, "1:2:-1:0.0648:"},           // a new currency is added
        {"1:-1:", "A", 13, "1:2:-1:0.0648:"},          //
        {"1:-1:", "V", 1, "1:2:-1:0.0648:"},           //
        {"2:-0.0648:", "Z", 1, "2:1:-0.0648:1:"},      // the company's
        {"2:-0.0648:", "D", 2, "2:1:-0.0648:1:"},      // a department's
        {"2:-0.0648:", "B", 7, "2:1:-0.0648:1:"},      // the cash group (id only needs to be set)
        {"1:2:-1:0.0648:", "C", 3, "1:2:-1:0.0648:"},  // already listed
        {"1:-1:", "C", 0, "1:-1:"},                    // id 0
        {"", "C", 0, ""},                              //
        {"1:-1:", "C", 99, "1:-1:"},                   // a party with no row
        {"", "A", 99, ""},                             //
    };
    // The list is passed by reference and rewritten, so the result and the variable must agree. A
    // new currency's id follows the ids and its rate follows the rates: 1:-1: with currency 2 at
    // 0.0648 gives 1:2:-1:0.0648:.
    for (const Case& c : cases) {
        std::string list = c.list;
        EXPECT_EQ(fnBuildRateList(list, c.type, c.id), c.expected)
            << c.list << " " << c.type << " " << c.id;
        EXPECT_EQ(list, c.expected) << "written back";
    }
}

TEST_F(CurrencyTest, BuildRateListKeepsTheArraysForTheMembershipTest) {
    std::string list;
    fnBuildRateList(list, "Z", 1);
    fnBuildRateList(list, "C", 3);
    // The arrays parsed by the last call stay in moduleContext, and fnIsCurrencyInList checks
    // against those rather than against a list argument.
    EXPECT_EQ(moduleContext().rateList, (RateList{{"1", "2"}, {"1", "0.0648"}}));
    EXPECT_TRUE(fnIsCurrencyInList(1));
    EXPECT_TRUE(fnIsCurrencyInList(2));
    EXPECT_FALSE(fnIsCurrencyInList(3));
}

TEST_F(CurrencyTest, BuildRateListRefusesAnUnknownTypeAndAMalformedList) {
    std::string list = "1:-1:";
    try {
        fnBuildRateList(list, "Q", 3);
        FAIL() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), err::InvalidProcedureCall);
    }
    list = "1:2:";
    // 1:2: has ids but no rates, so the call fails and the variable keeps its text.
    EXPECT_THROW(fnBuildRateList(list, "C", 3), AutomationError);
    EXPECT_EQ(list, "1:2:");
}

TEST_F(CurrencyTest, ConvertRate) {
    struct Case {
        const char* list;
        int64_t from, to;
        double factor;
    } cases[] = {
        {"", 1, 2, 1},                     // empty list
        {"1:2:-1:0.0648:", 1, 2, 0.0648},  //
        {"1:2:-1:0.0648:", 2, 1, 1 / 0.0648},
        {"1:2:-1:0.0648:", 1, 3, 1},  // a rate missing
        {"1:2:-1:0:", 1, 2, 1},       // a rate of 0
        {"1:2:-2:0.5:", 1, 1, 1},
    };
    // The factor is the target's rate over the source's, so going from 2 to 1 gives 1 / 0.0648.
    // With rates 2 and 0.5, going from 1 to 1 gives 2 / 2 = 1.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fnConvertRate(c.list, c.from, c.to), c.factor)
            << c.list << " " << c.from << "->" << c.to;
}

}  // namespace
}  // namespace siq
