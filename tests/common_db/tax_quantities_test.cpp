// Tax details, base quantities, expiry and the user and shop lookups on the demo shop.
#include <gtest/gtest.h>

#include "common/lookups.h"
#include "common/module_context.h"
#include "common/quantities.h"
#include "common/tax.h"
#include "common_db_fixture.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq {
namespace {

using TaxTest = testing::CommonDbTest;
using QuantityTest = testing::CommonDbTest;
using LookupTest = testing::CommonDbTest;

// Matched word for word, leading space included.
constexpr const char* kNoTaxMessage =
    " Tax Category is not set for this item or item category. Please set Tax category and "
    "proceed.";

// The item's own tax category wins, then its item category's. When neither exists the call returns
// true, sets TaxError, zeroes category and percentage, and shows this message titled Special
// Invoice. TaxPercentage is set to 99 before every case to prove it is always overwritten.
TEST_F(TaxTest, OwnCategoryThenItemCategoryThenNone) {
    struct Case {
        int64_t item;
        bool missing;
        int16_t category;
        double percentage;
    } cases[] = {
        {1, false, 1, 6},    // its own category
        {15, false, 2, 12},  //
        {3, false, 1, 6},    // none of its own: the item category's
        {22, true, 0, 0},    // none anywhere
        {12, false, 1, 6},   // after a failure the values are set again
        {999, true, 0, 0},   // no such item
    };
    for (const Case& c : cases) {
        host.clearBoxes();
        ModuleContext& m = moduleContext();
        m.TaxPercentage = 99;
        EXPECT_EQ(fnGetTaxDetails(c.item), c.missing) << c.item;
        EXPECT_EQ(m.TaxError, c.missing) << c.item;
        EXPECT_EQ(m.TaxCategoryId, c.category) << c.item;
        EXPECT_DOUBLE_EQ(m.TaxPercentage, c.percentage) << c.item;
        if (!c.missing) {
            EXPECT_TRUE(host.boxes().empty()) << c.item;
            continue;
        }
        ASSERT_EQ(host.boxes().size(), 1u) << c.item;
        EXPECT_EQ(host.boxes()[0].text, kNoTaxMessage);
        EXPECT_EQ(host.boxes()[0].icon, forms::vbInformation);
        EXPECT_EQ(host.boxes()[0].title, "Special Invoice");
    }
}

// An own category of 0 counts as none, so item 15 falls back to its item category, here 2 at 12
// percent.
TEST_F(TaxTest, ItemCategoryIsUsedWhenTheItemsOwnIsZero) {
    conn->Execute("update aItem set TaxCategoryId = 0 where ItemId = 15");
    EXPECT_FALSE(fnGetTaxDetails(15));
    EXPECT_EQ(moduleContext().TaxCategoryId, 2);
    EXPECT_DOUBLE_EQ(moduleContext().TaxPercentage, 12);
}

// Divided by the packing's capacity times the unit's count: 24 pieces with box 2 (12 each) gives
// 2, and 12 with carton 3 (24 each) gives 0.5. A missing unit or capacity row leaves the quantity
// unchanged.
TEST_F(QuantityTest, ConvertToBaseQuantity) {
    // Unit 1 (pieces, count 1): box of 12 (2), carton of 24 (3). Unit 2 has no box.
    struct Case {
        int64_t unit, packing;
        double quantity, expected;
    } cases[] = {
        {1, 2, 24, 2},  {1, 3, 12, 0.5}, {1, 1, 7, 7}, {1, 2, 0, 0},  // nothing to convert
        {2, 2, 24, 24},                                               // no capacity row: unchanged
        {9, 1, 5, 5},                                                 // no unit row: unchanged
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fnConvertToBaseQty(c.unit, c.packing, c.quantity), c.expected)
            << c.unit << "/" << c.packing << "/" << c.quantity;
}

// With Counts 2, 48 / (12 × 2) = 2. A count or capacity of zero or null leaves 48 as it was, so it
// is never divided by zero.
TEST_F(QuantityTest, ZeroOrMissingCountOrCapacityLeavesTheQuantity) {
    conn->Execute("update aUnit set Counts = 2 where UnitId = 1");
    EXPECT_DOUBLE_EQ(fnConvertToBaseQty(1, 2, 48), 2);
    conn->Execute("update aUnit set Counts = 0 where UnitId = 1");
    EXPECT_DOUBLE_EQ(fnConvertToBaseQty(1, 2, 48), 48);
    conn->Execute("update aUnit set Counts = null where UnitId = 1");
    EXPECT_DOUBLE_EQ(fnConvertToBaseQty(1, 2, 48), 48);
    conn->Execute("update aUnit set Counts = 1 where UnitId = 1");
    conn->Execute("update aPackingTypeCapacityDetail set Quantity = 0 where PackingTypeId = 2");
    EXPECT_DOUBLE_EQ(fnConvertToBaseQty(1, 2, 48), 48);
    conn->Execute("update aPackingTypeCapacityDetail set Quantity = null where PackingTypeId = 2");
    EXPECT_DOUBLE_EQ(fnConvertToBaseQty(1, 2, 48), 48);
}

// Expiry depends on ExpiryNoOfDays: zero, none, or no item gives false. An unknown user gives an
// empty name. Arrangement 1 gives true, and 2 and 9 give false.
TEST_F(LookupTest, ExpiryUserNameAndLocationArrangement) {
    EXPECT_TRUE(fnHasExpiry(4));
    EXPECT_FALSE(fnHasExpiry(1));    // no expiry period
    EXPECT_FALSE(fnHasExpiry(999));  // no such item
    conn->Execute("update aItem set ExpiryNoOfDays = 0 where ItemId = 4");
    EXPECT_FALSE(fnHasExpiry(4));

    EXPECT_EQ(fnGetUserName(3), "clerk");
    EXPECT_EQ(fnGetUserName(5), "harbour");  // any shop
    EXPECT_EQ(fnGetUserName(99), "");

    EXPECT_TRUE(fnLocationArrangement(1));
    EXPECT_FALSE(fnLocationArrangement(2));
    EXPECT_FALSE(fnLocationArrangement(9));
}

// With no connection these raise AutomationError to the caller, unlike LogError, which swallows
// its failures.
TEST_F(LookupTest, DatabaseFailuresReachTheCaller) {
    callerContext().adocon = nullptr;
    EXPECT_THROW(fnHasExpiry(4), AutomationError);
    EXPECT_THROW(fnConvertToBaseQty(1, 2, 24), AutomationError);
}

}  // namespace
}  // namespace siq
