/*
 * Fills an existing shop database with bulk benchmark data through one connection. generate checks
 * the counts and opens a transaction unless the caller already holds one. It then either inserts
 * new items (addItems) or reads the shop's current ones (shopItems), and hands those rows to
 * addDocuments, which writes quotation lines and headers that cycle through them. Every insert is
 * a statement prepared once and then filled, run and reset per row by bindAll. A failure rolls
 * back only a transaction opened here, and only that transaction's commit is followed by a refresh
 * of planner statistics.
 */
#include "demo/generator.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ado/backend.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"

namespace siq::demo {

namespace {

using ado::sqlNumber;

// Takes the first column of the first row, falling back when there is no row or it is null; max()
// over an empty table gives null, so the first id becomes 0 + 1 = 1.
int64_t firstInt(ado::Connection& conn, const std::string& sql, int64_t fallback) {
    auto rs = conn.Execute(sql);
    if (rs->Eof() || (*rs)[0].isNull()) return fallback;
    return (*rs)[0].toInt();
}

// Collects the first column of every row, in the order the query returns them.
std::vector<int64_t> ids(ado::Connection& conn, const std::string& sql) {
    std::vector<int64_t> out;
    for (auto rs = conn.Execute(sql); !rs->Eof(); rs->MoveNext()) out.push_back((*rs)[0].toInt());
    return out;
}

// Parameters are numbered from 1, so values[0] fills the first placeholder; stepping until step()
// returns false runs the insert, and reset readies the same statement for the next row's values.
void bindAll(ado::Statement& st, const std::vector<Variant>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i + 1), values[i]);
    while (st.step()) {
    }
    st.reset();
}

// What a generated line takes from an item: its id, packing type, unit and selling price, which
// becomes the line's rate.
struct ItemRow {
    int64_t id;
    int64_t packing;
    int64_t unit;
    double price;
};

std::vector<ItemRow> addItems(ado::Connection& conn, int count, int shopId) {
    const std::string shop = sqlNumber(static_cast<int64_t>(shopId));
    // New ids follow the highest ItemId: with ids up to 250 and count 3, the new ones are 251, 252
    // and 253.
    const int64_t first = firstInt(conn, "select max(ItemId) from aItem", 0) + 1;
    const int64_t godown = firstInt(conn, "select min(GodownId) from aGodown", 1);
    const int64_t baseCurrency = firstInt(
        conn,
        "select c.CurrencyID from aShops s, aCompanyMaster c where s.CompanyId = c.CompanyID "
        "and s.ShopId = " +
            shop,
        1);
    // The first character of the shop's FutureVarchar picks the item type: "B" gives B, anything
    // else, or no shop row, gives A.
    auto typeRs =
        conn.Execute("select substring(FutureVarchar, 1, 1) from aShops where ShopId = " + shop);
    const std::string type =
        (!typeRs->Eof() && (*typeRs)[0].toString() == "B") ? std::string("B") : std::string("A");

    // All five statements are prepared before the loop, so each row only binds and runs.
    auto item = conn.prepareNative(
        "insert into aItem (ItemId, ItemCode, ItemDescription, TaxCategoryId, ItemCategoryID, "
        "Brand, ItemType, Active, UnitsId, ItemRate) values (?, ?, ?, 1, 1, 'Generated', ?, 1, "
        "1, ?)",
        "generated items");
    auto packing = conn.prepareNative(
        "insert into aItemPackingDetail (ItemId, PackingTypeId, PackingBarcode, Active, "
        "PackingSlNo) values (?, 1, ?, 1, 1)",
        "generated packings");
    auto price = conn.prepareNative(
        "insert into aItemPrice (ipItemId, ipPackingTypeId, ipCurrencyId, ipCash, ipSP, ipWP, "
        "ipDP, ipWPQty, ipDPQty, ipForSales) values (?, 1, ?, ?, ?, ?, ?, 10, 50, 1)",
        "generated prices");
    auto stock = conn.prepareNative(
        "insert into aGodownStock (stItemId, stGodownId, stLocationId, stShipmentId, stQuantity, "
        "stItemCost) values (?, ?, 1, 1, 1000, ?)",
        "generated stock");
    auto carried = conn.prepareNative(
        "insert into aShopItemDetail (ShopId, ItemId, ShortcutNo) values (?, ?, ?)",
        "generated shop items");

    std::vector<ItemRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int64_t id = first; id < first + count; ++id) {
        // The selling price follows the id: id 251 gives 5 + 51 = 56, with cost and item rate at
        // 60% (33.6), the second price at 95% and the third at 90%.
        const double sp = 5.0 + static_cast<double>(id % 200);
        const std::string n = std::to_string(id);
        bindAll(*item, {id, "GEN" + n, "Generated item " + n, type, sp * 0.6});
        bindAll(*packing, {id, "G" + n});
        // Two price rows per item, for cash 0 and cash 1, with the same prices.
        for (int cash = 0; cash <= 1; ++cash) {
            bindAll(*price, {id, baseCurrency, cash, sp, sp * 0.95, sp * 0.9});
        }
        bindAll(*stock, {id, godown, sp * 0.6});
        // Shortcut numbers are the id plus 100000; the returned packing and unit of 1 match what
        // the packing and item inserts wrote.
        bindAll(*carried, {static_cast<int64_t>(shopId), id, 100000 + id});
        rows.push_back({id, 1, 1, sp});
    }
    return rows;
}

// The shop's existing items, used when none are generated: only the packing with PackingSlNo 1,
// the highest ipSP over the item's price rows, and 1 when the item has no price row. Sorting by
// ItemId keeps the line order repeatable.
std::vector<ItemRow> shopItems(ado::Connection& conn, int shopId) {
    std::vector<ItemRow> rows;
    auto rs = conn.Execute(
        "select d.ItemId, p.PackingTypeId, i.UnitsId, isnull(max(pr.ipSP), 1) from "
        "aShopItemDetail d, aItemPackingDetail p, aItem i left outer join aItemPrice pr on "
        "pr.ipItemId = i.ItemId where d.ItemId = p.ItemId and i.ItemId = d.ItemId and "
        "p.PackingSlNo = 1 and d.ShopId = " +
        sqlNumber(static_cast<int64_t>(shopId)) +
        " group by d.ItemId, p.PackingTypeId, i.UnitsId order by d.ItemId");
    for (; !rs->Eof(); rs->MoveNext()) {
        rows.push_back({(*rs)[0].toInt(), (*rs)[1].toInt(), (*rs)[2].toInt(), (*rs)[3].toDouble()});
    }
    return rows;
}

void addDocuments(ado::Connection& conn, int documents, int lines, int shopId,
                  const std::vector<ItemRow>& items) {
    const std::string shop = sqlNumber(static_cast<int64_t>(shopId));
    // Invoice ids continue per shop, from 1 for a shop without quotations.
    const int64_t firstId =
        firstInt(conn, "select max(ihInvoiceId) from losSIQuotationHeader where ihShopId = " + shop,
                 0) +
        1;
    // A document's number is this prefix followed by its id; without a prefix row the number is
    // the id alone.
    auto prefixRs = conn.Execute(
        "select Prefix from aPrefix where InterfaceID = 5010 and ShopId = " + shop +
        " and FinancialId = (select FinancialId from aFinancialYear where CurFinancialYear = 1)");
    const std::string prefix = prefixRs->Eof() ? std::string() : (*prefixRs)[0].toString();
    const int64_t financial =
        firstInt(conn, "select FinancialId from aFinancialYear where CurFinancialYear = 1", 1);
    const int64_t department =
        firstInt(conn, "select DepartmentID from aShops where ShopId = " + shop, 0);
    const int64_t godown = firstInt(conn, "select min(GodownId) from aGodown", 1);
    std::vector<int64_t> customers =
        ids(conn, "select CustomerID from aShopCustomerDetails where ShopId = " + shop +
                      " order by CustomerID");
    // A shop without customers gets every document on customer 1.
    if (customers.empty()) customers.push_back(1);

    // The customer id is bound twice more at the end, for the subselects that copy the name and
    // address.
    auto header = conn.prepareNative(
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiced, "
        "ihCreatedTime, ihPosted, ihUserId, ihInvoiceDate, ihCustomerId, ihDepartmentID, "
        "ihTransFinished, ihNoOfDetails, ihNoOfOCDetails, ihProforma, ihInvoiceAmount, "
        "ihDiscount, ihCashInvoice, ihDueDate, ihFinancialID, ihCancelled, ihCompanyID, "
        "ihGoodsReturned, ihDepExRate, ihExchangeRate, ihCustomerName, ihAddress) values "
        "(?, ?, ?, 0, ?, 0, 1, ?, ?, ?, ?, ?, 0, 0, ?, 0, 0, ?, ?, ?, 1, 0, 1, 1, "
        "(select CustomerName from aCustomerMaster where CustomerID = ?), "
        "(select Address1 from aCustomerMaster where CustomerID = ?))",
        "generated headers");
    auto detail = conn.prepareNative(
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, "
        "idPUnitId, idPQuantity, idQuantity, idUnitPrice, idActualUnitPrice, idGodownId, "
        "locationid, shipmentid, reqqty, idFreeQuantity, idCostPrice, idItemTaxPercentage, "
        "idItemTaxAmount, idItemTaxCategory) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1, 0, 0, "
        "?, 6, ?, 1)",
        "generated lines");

    const Date today = siq::today();
    std::size_t next = 0;
    for (int64_t n = 0; n < documents; ++n) {
        const int64_t id = firstId + n;
        // numbered as a shop makes them: the oldest first, a day's documents together
        const std::string day =
            dateToIso(Date{today.days - static_cast<double>((documents - 1 - n) * 90 / documents)});
        double amount = 0;
        for (int l = 0; l < lines; ++l) {
            // next runs across documents, so lines keep cycling through the items instead of
            // restarting for each one; items is only empty here when lines is 0 and the loop never
            // runs.
            const ItemRow& it = items[next++ % items.size()];
            const double qty = 1 + (n + l) % 5;
            const double lineAmount = qty * it.price;
            amount += lineAmount;
            // The 6% tax sits inside the line amount, so 106.00 carries 6.00 of tax; the cost is
            // 60% of the rate.
            bindAll(*detail,
                    {static_cast<int64_t>(shopId), id, it.id, it.packing, it.unit, qty, qty,
                     lineAmount, it.price, godown, it.price * 0.6, lineAmount * 6 / 106});
        }
        const int64_t customer = customers[static_cast<std::size_t>(n) % customers.size()];
        // Written after its lines because the amount is their sum; documents 0, 3, 6 and so on are
        // marked finished and 0, 17, 34 and so on cancelled.
        bindAll(*header, {static_cast<int64_t>(shopId), id, prefix + std::to_string(id), day, day,
                          customer, department, static_cast<int64_t>(n % 3 == 0), lines, amount,
                          day, financial, static_cast<int64_t>(n % 17 == 0), customer, customer});
    }
}

}  // namespace

void generate(ado::Connection& conn, int documents, int linesPerDocument, int items, int shopId) {
    // Zero counts pass: no items falls back to the shop's items, and no documents writes no
    // quotations.
    if (documents < 0 || linesPerDocument < 0 || items < 0) {
        throw AutomationError(err::InvalidProcedureCall, "siq.demo",
                              "generate: counts must not be negative");
    }
    // Inside a caller's transaction the rows join it, and that caller commits or rolls back.
    const bool ownTransaction = !conn.inTransaction();
    if (ownTransaction) conn.BeginTrans();
    try {
        std::vector<ItemRow> rows =
            items > 0 ? addItems(conn, items, shopId) : shopItems(conn, shopId);
        // Without items only lines would fail, so documents of zero lines, or no documents, still
        // go through.
        if (documents > 0 && linesPerDocument > 0 && rows.empty()) {
            throw AutomationError(err::InvalidProcedureCall, "siq.demo",
                                  "generate: shop " + std::to_string(shopId) + " has no items");
        }
        if (documents > 0) addDocuments(conn, documents, linesPerDocument, shopId, rows);
    } catch (...) {
        if (ownTransaction) conn.RollbackTrans();
        throw;
    }
    // Within a caller's transaction neither the commit nor the statistics refresh happens here.
    if (!ownTransaction) return;
    conn.CommitTrans();
    // A bulk load leaves the planner's row counts behind: without fresh ones it reads the
    // register of a large shop through its date index and sorts every row.
    conn.prepareNative("ANALYZE", "ANALYZE")->step();
}

}  // namespace siq::demo
