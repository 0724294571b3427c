#pragma once
// The shop procedures, one per file; registered together by registerShopProcedures.
#include <vector>

#include "platform/ado/procedure_catalog.h"

namespace siq::procedures {

using ado::Connection;
using ado::ProcedureResult;

ProcedureResult sellingPriceFetch(Connection& conn, const std::vector<Variant>& args);
ProcedureResult quoteDiscount(Connection& conn, const std::vector<Variant>& args);
ProcedureResult customerCreditLimitExceeds(Connection& conn, const std::vector<Variant>& args);
ProcedureResult updateShopStockSplInvRet(Connection& conn, const std::vector<Variant>& args);

}  // namespace siq::procedures
