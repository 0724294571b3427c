/*
 * Builds the register's SQL from the shop's settings. registerFromDate picks the first date
 * listed, registerListStatement builds the shop's list for one invoice type from that date, and
 * registerRowStatement narrows that list to one document. registerRowStatement relies on the list
 * ending in "order by".
 */
#include "register/register_statement.h"

#include <cmath>

#include "common/error_log.h"
#include "common/format.h"
#include "common/number_reader.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "suite/common_db.h"

namespace siq::reg {

Date registerFromDate(suite::CommonDb& db, Date processDate, int32_t shopId) {
    const std::string shop = " shopid=" + ado::sqlNumber(shopId);
    // The shop's back days come from LOsSettings and are taken off the process date, which is held
    // as a day count.
    const double backDays = db.returnFieldFrom("LOsSettings", "sNoofBackDays", shop).toDouble();
    const Date byBackDays{processDate.days - backDays};
    const Variant closeDate = db.returnFieldFrom("vwshopCloseDate", "closedate", shop);
    // With no close date the back-days date stands alone.
    if (closeDate.isEmpty() || closeDate.isNull()) return byBackDays;
    const Date closed = closeDate.toDate();
    // Example: process day 1000 with 30 back days gives 970. A close date on day 960 gives 960,
    // and one on day 980 gives 970.
    return closed.days < byBackDays.days ? closed : byBackDays;
}

std::string registerListStatement(std::string_view invoiceType, Date fromDate, int32_t shopId) {
    // Quotations are the documents without returned lines; a return after despatch is one with
    // them; a return before despatch carries the invoice it replaces, and its register also
    // shows the finished invoices none of whose goods left (those it takes or took back), so
    // that saving a return marks the returned invoice's row.
    std::string kindCondition;
    // Any type other than the three returns the empty string before the select is built.
    if (invoiceType == "Q")
        kindCondition =
            " and (select count(*) from losSIQuotationDetail d "
            " where ihinvoiceid = d.idinvoiceid and ihShopId = d.idShopId "
            " and idratetype = 1) = 0";
    else if (invoiceType == "RA")
        kindCondition =
            " and (select count(*) from losSIQuotationDetail d "
            " where ihinvoiceid = d.idinvoiceid and ihShopId = d.idShopId "
            " and idratetype = 1) > 0";
    else if (invoiceType == "RB")
        kindCondition =
            " and (ihnoofocdetails > 0 or (ihtransfinished = 1 and ihproforma = 0 "
            " and (select count(*) from losSIQuotationDetail d "
            " where ihinvoiceid = d.idinvoiceid and ihShopId = d.idShopId "
            " and (idratetype = 1 or despatch = 1)) = 0))";
    else
        return {};
    // The columns come out in this order: id, number, date, customer and address, amount,
    // cancelled, finished. The two flags come out as "Yes"/"No" text. The from date is a yyyymmdd
    // literal, and the trailing "order by" is what registerRowStatement cuts at.
    return std::string(
               "select ihInvoiceid,ihInvoiceno,ihInvoicedate,IHCustomerName + ', ' + Address1, ") +
           " ihInvoiceAmount, case ihcancelled  when 1 then 'Yes' when 0 then 'No' end, " +
           " case ihTransFinished  when 1 then 'Yes' when 0 then 'No' end from " +
           "losSIQuotationHeader" +
           ",acustomermaster where ihCustomerid=CustomerID and  ihInvoicedate >='" +
           formatDate(fromDate, "yyyymmdd") + "' and ihShopID=" + ado::sqlNumber(shopId) +
           kindCondition + " order by ihInvoiceID";
}

std::string registerRowStatement(const std::string& listStatement, std::string_view condition) {
    const std::string upper = upperAscii(listStatement);
    // The offsets found in the upper-cased copy are used to cut the original text, so the
    // condition's case and the rest of the statement stay as given.
    const size_t orderBy = upper.find("ORDER BY");
    if (orderBy == std::string::npos)
        throw AutomationError(err::InvalidProcedureCall, kProjectSource,
                              "Invalid procedure call or argument");
    std::string sql = listStatement.substr(0, orderBy);
    // Only the part before "order by" is searched. A list from registerListStatement already has
    // "where", so the condition is joined with " and ". Example: "... order by ihInvoiceID" with
    // "ihInvoiceID=5" becomes "... and ihInvoiceID=5".
    sql += upper.substr(0, orderBy).find("WHERE") == std::string::npos ? " where " : " and ";
    sql += condition;
    return sql;
}

}  // namespace siq::reg
