#include "procedures/shop_procedures.h"

#include "procedures/shop_procedure_list.h"

namespace siq {

void registerShopProcedures() {
    auto& registry = ado::ProcedureRegistry::instance();
    registry.add("spSellingPriceFetch", procedures::sellingPriceFetch);
    registry.add("spQuoteDiscount", procedures::quoteDiscount);
    registry.add("spCustomerCreditLimitExceeds", procedures::customerCreditLimitExceeds);
    registry.add("spUpdateShopStockSplInvRet", procedures::updateShopStockSplInvRet);
}

}  // namespace siq
