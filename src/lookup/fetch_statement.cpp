/*
 * Builds the T-SQL text the lookup grid runs. fetchItemStatement joins items, packings,
 * descriptions, godown stock and the shop's item list. filteredStatement narrows that text by the
 * one column filterColumnFor gives for the chosen field. Only shopId and the filter text enter as
 * values, both through the quoting helpers, and the item-type condition is one of two fixed
 * strings.
 */
#include "lookup/fetch_statement.h"

#include <array>
#include <utility>

#include "common/number_reader.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/dispatch.h"

namespace siq::lookup {

std::string itemTypeFilterFor(std::string_view firstLetter) {
    // The whole argument is compared after upper-casing, so "b" and "B" give ='B', while "" or
    // "Bx" give <>'B'.
    return upperAscii(firstLetter) == "B" ? " and a.itemtype ='B'" : " and a.itemtype <>'B'";
}

std::string fetchItemStatement(std::string_view shopItemType, int32_t shopId) {
    // The stock condition stays commented out: every item with a stock row is offered,
    // whatever its quantity.
    return std::string("select distinct (a.itemid), a.itemcode, v.itemdescription, ") +
           " p.packingtypename,a.brand,a.modelno,p.PackingTypeID,isnull(a.part_code,'')part_code "
           "from aitem a, apackingtype p, " +
           " aitempackingdetail ap, vwitemdescription v,( select gsitemid,sum(gsstock) stock from "
           "vwinquirygodownstockalllocation group by " +
           "gsitemid) gdnstock left outer join (select inditemid, "
           "isnull(sum(isnull(issuedgood,0)),0) qty " +
           " from vwalreadyissueditems group by inditemid) vr on" +
           " gdnstock.gsitemid=vr.inditemid , " +
           " ashopitemdetail sd Where a.itemid=gdnstock.gsitemid /* and gdnstock.stock - "
           "isnull(qty,0)>0 */ " +
           " and a.itemID = v.itemID " + itemTypeFilterFor(shopItemType) +
           " And a.active=1 and a.itemID = ap.itemID " +
           " And ap.packingtypeid = P.packingtypeid AND a.itemid=sd.itemid and " +
           " sd.shopid= " + ado::sqlNumber(shopId) + " and ap.active = 1";
}

std::string filterColumnFor(std::string_view field) {
    // The keys are the filter field names, and both spellings of model number map to the same
    // column.
    static constexpr std::array<std::pair<const char*, const char*>, 7> kColumns{{
        {"ItemDescription", "v.itemdescription"},
        {"ItemCode", "a.itemcode"},
        {"Brand", "a.brand"},
        {"Model No", "a.modelno"},
        {"ModelNo", "a.modelno"},
        {"Part_code", "a.Part_code"},
        {"PackingType", "p.packingtypename"},
    }};
    for (const auto& [name, column] : kColumns)
        if (iequals(field, name)) return column;
    // An empty result makes filteredStatement return the statement without narrowing it.
    return {};
}

std::string filteredStatement(std::string_view statement, std::string_view column,
                              std::string_view text) {
    std::string sql(statement);
    // "order" and "where" are searched in a lower-case copy so any letter case matches, while sql
    // keeps its own case.
    const std::string lower = lowerAscii(sql);
    if (const auto order = lower.find("order"); order != std::string::npos) sql.resize(order);
    if (column.empty()) return sql;
    // Only the part before the cut is checked. The item statement contains "Where", so its filter
    // is joined with " and ".
    const bool hasWhere = lower.substr(0, sql.size()).find("where") != std::string::npos;
    sql += hasWhere ? " and " : " where ";
    sql += column;
    // For column a.brand and text "abc", this appends " and a.brand like " followed by the quoted
    // '%abc%', matching the text anywhere in the column.
    sql += " like " + ado::sqlText("%" + std::string(text) + "%");
    return sql;
}

}  // namespace siq::lookup
