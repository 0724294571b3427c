/*
 * Holds the screen-free arithmetic of an item line: choosing the tier price, choosing the block
 * price, and converting base units into packings.
 */
#include "items/price_rules.h"

#include "common/format.h"

namespace siq::items {

double tierPrice(double q, const std::optional<SellingPrice>& price) {
    if (!price) return 0;
    const SellingPrice& p = *price;
    // Example with wpqty 10 and dpqty 5: q of 12 earns wp, q of 7 earns dp, and q of 3 earns sp.
    if (q >= p.wpqty && p.wpqty > 0) return p.wp > 0 ? p.wp : 0;
    if (q >= p.dpqty && p.dpqty > 0) return p.dp > 0 ? p.dp : 0;
    return p.sp > 0 ? p.sp : 0;
}

double blockPrice(double customerPrice, double tier) {
    const double c = customerPrice;
    if (c != 0 && (tier <= 0 || c < tier || c < 0)) return c;
    return tier;
}

double packQuantity(double value, const std::optional<CapacityRow>& capacity) {
    if (!capacity) return 0;
    const double divisor = capacity->quantity * capacity->counts;
    if (divisor == 0) return value;
    return roundTo(value / divisor, 3, Rounding::HalfToEven);
}

}  // namespace siq::items
