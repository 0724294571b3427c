/*
 * Builds a grouped subquery of the quantities issued per godown and location for one item. It
 * unites pending issues with quotation lines of rate type 0 that are not despatched and whose
 * header is finished, not cancelled and not proforma. The id goes into both branches, so each
 * source is filtered before grouping, and union all keeps equal rows from both sources.
 */
#include "common/issued_quantities.h"

#include "platform/ado/sql_quote.h"

namespace siq {

std::string issuedOfItem(int64_t itemId) {
    const std::string id = ado::sqlNumber(itemId);
    return "(select indItemId, indGodownId, indLocationId, sum(qty) issuedGood from"
           " (select piItemId indItemId, piGodownId indGodownId, piLocationId indLocationId,"
           " piQuantity qty from aPendingIssue where piItemId = " +
           id +
           " union all select d.idItemId, d.idGodownId, d.locationid, d.idQuantity"
           " from losSIQuotationDetail d inner join losSIQuotationHeader h"
           " on h.ihShopId = d.idShopId and h.ihInvoiceId = d.idInvoiceId"
           " where d.idItemId = " +
           id +
           " and d.idRateType = 0 and d.despatch = 0 and h.ihCancelled = 0"
           " and h.ihProforma = 0 and h.ihTransFinished = 1) issued"
           " group by indItemId, indGodownId, indLocationId)";
}

}  // namespace siq
