/*
 * Builds per-party SQL for currency ids and selling rates and runs it on the caller's connection.
 * fnGetCurrencyID maps a type letter to a query on that party's master table. fnBuildRateList
 * reads a party's currency and selling rate and merges them into the exchange-rate list text,
 * keeping the parsed arrays in the module context. fnIsCurrencyInList reads those arrays, and
 * fnConvertRate reparses its given list into them first, so a later membership check sees
 * whichever list was last built or converted.
 */
#include "common/currency.h"
#include "common/screen_aids.h"

#include <limits>

#include "common/caller_context.h"
#include "common/lookups.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/rate_list.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"
#include "suite/common_db.h"

namespace siq {

namespace {

// Ids arrive as SQL number text from the caller; an unknown letter gives an empty statement, which
// the callers treat as their error case.
std::string currencyStatement(char type, const std::string& id, const std::string& company) {
    switch (type) {
        case 'Z':
            return "select CurrencyID curID from acompanyMaster where companyID=" + company;
        case 'D':
            return "select depcurrencyid curID from adepartmentMaster where DepartmentID=" + id +
                   " and CompanyID=" + company;
        case 'V':
            return "select CurrencyID curID from avendorMaster where companyid=" + company +
                   " and vendorID=" + id;
        case 'A':
            return "select CurrencyID curID from aaccountmaster where companyid=" + company +
                   " and accountid=" + id;
        case 'C':
            return "select CurrencyID curID from aCustomerMaster where CompanyId = " + company +
                   " and customerid = " + id;
        default:
            return "";
    }
}

// The currency and its selling rate of a vendor, customer or account of the caller's company.
std::string masterRateStatement(const char* table, const char* idColumn, const std::string& id) {
    return std::string("select a.currencyid CurID,SellingRate from ") + table +
           " a, ExchangeRateDetail b "
           "Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID and a." +
           idColumn + "=" + id + " and a.companyid=" + companyId();
}

// Unlike currencyStatement, this takes the company from companyId(); 'Z' uses id as the company
// id, and 'B' ignores id and reads the settings' cash group.
std::string rateStatement(char type, const std::string& id) {
    switch (type) {
        case 'V':
            return masterRateStatement("avendormaster", "vendorID", id);
        case 'C':
            return masterRateStatement("acustomermaster", "customerID", id);
        case 'A':
            return masterRateStatement("aaccountmaster", "accountID", id);
        case 'D':
            return "select depcurrencyid CurID,SellingRate from aDepartmentMaster a, "
                   "ExchangeRateDetail b "
                   "Where a.CompanyID = b.CompanyID And a.depcurrencyid = b.CurrencyID "
                   "and a.DepartmentID=" +
                   id + " and a.companyid=" + companyId();
        case 'Z':
            return "select a.CurrencyID CurID,SellingRate from acompanymaster a, "
                   "ExchangeRateDetail b "
                   " Where a.CompanyID = b.CompanyID And a.currencyid = b.CurrencyID "
                   " and a.Companyid=" +
                   id;
        case 'B':
            return "select a.CashGroupID CurID,SellingRate from aSettings a, "
                   "ExchangeRateDetail b "
                   " Where a.CompanyID = b.CompanyID And a.CashGroupID = b.CurrencyID "
                   " and a.companyid=" +
                   companyId();
        default:
            return "";
    }
}

// The upper-cased letter, or 0 when the text is not one letter.
char typeLetter(std::string_view type) {
    // 'v' and 'V' both give 'V'; "VC" or "" give 0, which falls to the default of both switches.
    const std::string upper = upperAscii(type);
    return upper.size() == 1 ? upper[0] : '\0';
}

int16_t asCurrencyId(const Variant& value) {
    // Null or Empty give 0; values outside -32768..32767 raise Overflow rather than being
    // truncated.
    if (value.isNull() || value.isEmpty()) return 0;
    const int64_t id = value.toInt();
    if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max())
        throw AutomationError(err::Overflow, "BasInvoice", "Overflow");
    return static_cast<int16_t>(id);
}

}  // namespace

int16_t fnGetCurrencyID(std::string_view type, int64_t id) {
    return fnGetCurrencyID(callerContext(), type, id);
}

int16_t fnGetCurrencyID(const CallerContext& ctx, std::string_view type, int64_t id) {
    const std::string sql =
        currencyStatement(typeLetter(type), ado::sqlNumber(id), ado::sqlNumber(ctx.intcompanyid));
    if (sql.empty()) {
        forms::msgBox("Invalid currency type detected.", forms::vbCritical, ctx.MsgboxTitle);
        return 0;
    }
    // A missing connection raises Object required only after the letter is known to be valid.
    if (!ctx.adocon) throw AutomationError(err::ObjectRequired, "BasInvoice", "Object required");
    return asCurrencyId(firstFieldOf(*ctx.adocon, sql));
}

int16_t documentCurrency(const CallerContext& ctx, bool bankCashChosen, int64_t bankCashAccountId,
                         int64_t customerId) {
    return bankCashChosen ? fnGetCurrencyID(ctx, "A", bankCashAccountId)
                          : fnGetCurrencyID(ctx, "C", customerId);
}

std::string fnBuildRateList(std::string& list, std::string_view type, int64_t id) {
    // With id 0 the list comes back untouched, and the module arrays are neither read nor changed.
    if (id == 0) return list;
    RateList& arrays = moduleContext().rateList;
    const bool blank = trimBlanks(list).empty();
    // A non-blank list is parsed into the module arrays now; a blank one leaves them to be
    // replaced whole further down.
    if (!blank) arrays = parseRateList(list);

    const std::string sql = rateStatement(typeLetter(type), ado::sqlNumber(id));
    if (sql.empty())
        throw AutomationError(err::InvalidProcedureCall, "BasInvoice",
                              "Invalid currency type '" + std::string(type) + "'");
    auto rs = callerConnection().Execute(sql);
    // No recordset, one not open (State 1) or no row returns the list unchanged, though a
    // non-blank list has already been parsed into the arrays.
    if (!rs || rs->State() != 1 || rs->Eof()) return list;
    const int64_t currency = (*rs)["CurID"].toInt();
    const Variant sellingRate = (*rs)["SellingRate"];
    // A rate row without a rate converts as a missing rate would.
    const std::string rate = sellingRate.isNull() ? "0" : sellingRate.toString();
    rs->Close();

    // A blank list starts afresh with just this currency; otherwise addCurrency merges it in, and
    // the list text is then rebuilt from the arrays.
    if (blank)
        arrays = RateList{{std::to_string(currency)}, {rate}};
    else
        addCurrency(arrays, currency, rate);
    list = rateListText(arrays);
    return list;
}

bool fnIsCurrencyInList(int64_t currencyId) {
    return isCurrencyInList(moduleContext().rateList, currencyId);
}

double fnConvertRate(std::string_view rateList, int64_t fromCurrency, int64_t toCurrency) {
    RateList& arrays = moduleContext().rateList;
    arrays = parseRateList(rateList);
    return convertRate(arrays, fromCurrency, toCurrency);
}

double costPriceFactor(suite::CommonDb& db, int64_t currencyId) {
    // Reads the inventory account's currency, then the caller company's selling rates for it and
    // for currencyId; rates of 2 and 0.5 give 0.25.
    const double inventoryCurrency =
        numberOf(db.returnFieldFrom("apackagesettings ap, aaccountmaster a", "a.currencyid",
                                    " ap.companyid = a.companyid and ap.inventoryid=a.accountid"));
    const double r1 = numberOf(db.returnFieldFrom(
        " exchangeratedetail ", "sellingrate",
        " currencyid =" + ado::sqlNumber(inventoryCurrency) + " and companyid =" + companyId()));
    const double r2 = numberOf(db.returnFieldFrom(
        " exchangeratedetail ", "sellingrate",
        " currencyid =" + ado::sqlNumber(currencyId) + " and companyid =" + companyId()));
    return r1 == 0 ? 0 : r2 / r1;
}

}  // namespace siq
