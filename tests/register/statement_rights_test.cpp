// The list statement, the row statement, rights letters and the delete date limit.
#include <gtest/gtest.h>

#include "register/register_rights.h"
#include "register/register_statement.h"

namespace siq::reg {
namespace {

// The list statement is built only for the uppercase kind "Q". The date goes in as yyyymmdd, so 4
// March 2026 becomes '20260304', and the shop id is appended as a bare number. Quotations keep
// only documents with no detail line of rate type 1. The "CA" and lowercase "q" cases both give an
// empty string, so kinds are matched exactly and by case.
TEST(RegisterStatement, QuotationsOnlyAsTheSystemSendsIt) {
    EXPECT_EQ(registerListStatement("Q", makeDate(2026, 3, 4), 7),
              "select ihInvoiceid,ihInvoiceno,ihInvoicedate,IHCustomerName + ', ' + Address1,  "
              "ihInvoiceAmount, case ihcancelled  when 1 then 'Yes' when 0 then 'No' end,  case "
              "ihTransFinished  when 1 then 'Yes' when 0 then 'No' end from "
              "losSIQuotationHeader,acustomermaster where ihCustomerid=CustomerID and  "
              "ihInvoicedate >='20260304' and ihShopID=7 and (select count(*) from "
              "losSIQuotationDetail d  where ihinvoiceid = d.idinvoiceid and ihShopId = "
              "d.idShopId  and idratetype = 1) = 0 order by ihInvoiceID");
    EXPECT_EQ(registerListStatement("CA", makeDate(2026, 3, 4), 7), "");
    EXPECT_EQ(registerListStatement("q", makeDate(2026, 3, 4), 7), "");
}

// Both return kinds share the quotation text up to the shop filter and differ only in the tail.
// "RA" keeps documents with at least one rate type 1 line, the reverse of "Q". "RB" keeps
// documents with OC details, or finished non-proforma documents with no line of rate type 1 or
// marked despatched. Both end with the same order by.
TEST(RegisterStatement, ReturnKindsListTheirOwnDocuments) {
    const std::string head =
        "select ihInvoiceid,ihInvoiceno,ihInvoicedate,IHCustomerName + ', ' + Address1,  "
        "ihInvoiceAmount, case ihcancelled  when 1 then 'Yes' when 0 then 'No' end,  case "
        "ihTransFinished  when 1 then 'Yes' when 0 then 'No' end from "
        "losSIQuotationHeader,acustomermaster where ihCustomerid=CustomerID and  "
        "ihInvoicedate >='20260304' and ihShopID=7";
    EXPECT_EQ(registerListStatement("RA", makeDate(2026, 3, 4), 7),
              head +
                  " and (select count(*) from losSIQuotationDetail d  where ihinvoiceid = "
                  "d.idinvoiceid and ihShopId = d.idShopId  and idratetype = 1) > 0 order by "
                  "ihInvoiceID");
    EXPECT_EQ(registerListStatement("RB", makeDate(2026, 3, 4), 7),
              head +
                  " and (ihnoofocdetails > 0 or (ihtransfinished = 1 and ihproforma = 0  and "
                  "(select count(*) from losSIQuotationDetail d  where ihinvoiceid = "
                  "d.idinvoiceid and ihShopId = d.idShopId  and (idratetype = 1 or despatch = "
                  "1)) = 0)) order by ihInvoiceID");
}

// The row filter goes in where "order by" began, and the order clause is dropped. It is joined
// with " and " when the list already has a where, and with " where " when it has none; the double
// blank in the expected text comes from that join. An empty list statement throws rather than
// giving a bare filter.
TEST(RegisterStatement, RowStatementNarrowsTheListBeforeItsOrder) {
    EXPECT_EQ(registerRowStatement("select a from t where x=1 order by a", "a=5"),
              "select a from t where x=1  and a=5");
    EXPECT_EQ(registerRowStatement("select a from t order by a", "a=5"),
              "select a from t  where a=5");
    EXPECT_THROW(registerRowStatement("", "a=5"), std::exception);
}

// The cases show that letters match regardless of case and surrounding blanks: " nedup " grants
// 'E'. An empty text grants nothing. "ADMIN" grants neither 'D' nor 'N', though it contains both
// letters, so the lookup is not a plain search for the letter.
TEST(RegisterRights, LettersOfTheRightsText) {
    struct Case {
        const char* rights;
        char letter;
        bool granted;
    } cases[] = {
        {"NEDUP", 'N', true},    {"NEDUP", 'P', true},  {" nedup ", 'E', true},
        {"P", 'N', false},       {"ADMIN", 'D', false}, {"ADMIN", 'N', false},
        {" admin ", 'N', false}, {"", 'N', false},      {"DEN", 'U', false},
    };
    // Streaming the rights text and the letter names the failing row of the table in the failure
    // output.
    for (const auto& c : cases)
        EXPECT_EQ(hasRight(c.rights, c.letter), c.granted) << c.rights << " " << c.letter;
}

// The cases fit a rule where a date later than the process date minus the shop's future days is
// too recent. With 2 days and 10 May, the limit is 8 May: 9 May is blocked, while 8 May and 30
// April are allowed. With 0 days, 10 May is allowed and 11 May is blocked. The last case shows
// that a trailing time part is accepted.
TEST(RegisterRights, DeleteWaitsForTheShopsFutureDays) {
    const Date process = makeDate(2026, 5, 10);
    EXPECT_TRUE(tooRecentToDelete("2026-05-09", process, 2));
    EXPECT_FALSE(tooRecentToDelete("2026-05-08", process, 2));
    EXPECT_FALSE(tooRecentToDelete("2026-04-30", process, 2));
    EXPECT_FALSE(tooRecentToDelete("2026-05-10", process, 0));
    EXPECT_TRUE(tooRecentToDelete("2026-05-11 00:00:00", process, 0));
}

}  // namespace
}  // namespace siq::reg
