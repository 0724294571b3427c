/*
 * Parses and writes exchange-rate lists of the form "ids:-rates:", where the nth id pairs with the
 * nth rate, and answers membership and conversion questions on parsed lists. Parsing rejects
 * halves of different lengths, ids that are not whole numbers and rates that are not numbers,
 * raising Invalid procedure call from BasInvoice. Ids match by numeric value, so "2" and "2.0"
 * name the same currency.
 */
#include "common/rate_list.h"

#include <cmath>

#include "common/number_reader.h"
#include "platform/automation/error.h"
#include "platform/automation/variant.h"

namespace siq {

namespace {

AutomationError malformed(std::string_view text, const std::string& why) {
    return AutomationError(err::InvalidProcedureCall, "BasInvoice",
                           "Malformed exchange-rate list '" + std::string(text) + "': " + why);
}

// Elements each followed by ":"; a last element without its ":" is accepted.
std::vector<std::string> splitElements(std::string_view part) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < part.size()) {
        size_t colon = part.find(':', start);
        if (colon == std::string_view::npos) colon = part.size();
        out.emplace_back(part.substr(start, colon - start));
        // Example: "1:2:" and "1:2" both give {"1", "2"}, while "1::2" keeps an empty middle
        // element.
        start = colon + 1;
    }
    return out;
}

bool isWholeNumberText(std::string_view text) {
    double value;
    // "2.0" passes as whole; "2.5" does not.
    return parseNumber(text, value) && value == std::floor(value);
}

// The listed rate of a currency, 0 when it is not listed.
double rateOf(const RateList& list, int64_t currencyId) {
    // Stops at the shorter array, and the first matching id wins.
    for (size_t i = 0; i < list.ids.size() && i < list.rates.size(); ++i)
        if (val(list.ids[i]) == static_cast<double>(currencyId)) return val(list.rates[i]);
    return 0;
}

}  // namespace

RateList parseRateList(std::string_view text) {
    if (trimBlanks(text).empty()) return {};
    // Only the first "-" divides ids from rates; anything after it belongs to the rates half.
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) throw malformed(text, "no \"-\" between ids and rates");
    RateList list{splitElements(text.substr(0, dash)), splitElements(text.substr(dash + 1))};
    if (list.ids.size() != list.rates.size())
        throw malformed(text, std::to_string(list.ids.size()) + " ids but " +
                                  std::to_string(list.rates.size()) + " rates");
    for (const std::string& id : list.ids)
        if (!isWholeNumberText(id)) throw malformed(text, "id '" + id + "' is not a whole number");
    for (const std::string& rate : list.rates)
        if (!isNumericText(rate)) throw malformed(text, "rate '" + rate + "' is not a number");
    return list;
}

std::string rateListText(const RateList& list) {
    if (list.ids.size() != list.rates.size())
        throw AutomationError(err::InvalidProcedureCall, "BasInvoice",
                              "Exchange-rate list with " + std::to_string(list.ids.size()) +
                                  " ids but " + std::to_string(list.rates.size()) + " rates");
    // An empty list is written as "", which parseRateList reads back as an empty list.
    if (list.ids.empty()) return "";
    std::string text;
    for (const std::string& id : list.ids) text += id + ":";
    text += "-";
    for (const std::string& rate : list.rates) text += rate + ":";
    // Example: ids {1, 2} and rates {"1", "3.5"} give "1:2:-1:3.5:".
    return text;
}

bool isCurrencyInList(const RateList& list, int64_t currencyId) {
    for (const std::string& id : list.ids)
        if (val(id) == static_cast<double>(currencyId)) return true;
    return false;
}

bool addCurrency(RateList& list, int64_t currencyId, std::string_view rate) {
    // A currency already listed keeps its old rate, and the call gives false.
    if (isCurrencyInList(list, currencyId)) return false;
    list.ids.push_back(std::to_string(currencyId));
    list.rates.emplace_back(rate);
    return true;
}

double convertRate(const RateList& list, int64_t fromCurrency, int64_t toCurrency) {
    const double from = rateOf(list, fromCurrency);
    const double to = rateOf(list, toCurrency);
    // A currency missing from the list gives 1; otherwise converting from rate 2 to rate 3 gives 3
    // / 2 = 1.5.
    if (from == 0 || to == 0) return 1;
    return to / from;
}

}  // namespace siq
