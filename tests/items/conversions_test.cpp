// Packing conversion and the cost-price currency factor against the demo shop.
#include <gtest/gtest.h>

#include "items/frmPopupItem.h"
#include "support/demo_workspace.h"

namespace siq::items {
namespace {

class ConversionsTest : public testing::DemoWorkspaceTest {
  protected:
    ConversionsTest() : DemoWorkspaceTest("items") {}

    frmPopupItem screen;  // not loaded: these members need no editor
};

TEST_F(ConversionsTest, StockInPackingsOfTheItem) {
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 5, 110), 22);  // bags of 5 kg
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(6, 3, 200), 8.333);
    // Item 1 is sold by weight: the carton has no capacity row in kilograms.
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 3, 110), 0);
    conn->Execute("update aPackingTypeCapacityDetail set Quantity = 0 where PackingTypeId = 5");
    EXPECT_DOUBLE_EQ(screen.getConvertedPackQuantity(1, 5, 110), 110);
}

TEST_F(ConversionsTest, CostPriceCurrencyFactor) {
    const double rate2 =
        conn->Execute(
                "select sellingrate from exchangeratedetail where currencyid = 2 and "
                "companyid = 1")
            ->Fields(0)
            .Value()
            .toDouble();
    const double rate1 =
        conn->Execute(
                "select sellingrate from exchangeratedetail where currencyid = 1 and "
                "companyid = 1")
            ->Fields(0)
            .Value()
            .toDouble();
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(1), 1);
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(2), rate2 / rate1);
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(99), 0);  // no rate for the target currency
    // Without a rate for the inventory currency there is no cost to convert.
    conn->Execute("delete from exchangeratedetail where currencyid = 1");
    EXPECT_DOUBLE_EQ(screen.ConvertCostPrice(2), 0);
}

}  // namespace
}  // namespace siq::items
