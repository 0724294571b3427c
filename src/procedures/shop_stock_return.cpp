// spUpdateShopStockSplInvRet document, shop, 'f': the returned lines (idratetype 1) of a
// finished return after despatch go back into the shop's stock, once per document.
#include <algorithm>
#include <cctype>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "procedures/procedure_args.h"
#include "procedures/shop_procedure_list.h"

namespace siq::procedures {

namespace {

using ado::sqlNumber;

// One grouped return line: the item, the shipment (1 when the detail has none) and the summed
// quantity.
struct Returned {
    int64_t item;
    int64_t shipment;
    double quantity;
};

std::vector<Returned> returnedGoods(Connection& conn, const std::string& doc,
                                    const std::string& shop) {
    // Per item and shipment, this sums the requested quantity plus the absolute free quantity,
    // with Null read as 0. doc and shop arrive already formatted by sqlNumber.
    auto rs = conn.Execute(
        "select idItemId, isnull(shipmentid, 1), sum(isnull(reqqty, 0) + "
        "abs(isnull(idFreeQuantity, 0))) from losSIQuotationDetail where idInvoiceId = " +
        doc + " and idShopId = " + shop + " and idRateType = 1 group by idItemId, shipmentid");
    std::vector<Returned> goods;
    for (; !rs->Eof(); rs->MoveNext()) {
        goods.push_back({(*rs)[0].toInt(), (*rs)[1].toInt(), numberOrZero((*rs)[2])});
    }
    return goods;
}

void post(Connection& conn, const std::string& doc, const std::string& shop) {
    auto posted = conn.Execute("select count(*) from mosStockPosting where spShopId = " + shop +
                               " and spInvoiceId = " + doc);
    // An existing mosStockPosting row for this shop and document means it was posted already, so a
    // repeated call changes no stock.
    if (!posted->Eof() && (*posted)[0].toInt() > 0) return;

    const auto goods = returnedGoods(conn, doc, shop);
    if (goods.empty()) return;  // nothing returned yet: a later save may still post
    for (const auto& g : goods) {
        const std::string key = " where ShopId = " + shop + " and ssItemId = " + sqlNumber(g.item) +
                                " and shipmentid = " + sqlNumber(g.shipment);
        // Execute fills changed with the number of rows the update touched.
        long changed = 0;
        conn.Execute(
            "update mosShopStock set ssQuantity = ssQuantity + " + sqlNumber(g.quantity) + key,
            &changed);
        // If no stock row exists yet for that shop, item and shipment, one is inserted holding the
        // returned quantity.
        if (changed == 0) {
            conn.Execute(
                "insert into mosShopStock (ShopId, shipmentid, ssItemId, ssQuantity) "
                "values (" +
                shop + ", " + sqlNumber(g.shipment) + ", " + sqlNumber(g.item) + ", " +
                sqlNumber(g.quantity) + ")");
        }
    }
    // The posting marker is written last, in the same transaction as the stock changes, so a
    // failure before it leaves the document unposted and free to post later.
    conn.Execute("insert into mosStockPosting (spShopId, spInvoiceId, spPostedTime) values (" +
                 shop + ", " + doc + ", getdate())");
}

}  // namespace

ProcedureResult updateShopStockSplInvRet(Connection& conn, const std::vector<Variant>& args) {
    requireArgs("spUpdateShopStockSplInvRet", args, 3);
    const std::string doc = sqlNumber(intArg(args, 0));
    const std::string shop = sqlNumber(intArg(args, 1));
    std::string mode = args[2].toString();
    // Whitespace is stripped, so " f " and "F" both count as finished.
    mode.erase(
        std::remove_if(mode.begin(), mode.end(), [](unsigned char c) { return std::isspace(c); }),
        mode.end());
    if (mode != "f" && mode != "F") return {0, nullptr};  // only finished documents post

    // When the caller already holds a transaction, the posting joins it, and committing or rolling
    // back is left to the caller.
    if (conn.inTransaction()) {
        post(conn, doc, shop);
        return {0, nullptr};
    }
    conn.BeginTrans();
    try {
        post(conn, doc, shop);
    } catch (...) {
        conn.RollbackTrans();
        throw;
    }
    conn.CommitTrans();
    return {0, nullptr};
}

}  // namespace siq::procedures
