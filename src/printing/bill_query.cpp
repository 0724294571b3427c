/*
 * Builds the text bill's SQL text: the item lines of one document in one shop, and the count of
 * the shop's footer messages used to size pages.
 */
#include "printing/bill_query.h"

#include "common/caller_context.h"
#include "common/lookups.h"
#include "platform/ado/sql_quote.h"

namespace siq::printing {

// Quantities are summed per group, so rows of the same item at the same price, description and
// unit become one bill line. The unit shown is the unit itself when the packing capacity quantity
// is 1, otherwise the packing type. Missing cash account or customer ids come back as 0.
std::string billLineQuery(int32_t documentId, int32_t shopId) {
    return "select a.ihinvoiceno, a.ihinvoicedate, a.ihinvoiceamount, e.customername, "
           " b.idItemId, v.itemdescription ,iddescription , sum(b.idpquantity)idpquantity  , "
           " sum(b.reqqty) reqqty, b.idUnitPrice, b.idActualUnitPrice ,"
           " case cd.quantity when 1 then d.unitname else pk.packingtypename end unitname , "
           " case cd.quantity when 1 then d.unitcode else pk.packingtypecode end unitcode, "
           "isnull(IhBankcashAccID,0) IhBankcashAccID, isnull(ihcustomerid,0) ihcustomerid  "
           " from losSIQuotationHeader a, losSIQuotationDetail b, aitem c, aunit d, "
           " acustomermaster e, vwitemdescription v, apackingtype pk, "
           " apackingtypecapacitydetail cd  Where a.ihInvoiceId = "
           " b.idInvoiceId and b.idItemId=c.ItemId and a.ihCustomerID = e.customerid and "
           " v.ItemId=c.ItemId and b.idpunitid=d.unitid and a.ihShopId = b.idShopId And "
           " a.ihInvoiceId =" +
           ado::sqlNumber(documentId) + " And a.ihShopId = " + ado::sqlNumber(shopId) +
           " and idpackingtypeid=pk.packingtypeid and cd.packingtypeid=idpackingtypeid and "
           " cd.unitsid=d.unitid group by b.idItemId, a.ihinvoiceno, a.ihinvoicedate, "
           " a.ihinvoiceamount, e.customername,v.itemdescription,iddescription, "
           " b.idUnitPrice, b.idActualUnitPrice , d.unitname, "
           " d.unitcode,pk.packingtypename, pk.packingtypecode,cd.quantity, ihbankcashaccid, "
           "ihcustomerid";
}

// The count comes back through returnFieldFrom as a single value. The shop comes from
// callerContext, not from an argument.
long footerMessageCount() {
    // The messages FooterPrint prints: counting another type let the footer run off the page.
    return static_cast<long>(
        newCommonDb()
            .returnFieldFrom(
                "ashopprintmessages", "count(*) ",
                " ShopId=" + ado::sqlNumber(callerContext().intShopID) + " and transtype= 'DINV'")
            .toInt());
}

}  // namespace siq::printing
