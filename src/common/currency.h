#pragma once
// Currencies of the parties and the exchange-rate list the editor keeps ("1:3:-1:0.0325:",
// see rate_list.h). The routines here keep the list's arrays in the module context.
#include <cstdint>
#include <string>
#include <string_view>

namespace siq::suite {
class CommonDb;
}

namespace siq {

struct CallerContext;

// The currency of a party by its type letter, any letter case: "Z" the company, "D" a
// department, "V" a vendor, "A" an account, "C" a customer. 0 when the party has no row or no
// currency. Any other letter shows the critical box "Invalid currency type detected." and
// gives 0 without a query.
int16_t fnGetCurrencyID(std::string_view type, int64_t id);
// The same through the given caller context (its connection, company and box title).
int16_t fnGetCurrencyID(const CallerContext& ctx, std::string_view type, int64_t id);

// The currency a document is settled in: its bank/cash account's when one is in use and
// chosen, else its customer's; 0 when that party has no currency.
int16_t documentCurrency(const CallerContext& ctx, bool bankCashChosen, int64_t bankCashAccountId,
                         int64_t customerId);

// Adds the currency of a party ("V", "C", "A", "D", "Z", or "B" the settings' cash group)
// with its selling rate to the list unless it is listed already. The list is left as it is
// when id is 0 or the party has no rate row; another letter raises Invalid procedure call (5).
// The new list is written back into `list` and returned.
std::string fnBuildRateList(std::string& list, std::string_view type, int64_t id);

// Whether the module's rate-list arrays hold the currency (ids compared as numbers).
bool fnIsCurrencyInList(int64_t currencyId);

// rate(to) / rate(from) over an exchange-rate list; 1 when either rate is 0 or missing.
// The editor passes its own current list, so there is no second copy of it to keep in step.
double fnConvertRate(std::string_view rateList, int64_t fromCurrency, int64_t toCurrency);

// What a cost in the inventory account's currency is multiplied by to be in `currencyId`: that
// currency's selling rate over the inventory currency's; 0 when the inventory currency has none.
double costPriceFactor(suite::CommonDb& db, int64_t currencyId);

}  // namespace siq
