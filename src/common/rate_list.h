#pragma once
// The exchange-rate list text the editor keeps: each currency id followed by ":", one "-",
// then each selling rate, in the same order, followed by ":" ("1:3:-1:0.0325:").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace siq {

struct RateList {
    std::vector<std::string> ids;
    std::vector<std::string> rates;
    friend bool operator==(const RateList&, const RateList&) = default;
};

// Blank text is an empty list. Text without "-", with an id that is not a whole number, a rate
// that is not a number or counts that differ raises Invalid procedure call (5) naming the text.
// Only the first "-" separates the parts, so a rate written "1E-05" survives.
RateList parseRateList(std::string_view text);
// Raises Invalid procedure call (5) when the counts differ; an empty list gives "".
std::string rateListText(const RateList& list);

bool isCurrencyInList(const RateList& list, int64_t currencyId);  // ids compared as numbers
// Adds the currency with its rate unless it is listed already; true when added.
bool addCurrency(RateList& list, int64_t currencyId, std::string_view rate);
// rate(to) / rate(from); 1 when either rate is 0 or missing.
double convertRate(const RateList& list, int64_t fromCurrency, int64_t toCurrency);

}  // namespace siq
