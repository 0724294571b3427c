// The tier price, the block price and base units to packings, as tables of cases.
#include <gtest/gtest.h>

#include "items/price_rules.h"

namespace siq::items {
namespace {

// The cases read SellingPrice's fields as the selling price, the wholesale price, the discount
// price, the wholesale break quantity and the discount break quantity. At 60 both breaks are
// reached (10 and 50), but the wholesale price wins. Reaching the wholesale break when the
// wholesale price is 0 gives 0 rather than 25, and a break of 0 is never reached.
TEST(TierPrice, QuantityBreaks) {
    const SellingPrice tiers{25, 23.75, 22.5, 10, 50, true};
    const SellingPrice noWholesale{25, 0, 22.5, 10, 50, true};
    const SellingPrice zeroBreaks{25, 23.75, 22.5, 0, 0, true};
    const SellingPrice discountOnly{25, 23.75, 22.5, 0, 5, true};
    struct Case {
        const char* name;
        double q;
        std::optional<SellingPrice> price;
        double expected;
    } cases[] = {
        {"below every break", 9.999, tiers, 25},
        {"exactly the wholesale quantity", 10, tiers, 23.75},
        {"above both breaks: wholesale comes first", 60, tiers, 23.75},
        {"wholesale break reached, no wholesale price", 10, noWholesale, 0},
        {"breaks of 0 never apply", 1000, zeroBreaks, 25},
        {"discount break alone", 5, discountOnly, 22.5},
        {"no price row", 10, std::nullopt, 0},
        {"selling price 0", 1, SellingPrice{0, 0, 0, 0, 0, true}, 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(tierPrice(c.q, c.price), c.expected) << c.name;
}

// A customer price of 0 turns block prices off. When both prices are set the lower one wins, so
// 23.275 beats 24.5 and 26 loses to it. A tier price of 0 leaves the customer's price.
TEST(BlockPrice, CustomerPriceAgainstTier) {
    struct Case {
        const char* name;
        double customer, tier, expected;
    } cases[] = {
        {"block prices off: the tier alone", 0, 24.5, 24.5},
        {"customer price below the tier", 23.275, 24.5, 23.275},
        {"customer price above the tier", 26, 24.5, 24.5},
        {"equal: the tier", 24.5, 24.5, 24.5},
        {"no tier price: the customer's", 20, 0, 20},
        {"neither", 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(blockPrice(c.customer, c.tier), c.expected) << c.name;
}

// The value is divided by capacity times count, so 120/(12·2) = 5, and then rounded to three
// decimals half to even: 0.0125 gives 0.012 and 0.0135 gives 0.014. A zero capacity or count
// returns the value unchanged, and having no row returns 0.
TEST(PackQuantity, BaseUnitsToPackings) {
    struct Case {
        const char* name;
        double value;
        std::optional<CapacityRow> capacity;
        double expected;
    } cases[] = {
        {"no capacity row: 0 packings", 110, std::nullopt, 0},
        {"five-kilogram bags", 110, CapacityRow{5, 1}, 22},
        {"unit counts multiply", 120, CapacityRow{12, 2}, 5},
        {"zero capacity leaves the value", 110, CapacityRow{0, 1}, 110},
        {"zero counts leave the value", 110, CapacityRow{5, 0}, 110},
        {"three decimals", 10, CapacityRow{3, 1}, 3.333},
        {"half to even, down", 0.0125, CapacityRow{1, 1}, 0.012},
        {"half to even, up", 0.0135, CapacityRow{1, 1}, 0.014},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(packQuantity(c.value, c.capacity), c.expected) << c.name;
}

}  // namespace
}  // namespace siq::items
