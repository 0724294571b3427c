#pragma once
// The arithmetic of one item line that needs no screen: tier price, block price and the
// conversion of base units into packings.
#include <optional>

namespace siq::items {

// One answer row of spSellingPriceFetch; null fields read as 0.
struct SellingPrice {
    double sp = 0, wp = 0, dp = 0, wpqty = 0, dpqty = 0;
    bool forsales = false;
};

// The price the packing quantity q earns: wholesale from wpqty on, discount price from dpqty
// on, else the selling price; a tier that applies but has no positive price gives 0. No row
// gives 0.
double tierPrice(double q, const std::optional<SellingPrice>& price);

// The lowest rate a line may carry: the customer's price when it is set and below the tier
// price (or there is no tier price), else the tier price.
double blockPrice(double customerPrice, double tierPrice);

// value base units in packings, given the capacity row of the item's base unit in the packing
// (none: 0). A divisor of 0 leaves the value; otherwise 3 decimals, half to even.
struct CapacityRow {
    double quantity = 0;
    double counts = 0;
};
double packQuantity(double value, const std::optional<CapacityRow>& capacity);

}  // namespace siq::items
