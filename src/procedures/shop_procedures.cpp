/*
 * Adds each of the four shop procedures to the process-wide ProcedureCatalog under its
 * stored-procedure name, so a call by that name runs the matching function here.
 */
#include "procedures/shop_procedures.h"

#include "procedures/shop_procedure_list.h"

namespace siq {

void registerShopProcedures() {
    auto& catalog = ado::ProcedureCatalog::instance();
    catalog.add("spSellingPriceFetch", procedures::sellingPriceFetch);
    catalog.add("spQuoteDiscount", procedures::quoteDiscount);
    catalog.add("spCustomerCreditLimitExceeds", procedures::customerCreditLimitExceeds);
    catalog.add("spUpdateShopStockSplInvRet", procedures::updateShopStockSplInvRet);
}

}  // namespace siq
