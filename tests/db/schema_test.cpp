// The schema holds every object the component names, and no column name that would make an
// unqualified name in its statements ambiguous.
#include <set>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "platform/ado/backend.h"
#include "platform/automation/dispatch.h"

namespace {

// Gathers the column names of a table or view, lowercased through siq::lowerAscii, so the checks
// below can use lowercase spellings whatever case the schema declares; an unknown name yields an
// empty set, which the tests read as "absent".
std::set<std::string> columnsOf(siq::ado::Connection& conn, const std::string& table) {
    std::set<std::string> names;
    // A null pointer from tableColumns means the schema does not know the name, and the set stays
    // empty.
    if (const auto* cols = conn.schema().tableColumns(table))
        for (const auto& c : *cols) names.insert(siq::lowerAscii(c.name));
    return names;
}

}  // namespace

using SchemaTest = DemoDb;

// Every name the component uses must resolve to an object with at least one column, and each view
// must also run against the demo data.
TEST_F(SchemaTest, HasEveryTableAndViewTheComponentNames) {
    const std::vector<std::string> tables = {"losSIQuotationHeader",
                                             "losSIQuotationDetail",
                                             "losSpecialOC",
                                             "losLocationArrivalDetails",
                                             "losExpiryArrivalDetails",
                                             "loiExpiryIssueDetails",
                                             "meiSpecialDespatchToShopHeader",
                                             "mosShopStock",
                                             "aItem",
                                             "aItemCategory",
                                             "aTaxCategoryMaster",
                                             "aUnit",
                                             "aPackingType",
                                             "aItemPackingDetail",
                                             "aPackingTypeCapacityDetail",
                                             "aShopItemDetail",
                                             "losNonRestrictedItems",
                                             "aGodown",
                                             "aShipment",
                                             "loiLocation",
                                             "losLocation",
                                             "aCustomerMaster",
                                             "aShopCustomerDetails",
                                             "aVendorMaster",
                                             "aAccountMaster",
                                             "aGroupMaster",
                                             "aShopCashAccountDetails",
                                             "aSalespersonMaster",
                                             "aShopSalespersonDetails",
                                             "aCurrencyMaster",
                                             "ExchangeRate",
                                             "ExchangeRateDetail",
                                             "aCompanyMaster",
                                             "aDepartmentMaster",
                                             "aCity",
                                             "aCountryMaster",
                                             "aShops",
                                             "aPackageSettings",
                                             "aSettings",
                                             "losSettings",
                                             "aAlias",
                                             "aPrefix",
                                             "aFinancialYear",
                                             "aShopPrintMessages",
                                             "loUsers",
                                             "loUserRights",
                                             "aListViewHeader",
                                             "aListViewDetails",
                                             "aTables",
                                             "aTableColumns",
                                             "LosInvoiceHeader"};
    const std::vector<std::string> views = {"vwItemDescription", "vwInquiryGodownStockAllLocation",
                                            "vwAlreadyIssuedItems", "vwShopCloseDate"};
    // Pins the list length at 51, so a dropped entry shows up as a count mismatch instead of
    // quietly narrowing what is checked.
    ASSERT_EQ(tables.size(), 51u);
    for (const auto& t : tables) {
        EXPECT_FALSE(columnsOf(*conn, t).empty()) << t;
    }
    for (const auto& v : views) {
        EXPECT_FALSE(columnsOf(*conn, v).empty()) << v;
        // count(*) always returns one row, so "EMPTY" here could only mean the statement produced
        // no row; the check shows the view's definition runs, not just that it is declared.
        EXPECT_NE(first("select count(*) from " + v), "EMPTY") << v;
    }
}

// The listed columns must not exist in the named table, since a column of that name elsewhere in a
// joined statement would otherwise become ambiguous when named unqualified.
TEST_F(SchemaTest, UnqualifiedNamesResolveToOneTable) {
    struct Absent {
        std::string table;
        std::vector<std::string> columns;
    };
    const std::vector<Absent> cases = {
        {"aItem", {"shopid", "packingtypeid", "unitid"}},
        {"aUnit", {"unitsid"}},
        {"aGodown", {"locationid", "shipmentid", "lgodownid", "llocationid"}},
        {"loiLocation", {"locationid", "shipmentid", "godownid"}},
        {"aAccountMaster", {"shopid", "cashaccountid"}},
        {"aShops", {"cityname", "countryname"}},
        {"aCity", {"address"}},
        {"aCountryMaster", {"address"}},
        {"losSIQuotationHeader", {"locationid", "shipmentid", "iddescription", "godownid"}},
        {"aCustomerMaster", {"shopid"}},
    };
    for (const auto& c : cases) {
        const auto columns = columnsOf(*conn, c.table);
        // An empty set would pass every count check below trivially, so the table's presence is
        // asserted first.
        ASSERT_FALSE(columns.empty()) << c.table;
        for (const auto& col : c.columns)
            EXPECT_EQ(columns.count(col), 0u) << c.table << "." << col;
    }
    // No column of either detail table may start with the header's "ih"; rfind(prefix, 0) is 0
    // only for a leading match, so "ihinvoiceid" fails and "idinvoiceid" gives npos and passes.
    for (const char* detail : {"losSIQuotationDetail", "losSpecialOC"}) {
        for (const auto& col : columnsOf(*conn, detail)) {
            EXPECT_NE(col.rfind("ih", 0), 0u) << detail << "." << col;
        }
    }
}

// The insert names only shop, invoice and item; idratetype and despatch must then come out as 0
// from their defaults, and idDetailId must be generated as a positive key. The selects find the
// inserted row by invoice 99.
TEST_F(SchemaTest, DetailInsertLeavesKeyAndDefaultsToTheDatabase) {
    conn->Execute(
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId) values (1, 99, 1)");
    EXPECT_EQ(first("select idratetype from losSIQuotationDetail where idInvoiceId = 99"), "0");
    EXPECT_EQ(first("select despatch from losSIQuotationDetail where idInvoiceId = 99"), "0");
    EXPECT_GT(number("select idDetailId from losSIQuotationDetail where idInvoiceId = 99"), 0);
    // The same holds for arrival details: ladCancel, not given in the insert, must default to 0.
    conn->Execute(
        "insert into losLocationArrivalDetails (ladInterfaceId, ladShopId, ladTransId, "
        "ladDetailId) values (5010, 1, 99, 1)");
    EXPECT_EQ(first("select ladCancel from losLocationArrivalDetails where ladTransId = 99"), "0");
}

// Declared text columns compare without case for =, like and in, so 'ISLAND traders' finds the
// stored customer; the last case shows matching is not loosened otherwise, as 'Island Trader'
// without its final s finds 0 rows.
TEST_F(SchemaTest, TextsCompareWithoutRegardToCaseAsDeclared) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // Expected values are counts as text, because first() returns the field as text.
    const Case cases[] = {
        {"select count(*) from aCustomerMaster where CustomerName = 'ISLAND traders'", "1"},
        {"select count(*) from aCustomerMaster where CustomerName like 'island%'", "1"},
        {"select count(*) from aCustomerMaster where CustomerName in ('island TRADERS')", "1"},
        {"select count(*) from losSIQuotationHeader where ihCustomerName = 'island traders' and "
         "ihInvoiceNo = 'sq1'",
         "1"},
        {"select count(*) from aCustomerMaster where CustomerName = 'Island Trader'", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(first(c.sql), c.expected) << c.sql;
}

// Generated keys go on after the rows the demo brings, whichever database holds them.
TEST_F(SchemaTest, NewKeysFollowTheDemoRows) {
    // The next generated key must be exactly one above the demo's highest; if the demo's highest
    // idDetailId were 40, the new row must get 41.
    const long long highest = number("select max(idDetailId) from losSIQuotationDetail");
    conn->Execute(
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId) values (1, 98, 1)");
    EXPECT_EQ(number("select idDetailId from losSIQuotationDetail where idInvoiceId = 98"),
              highest + 1);
}
