/*
 * Checks the pieces that build the lookup's item fetch SQL: the item-type filter chosen from a
 * letter, the map from a filter field name to its column, the joining of a LIKE condition onto a
 * statement, and the finished item statement. Each table-driven test loops over its cases and tags
 * a failure with the input that caused it.
 */
#include <gtest/gtest.h>

#include "lookup/fetch_statement.h"

namespace siq::lookup {
namespace {

// Only a first letter of B, in either case, selects items of type B; any other letter, an empty
// string or a blank gives the <>'B' filter.
TEST(FetchStatementTest, ItemTypeFilterFollowsTheFirstLetterInAnyCase) {
    const struct {
        const char* letter;
        const char* filter;
    } cases[] = {
        {"B", " and a.itemtype ='B'"},  {"b", " and a.itemtype ='B'"},
        {"A", " and a.itemtype <>'B'"}, {"", " and a.itemtype <>'B'"},
        {" ", " and a.itemtype <>'B'"},
    };
    for (const auto& c : cases) EXPECT_EQ(itemTypeFilterFor(c.letter), c.filter) << c.letter;
}

// Where both spellings must work, both are listed as separate cases; an unknown or empty field
// name maps to an empty column.
TEST(FetchStatementTest, FilterFieldsMapToTheirColumns) {
    const struct {
        const char* field;
        const char* column;
    } cases[] = {
        {"ItemDescription", "v.itemdescription"},
        {"ItemCode", "a.itemcode"},
        {"Brand", "a.brand"},
        {"Model No", "a.modelno"},
        {"ModelNo", "a.modelno"},
        {"Part_Code", "a.Part_code"},
        {"part_code", "a.Part_code"},
        {"PackingType", "p.packingtypename"},
        {"ItemCategoryID", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(filterColumnFor(c.field), c.column) << c.field;
}

// An existing "where" in any letter case (here "Where") makes the condition join with "and";
// without one, a new "where" is started.
TEST(FetchStatementTest, FilterJoinsTheConditionAndQuotesTheText) {
    EXPECT_EQ(filteredStatement("select a from t Where x=1", "a.brand", "Volta"),
              "select a from t Where x=1 and a.brand like '%Volta%'");
    // A single quote in the typed text is doubled, so x' becomes x'' and the whole text stays
    // inside the '%...%' pattern.
    EXPECT_EQ(filteredStatement("select a from t", "a.brand", "Volta"),
              "select a from t where a.brand like '%Volta%'");
    // An order part goes, and no typed text can close the quoted pattern.
    EXPECT_EQ(filteredStatement("select a from t where x=1 order by a", "a.brand", "x' or '1'='1"),
              "select a from t where x=1  and a.brand like '%x'' or ''1''=''1%'");
    // With an empty column the order part is still cut off, but nothing is added, so the blank
    // before "ORDER BY" is left at the end.
    EXPECT_EQ(filteredStatement("select a from t where x=1 ORDER BY a", "", "Volta"),
              "select a from t where x=1 ");
}

TEST(FetchStatementTest, ItemStatementCarriesFilterAndShopAndKeepsTheStockTestCommentedOut) {
    // The letter "B" and shop 2 are spliced into the statement as literal text.
    const std::string sql = fetchItemStatement("B", 2);
    EXPECT_NE(sql.find(" and a.itemID = v.itemID  and a.itemtype ='B' And a.active=1"),
              std::string::npos);
    EXPECT_NE(sql.find(" sd.shopid= 2 and ap.active = 1"), std::string::npos);
    EXPECT_NE(sql.find("/* and gdnstock.stock - isnull(qty,0)>0 */"), std::string::npos);
    // The finished statement carries no order clause at all.
    EXPECT_EQ(sql.find("order"), std::string::npos);
}

}  // namespace
}  // namespace siq::lookup
