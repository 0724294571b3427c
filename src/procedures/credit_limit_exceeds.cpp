// spCustomerCreditLimitExceeds company, customer, shop, process date, amount: returns 1 when
// the customer's open credit documents plus the new amount exceed the credit limit.
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "procedures/procedure_args.h"
#include "procedures/shop_procedure_list.h"

namespace siq::procedures {

using ado::sqlNumber;
using ado::sqlText;

ProcedureResult customerCreditLimitExceeds(Connection& conn, const std::vector<Variant>& args) {
    requireArgs("spCustomerCreditLimitExceeds", args, 5);
    const int64_t company = intArg(args, 0);
    const int64_t customer = intArg(args, 1);
    const std::string day = dayArg("spCustomerCreditLimitExceeds", args, 3);
    const double amount = numberArg(args, 4);

    auto limitRs = conn.Execute("select CreditLimit from aCustomerMaster where CustomerID = " +
                                sqlNumber(customer) + " and CompanyId = " + sqlNumber(company));
    // No customer row or no limit set: the customer may take any credit.
    if (limitRs->Eof() || limitRs->Fields(0).isNull()) return {0, nullptr};
    const double limit = limitRs->Fields(0).Value().toDouble();

    // Open credit: uncancelled credit documents of every shop (no bank/cash account, not
    // proformas, not returns) dated up to the process date.
    auto openRs = conn.Execute(
        "select isnull(sum(ihInvoiceAmount), 0) from losSIQuotationHeader where ihCustomerId = " +
        sqlNumber(customer) + " and ihCompanyID = " + sqlNumber(company) +
        " and ihCancelled = 0 and ihProforma = 0 and ihBankCashAccID is null"
        " and ihInvoiceDate <= " +
        sqlText(day + " 23:59:59") +
        " and (select count(*) from losSIQuotationDetail d where ihInvoiceId = d.idInvoiceId"
        " and ihShopId = d.idShopId and idRateType = 1) = 0");
    const double open = openRs->Eof() ? 0 : numberOrZero((*openRs)[0]);
    return {open + amount > limit + 0.00005 ? 1 : 0, nullptr};
}

}  // namespace siq::procedures
