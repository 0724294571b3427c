// spSellingPriceFetch company, shop, customer, item, packing type, cash flag, currency:
// one row sp, wp, dp, wpqty, dpqty, forsales; no row when the packing has no price.
#include <cmath>
#include <optional>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "procedures/procedure_args.h"
#include "procedures/shop_procedure_list.h"

namespace siq::procedures {

namespace {

using ado::sqlNumber;

// One price row from aItemPrice. Every field starts at 0, and Null columns also read as 0 through
// numberOrZero, so a row with missing values is still returned.
struct Price {
    double sp = 0, wp = 0, dp = 0, wpqty = 0, dpqty = 0;
    int64_t forsales = 0;
};

// The price row of that currency; the row for the asked kind of sale (cash or credit) wins
// over the other kind.
std::optional<Price> findPrice(Connection& conn, int64_t item, int64_t packing, int64_t currency,
                               int cash) {
    // The order by puts the row whose ipCash equals the asked flag first, and only the first row
    // is read. For example, cash 1 with rows for ipCash 0 and 1 returns the ipCash 1 row; with
    // only an ipCash 0 row, that row is used.
    auto rs = conn.Execute(
        "select ipSP, ipWP, ipDP, ipWPQty, ipDPQty, ipForSales from aItemPrice where ipItemId = " +
        sqlNumber(item) + " and ipPackingTypeId = " + sqlNumber(packing) +
        " and ipCurrencyId = " + sqlNumber(currency) +
        " order by case when ipCash = " + sqlNumber(cash) + " then 0 else 1 end");
    if (rs->Eof()) return std::nullopt;
    Price p;
    p.sp = numberOrZero((*rs)[0]);
    p.wp = numberOrZero((*rs)[1]);
    p.dp = numberOrZero((*rs)[2]);
    p.wpqty = numberOrZero((*rs)[3]);
    p.dpqty = numberOrZero((*rs)[4]);
    p.forsales = static_cast<int64_t>(numberOrZero((*rs)[5]));
    return p;
}

// Gives the first column of the first row as a number, or nothing when the query returns no row or
// a Null, for single-value lookups.
std::optional<double> firstNumber(Connection& conn, const std::string& sql) {
    auto rs = conn.Execute(sql);
    if (rs->Eof() || (*rs)[0].isNull()) return std::nullopt;
    return (*rs)[0].toDouble();
}

// Rounds to four decimals: 12.345678 times 10000 is 123456.78, which rounds to 123457 and divides
// back to 12.3457.
double money(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

}  // namespace

ProcedureResult sellingPriceFetch(Connection& conn, const std::vector<Variant>& args) {
    requireArgs("spSellingPriceFetch", args, 7);
    const int64_t company = intArg(args, 0);
    const int64_t item = intArg(args, 3);
    const int64_t packing = intArg(args, 4);
    // Any nonzero cash argument becomes 1, so the value compared with ipCash in findPrice is only
    // ever 0 or 1.
    const int cash = intArg(args, 5) != 0 ? 1 : 0;
    const int64_t currency = intArg(args, 6);

    std::optional<Price> price = findPrice(conn, item, packing, currency, cash);
    if (!price) {
        // No price in that currency: the base currency's price at today's selling rates.
        auto base = firstNumber(
            conn, "select CurrencyID from aCompanyMaster where CompanyID = " + sqlNumber(company));
        // The fallback runs only when the company has a base currency and it differs from the
        // asked currency; otherwise no price row is returned.
        if (base && static_cast<int64_t>(*base) != currency) {
            const std::string rateSql =
                "select SellingRate from ExchangeRateDetail where "
                "CompanyID = " +
                sqlNumber(company) + " and CurrencyID = ";
            auto rateBase = firstNumber(conn, rateSql + sqlNumber(static_cast<int64_t>(*base)));
            auto rateTo = firstNumber(conn, rateSql + sqlNumber(currency));
            // Both rates must exist and be positive, so the division below never divides by zero
            // or flips the sign of a price.
            if (rateBase && rateTo && *rateBase > 0 && *rateTo > 0) {
                price = findPrice(conn, item, packing, static_cast<int64_t>(*base), cash);
                if (price) {
                    // For example, a base selling rate of 1 and a target rate of 3.75 give a
                    // factor of 3.75, so an sp of 10 becomes 37.5. Only sp, wp and dp are
                    // converted; the quantities and forsales stay as read.
                    const double factor = *rateTo / *rateBase;
                    price->sp = money(price->sp * factor);
                    price->wp = money(price->wp * factor);
                    price->dp = money(price->dp * factor);
                }
            }
        }
    }

    // An empty rows vector still yields a recordset with the six named columns, so the caller sees
    // no row rather than an error.
    std::vector<std::vector<Variant>> rows;
    if (price) {
        rows.push_back({price->sp, price->wp, price->dp, price->wpqty, price->dpqty,
                        Variant(static_cast<long long>(price->forsales))});
    }
    return {0, ado::Recordset::fromRows({"sp", "wp", "dp", "wpqty", "dpqty", "forsales"},
                                        std::move(rows))};
}

}  // namespace siq::procedures
