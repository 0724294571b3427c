// Statements of the screens, sent as the screens send them, find the demo shop's rows.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demo_fixture.h"
#include "platform/automation/variant.h"

using ScreenStatements = DemoDb;

namespace {

// Builds the compact yyyymmdd text the register compares with by slicing the ISO form: characters
// 0–3, 5–6 and 8–9, dropping the dashes at positions 4 and 7.
std::string yyyymmdd(siq::Date d) {
    std::string iso = siq::dateToIso(d);
    return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2);
}

// The register's from date: process date less the back days, or the close date when earlier.
siq::Date fromDate(ScreenStatements* t, int shop, siq::Date processDate) {
    // The setting is read as text and parsed with stod; a shop without a settings row would make
    // first() return "EMPTY" and stod throw.
    const double back = std::stod(
        t->first("select sNoofBackDays from LOsSettings where shopid=" + std::to_string(shop)));
    // Date arithmetic works on the day count; with 7 back days the window starts 7 days before the
    // process date.
    siq::Date from{processDate.days - back};
    const std::string close =
        t->first("select closedate from vwshopCloseDate where shopid=" + std::to_string(shop));
    siq::Date closeDate;
    // A missing close row, an unparsable close date or one not earlier than the back-days start
    // all leave that start in place.
    if (close != "EMPTY" && siq::parseDate(close, closeDate) && closeDate.days < from.days) {
        from = closeDate;
    }
    return from;
}

// The register's statement as the screen sends it, T-SQL style with '+' joining name and address;
// `from` is compared as yyyymmdd text with ihInvoicedate, and the correlated count drops any
// document that has a line of idratetype 1.
std::string registerStatement(const std::string& from, int shop) {
    return "select ihInvoiceid,ihInvoiceno,ihInvoicedate,IHCustomerName + ', ' + Address1, "
           " ihInvoiceAmount, case ihcancelled  when 1 then 'Yes' when 0 then 'No' end, "
           " case ihTransFinished  when 1 then 'Yes' when 0 then 'No' end from "
           "losSIQuotationHeader,acustomermaster where ihCustomerid=CustomerID and  "
           "ihInvoicedate >='" +
           from + "' and ihShopID=" + std::to_string(shop) +
           " and (select count(*) from losSIQuotationDetail d "
           " where ihinvoiceid = d.idinvoiceid and ihShopId = d.idShopId "
           " and idratetype = 1) = 0 order by ihInvoiceID";
}

}  // namespace

// Each shop's listed numbers must match exactly and in ihInvoiceID order, so both a missing and an
// extra document fail.
TEST_F(ScreenStatements, RegisterListsTheWindowWithoutReturns) {
    struct Case {
        int shop;
        std::vector<std::string> numbers;
    };
    const std::vector<Case> cases = {
        {1, {"SQ1", "SQ2", "SQ3", "SQ4", "SQ5", "SQ8"}},  // SQ6 too old, SQ7 a return
        {2, {"1", "2"}},                                  // 3 older than 7 days
    };
    for (const auto& c : cases) {
        const std::string from = yyyymmdd(fromDate(this, c.shop, siq::today()));
        auto rs = conn->Execute(registerStatement(from, c.shop));
        std::vector<std::string> numbers;
        for (; !rs->Eof(); rs->MoveNext()) {
            numbers.push_back(rs->Fields(1).Value().toString());
            // Field 3 must hold the joined "name, address" text on every row.
            EXPECT_NE(rs->Fields(3).Value().toString().find(", "), std::string::npos);
        }
        EXPECT_EQ(numbers, c.numbers) << "shop " << c.shop;
    }
    // Checks shop 1's first row in detail: the joined customer text, and the case expressions
    // mapping ihcancelled 0 to "No" and ihTransFinished 1 to "Yes".
    auto rs = conn->Execute(registerStatement(yyyymmdd(fromDate(this, 1, siq::today())), 1));
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields(3).Value().toString(), "Island Traders, Boat Lane 7");
    EXPECT_EQ(rs->Fields(5).Value().toString(), "No");
    EXPECT_EQ(rs->Fields(6).Value().toString(), "Yes");
}

// Available quantity per place is godown stock less the issued-items view's figure for the same
// godown, item and location, with isnull making unmatched places subtract 0. Places with nothing
// left are dropped, only the lowest shipment is kept, and godowns must belong to the shop's
// department.
TEST_F(ScreenStatements, GodownStockListsThePlacesOfTheShopsDepartment) {
    // Plain stock query of a new document; department filter without the parent department.
    auto query = [&](int item, int shop) {
        return "select SlNo, Godownname, lLocationname, sShipmentno, "
               "cast(cast(gsStock - (isnull(ri.issuedgood,0)) as numeric(18,3)) as varchar(20)), "
               "cast(cast(isnull(null,0) as decimal(18,3)) as varchar(21)), gsLocationid, "
               "gsShipmentid, gsgodownid from vwinquirygodownstockalllocation GS "
               " left outer join vwalreadyissueditems RI on gs.gsgodownid=ri.indgodownid and "
               "GS.GSitemid=ri.inditemid and gs.gslocationid=ri.indlocationid,(select "
               "min(sshipmentid) sshipmentid , min(sshipmentno) sshipmentno from ashipment) "
               "ashipment,  agodown a,loiLocation  where gsitemid=" +
               std::to_string(item) +
               " and lgodownid=gsgodownid and gsGodownid=a.godownid and gsshipmentid=sshipmentid "
               " and gslocationid=llocationid and (gsStock - isnull(ri.issuedgood,0))>0 "
               " and a.DepartmentId in  (Select DepartmentId from aShopS where shopid =" +
               std::to_string(shop) + " ) ";
    };
    struct Case {
        int item, shop;
        std::vector<std::string> available;  // one entry per listed place
    };
    // Expected values already have the issued quantities subtracted, e.g. item 26 lists nothing
    // because all of its stock is issued.
    const std::vector<Case> cases = {
        {1, 1, {"110.000"}},            // one place in the main godown
        {6, 1, {"148.000", "40.000"}},  // two locations; 12 reserved by SQ4 at Rack A
        {20, 1, {"300.000"}},           // shipment 2 rows are not listed
        {26, 1, {}},                    // all issued
        {31, 2, {"91.000"}},
        {31, 1, {}},  // the Harbour Store is not shop 1's
    };
    for (const auto& c : cases) {
        auto rs = conn->Execute(query(c.item, c.shop));
        std::vector<std::string> available;
        // Field 4 is the available quantity as text, and the statement has no order by, so the
        // values are sorted numerically, largest first ("148.000" before "40.000"), before
        // comparing.
        for (; !rs->Eof(); rs->MoveNext()) available.push_back(rs->Fields(4).Value().toString());
        std::sort(
            available.begin(), available.end(),
            [](const std::string& a, const std::string& b) { return std::stod(a) > std::stod(b); });
        EXPECT_EQ(available, c.available) << "item " << c.item << " shop " << c.shop;
    }
}

// The next number continues the shop's current-year prefix for interface 5010 from the highest
// numeric suffix already used under it.
TEST_F(ScreenStatements, NumberingContinuesThePrefixOfTheShop) {
    auto prefixOf = [&](int shop) {
        std::string p = first(
            "SELECT Prefix FROM aPrefix WHERE InterfaceID = 5010 AND FinancialId = "
            "(Select FinancialId from aFinancialYear where CurFinancialYear = 1) "
            "and ShopId = " +
            std::to_string(shop));
        // A shop without a prefix row gets "" instead of "EMPTY", so highest() then reads whole
        // numbers.
        return p == "EMPTY" ? std::string() : p;
    };
    // highest() keeps numbers that start with the prefix, are longer than it and have a numeric
    // remainder; it takes the largest remainder as int, or 0 when none qualifies. For "SQ", l is 2
    // and right("SQ8", 1) gives 8.
    auto highest = [&](int shop, const std::string& p) {
        const std::string l = std::to_string(p.size());
        return first("Select isnull(max(convert(int,right(ihInvoiceNo,len(ihInvoiceNo)-" + l +
                     "))),0) from losSIQuotationHeader where ihShopId = " + std::to_string(shop) +
                     " and len(ihInvoiceNo)>len('" + p +
                     "') and  isnumeric(isnull(right(ihInvoiceNo,"
                     "len(ihInvoiceNo)-" +
                     l + "),0)) =1 and substring(ihInvoiceNo,1,len('" + p + "'))='" + p + "'");
    };
    EXPECT_EQ(prefixOf(1), "SQ");
    EXPECT_EQ(highest(1, "SQ"), "8");
    // "OQ" is an existing prefix under which no document is numbered, so the isnull fallback gives
    // "0".
    EXPECT_EQ(highest(1, "OQ"), "0");  // last year's prefix has no documents
    EXPECT_EQ(prefixOf(2), "");
    // With the empty prefix, l is 0 and substring(...,1,0) equals '', so whole numbers count: shop
    // 2's 1, 2 and 3 give 3.
    EXPECT_EQ(highest(2, ""), "3");
}
