/*
 * Converts a quantity into packings by dividing it by the unit count times the packing capacity,
 * both read from the database. It also tests whether an item has an expiry period.
 */
#include "common/quantities.h"

#include <string>

#include "common/lookups.h"
#include "platform/ado/sql_quote.h"

namespace siq {

namespace {

double numberOrZero(const Variant& value) {
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

}  // namespace

double fnConvertToBaseQty(int64_t unitId, int64_t packingTypeId, double quantity) {
    // Returns before any query, so a zero quantity costs no database work.
    if (quantity == 0) return 0;
    const std::string unit = ado::sqlNumber(unitId);
    const std::string capacitySql =
        "SELECT ISNULL(Quantity, 0) Quantity "
        " FROM aPackingTypeCapacityDetail"
        " WHERE PackingTypeId = " +
        ado::sqlNumber(packingTypeId) + " AND UnitsId = " + unit;
    // A missing row gives Empty and a Null field gives Null; numberOrZero counts both as 0.
    const double capacity = numberOrZero(firstFieldOf(capacitySql));
    const double counts = numberOrZero(
        firstFieldOf("SELECT ISNULL(Counts, 0) Counts FROM aUnit WHERE UnitId = " + unit));
    const double divisor = counts * capacity;
    if (divisor == 0) return quantity;
    // Example: 24 with a unit count of 2 and a capacity of 6 gives 24 / 12 = 2.
    return quantity / divisor;
}

bool fnHasExpiry(int64_t itemId) {
    const Variant days = firstFieldOf("SELECT ExpiryNoOfDays FROM aItem" +
                                      std::string(" WHERE ItemId = ") + ado::sqlNumber(itemId));
    return !days.isNull() && !days.isEmpty() && days.toDouble() > 0;
}

}  // namespace siq
