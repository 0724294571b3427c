#pragma once
// The shop database's own procedures, registered by name with the data-access layer.

namespace siq {

// spSellingPriceFetch, spQuoteDiscount, spCustomerCreditLimitExceeds, spUpdateShopStockSplInvRet.
void registerShopProcedures();

}  // namespace siq
