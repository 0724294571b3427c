// spQuoteDiscount 'item description': the wholesale and discount quantity thresholds
// (wpqty, dpqty) of the item's first packing. Callers send each apostrophe as '?'.
#include <optional>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "procedures/procedure_args.h"
#include "procedures/shop_procedure_list.h"

namespace siq::procedures {

namespace {

using ado::sqlNumber;
using ado::sqlText;

std::optional<int64_t> findItem(Connection& conn, const std::string& description) {
    auto rs = conn.Execute("select ItemId from vwItemDescription where ItemDescription = " +
                           sqlText(description) + " order by ItemId");
    if (rs->Eof() && description.find('?') != std::string::npos) {
        // A '?' may stand for an apostrophe of the stored description.
        rs = conn.Execute(
            "select ItemId from vwItemDescription where upper(replace(ItemDescription, '''', "
            "'?')) = upper(" +
            sqlText(description) + ") order by ItemId");
    }
    if (rs->Eof()) return std::nullopt;
    return (*rs)[0].toInt();
}

}  // namespace

ProcedureResult quoteDiscount(Connection& conn, const std::vector<Variant>& args) {
    requireArgs("spQuoteDiscount", args, 1);
    std::vector<std::vector<Variant>> rows;
    if (auto item = findItem(conn, args[0].toString())) {
        auto rs = conn.Execute(
            "select p.ipWPQty, p.ipDPQty from aItemPrice p, aItemPackingDetail d where "
            "p.ipItemId = " +
            sqlNumber(*item) +
            " and d.ItemId = p.ipItemId and d.PackingTypeId = p.ipPackingTypeId "
            "order by d.PackingSlNo, p.ipCash, p.ipCurrencyId");
        if (!rs->Eof()) rows.push_back({numberOrZero((*rs)[0]), numberOrZero((*rs)[1])});
    }
    return {0, ado::Recordset::fromRows({"wpqty", "dpqty"}, std::move(rows))};
}

}  // namespace siq::procedures
