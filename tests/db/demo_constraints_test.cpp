// The demo data keeps every promise the component's statements rely on: one query per
// promise, each expected to find no offending row (or the one row it needs).
#include <string>
#include <vector>

#include "demo_fixture.h"

using DemoConstraints = DemoDb;

namespace {

// One promise: a label for failure messages, a query, and the text expected in the first column of
// its first row.
struct Check {
    const char* what;
    const char* sql;
    const char* expected;
};

}  // namespace

// A sold line (idRateType 0) must sit at location 1 and shipment 1 in the default godown, the one
// with the lowest GodownId; location 1 must belong to that godown, and every stock row's location
// must be in its own godown.
TEST_F(DemoConstraints, SoldLinesMeetTheDefaultGodownLocationAndShipment) {
    const std::vector<Check> checks = {
        {"min shipment is 1", "select min(sShipmentId) from aShipment", "1"},
        {"location 1 is in the default godown",
         "select count(*) from loiLocation where lLocationId = 1 and lGodownId = "
         "(select min(GodownId) from aGodown)",
         "1"},
        {"sold lines at location 1 and shipment 1",
         "select count(*) from losSIQuotationDetail where idRateType = 0 and "
         "(locationid <> 1 or shipmentid <> 1)",
         "0"},
        {"sold lines in the default godown",
         "select count(*) from losSIQuotationDetail where idRateType = 0 and "
         "idGodownId <> (select min(GodownId) from aGodown)",
         "0"},
        {"stock rows sit at locations of their own godown",
         "select count(*) from vwInquiryGodownStockAllLocation gs where not exists "
         "(select 1 from loiLocation l where l.lLocationId = gs.gsLocationId and "
         "l.lGodownId = gs.gsGodownId)",
         "0"},
    };
    // The label is streamed into the failure, so a broken promise is named in the output.
    for (const auto& c : checks) EXPECT_EQ(first(c.sql), c.expected) << c.what;
}

// Settings, the current financial year, package settings and the company each have exactly one
// row. No company and currency pair has more than one exchange rate (no group has a count above
// 1), and every document belongs to company 1.
TEST_F(DemoConstraints, SingleRowSettings) {
    const std::vector<Check> checks = {
        {"one aSettings row", "select count(*) from aSettings", "1"},
        {"one current financial year",
         "select count(*) from aFinancialYear where CurFinancialYear = 1", "1"},
        {"one package settings row", "select count(*) from aPackageSettings", "1"},
        {"one company", "select count(*) from aCompanyMaster", "1"},
        {"one rate per company and currency",
         "select count(*) from (select CompanyID, CurrencyID from ExchangeRateDetail "
         "group by CompanyID, CurrencyID having count(*) > 1) x",
         "0"},
        {"company 1 on every document",
         "select count(*) from losSIQuotationHeader where ihCompanyID <> 1", "0"},
    };
    for (const auto& c : checks) EXPECT_EQ(first(c.sql), c.expected) << c.what;
}

// Rows the print lookups join to must exist: a city and country for every customer and shop, a
// capacity row for every line's packing and unit, exactly one description per item, a known
// customer per document, and packing 1 for every item.
TEST_F(DemoConstraints, PrintFindsCitiesCapacitiesAndDescriptions) {
    const std::vector<Check> checks = {
        {"customers without city or country",
         "select count(*) from aCustomerMaster c where not exists (select 1 from aCity t where "
         "t.CityId = c.CityId) or not exists (select 1 from aCountryMaster k where k.CountryId = "
         "c.CountryId)",
         "0"},
        {"shops without city or country",
         "select count(*) from aShops s where not exists (select 1 from aCity t where t.CityId = "
         "s.CityId) or not exists (select 1 from aCountryMaster k where k.CountryId = s.CountryId)",
         "0"},
        {"lines without a capacity row",
         "select count(*) from losSIQuotationDetail d where not exists (select 1 from "
         "aPackingTypeCapacityDetail cd where cd.PackingTypeId = d.idPackingTypeId and "
         "cd.UnitsId = d.idPUnitId)",
         "0"},
        {"items without exactly one description",
         "select count(*) from aItem i where (select count(*) from vwItemDescription v where "
         "v.ItemId = i.ItemId) <> 1",
         "0"},
        {"documents of unknown customers",
         "select count(*) from losSIQuotationHeader h where not exists (select 1 from "
         "aCustomerMaster c where c.CustomerID = h.ihCustomerId)",
         "0"},
        {"item packings whose unit has no capacity row",
         "select count(*) from aItemPackingDetail p, aItem i where p.ItemId = i.ItemId and not "
         "exists (select 1 from aPackingTypeCapacityDetail cd where cd.PackingTypeId = "
         "p.PackingTypeId and cd.UnitsId = i.UnitsId)",
         "0"},
        {"first packing of every item",
         "select count(*) from aItem i where not exists (select 1 from aItemPackingDetail p where "
         "p.ItemId = i.ItemId and p.PackingSlNo = 1)",
         "0"},
    };
    for (const auto& c : checks) EXPECT_EQ(first(c.sql), c.expected) << c.what;
}

// Fixed values: prefix RB for interface 5008, shop 1 and the current year. Four other-charge
// accounts and ten B-type items at shop 2. Seven register titles, matching the order test below,
// and thirty-two layout rows for the editor list, found with the same trimmed, upper-cased name
// match.
TEST_F(DemoConstraints, FixedValuesTheStatementsExpect) {
    const std::vector<Check> checks = {
        {"RB prefix (interface 5008) of shop 1",
         "select Prefix from aPrefix where InterfaceID = 5008 and ShopId = 1 and FinancialId = "
         "(select FinancialId from aFinancialYear where CurFinancialYear = 1)",
         "RB"},
        {"despatch expiry issues under 5009",
         "select count(*) from loiExpiryIssueDetails where eidInterfaceId <> 5009", "0"},
        {"non-restricted types d and z",
         "select count(distinct norType) from losNonRestrictedItems where norType in ('d', 'z')",
         "2"},
        {"print messages DINV and pos of shop 1",
         "select count(distinct TransType) from aShopPrintMessages where ShopId = 1 and "
         "TransType in ('DINV', 'pos')",
         "2"},
        {"other-charge accounts (uncontrolled, income or expense, outside bank/sales/purchases)",
         "select count(distinct AccountID) from aAccountMaster, aGroupMaster where "
         "ControlledAccount is null and aAccountMaster.GroupID = aGroupMaster.GroupID and "
         "aAccountMaster.GroupID <> (select BankGroupID from aSettings) and "
         "aAccountMaster.GroupID <> (select SalesGroupID from aSettings) and "
         "aAccountMaster.GroupID <> (select PurchaseGroupID from aSettings) and "
         "(aGroupMaster.AccountType = 'I' or aGroupMaster.AccountType = 'E')",
         "4"},
        {"B-type items carried by shop 2",
         "select count(*) from aItem a, aShopItemDetail s where a.ItemId = s.ItemId and "
         "s.ShopId = 2 and a.ItemType = 'B'",
         "10"},
        {"every item has a type", "select count(*) from aItem where ItemType is null", "0"},
        {"alias rows 1 and 2", "select count(*) from aAlias where AliasId in (1, 2)", "2"},
        {"register column titles",
         "select count(*) from aTables t, aTableColumns tc where t.TableId = tc.TableId and "
         "TableName = 'losSIQuotationHeader'",
         "7"},
        {"editor list layout",
         "select count(*) from aListViewDetails where lvwdId = (select lvwId from aListViewHeader "
         "where ltrim(rtrim(upper(lvwTransName))) = 'FRMINV' and ltrim(rtrim(upper(lvwName))) = "
         "'LVWBILLITEMS' and ltrim(rtrim(upper(lvwModuleName))) = 'SPECIALINVOICE')",
         "32"},
        {"users: rights NEDUP, ADMIN and none",
         "select count(*) from loUsers u where u.ShopId = 1 and u.UserId in (1, 2, 3) and "
         "(select count(*) from loUserRights r where r.UserId = u.UserId) = "
         "case u.UserId when 3 then 0 else 1 end",
         "3"},
    };
    for (const auto& c : checks) EXPECT_EQ(first(c.sql), c.expected) << c.what;
}

TEST_F(DemoConstraints, RegisterTitlesComeBackInOrder) {
    // The query has no order by, so the check covers the order in which the rows come back.
    auto rs = conn->Execute(
        "select tc.columnheader,tc.columnname from atables t,atablecolumns tc where t.tableid = "
        "tc.tableid and tablename ='losSIQuotationHeader'");
    std::vector<std::string> titles;
    for (; !rs->Eof(); rs->MoveNext()) titles.push_back(rs->Fields(0).Value().toString());
    const std::vector<std::string> expected = {"Quotation Id", "Quotation No", "Quotation date",
                                               "Customer",     "Amount",       "Cancelled",
                                               "Finished"};
    EXPECT_EQ(titles, expected);
}

// Setting columns to themselves still runs an update on the header and its lines; inside one
// transaction, the exchange rate must read back exactly as before.
TEST_F(DemoConstraints, NoOpRefreshRewritesRowsUnchanged) {
    const std::string before = first(
        "select ihExchangeRate from losSIQuotationHeader where "
        "ihInvoiceId = 1 and ihShopId = 1");
    conn->BeginTrans();
    conn->Execute(
        "Update losSIQuotationHeader set ihexchangerate=ihexchangerate  where "
        "ihinvoiceid=1 and ihshopid=1");
    conn->Execute(
        "Update losSIQuotationDetail set idratetype=idratetype where  idinvoiceid=1 and "
        "idshopid=1");
    conn->CommitTrans();
    EXPECT_EQ(first("select ihExchangeRate from losSIQuotationHeader where ihInvoiceId = 1 and "
                    "ihShopId = 1"),
              before);
}
