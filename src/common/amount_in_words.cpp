/*
 * Spells an amount in English words for printed documents. The amount is rounded to cents half to
 * even and split into integer text and cents. The integer text is read in groups of three digits
 * from the right, each named through groupWords and given its scale word. Cents that are not zero
 * follow as words with " Laari(s)", and a negative amount is prefixed with "Minus ".
 */
#include "common/amount_in_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/automation/error.h"

namespace siq {

namespace {

constexpr std::array<const char*, 21> kUpToTwenty = {
    "",         "One",     "Two",     "Three",     "Four",     "Five",     "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};
constexpr std::array<const char*, 10> kTens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                               "Fifty", "Sixty", "Seventy", "Eighty", "Ninty"};
// Appended to the words of groups 2, 3, ...
constexpr std::array<const char*, 4> kScales = {" Thousand ", " Million ", " Billion ",
                                                " Trillion "};
// Five groups of three digits, so at most 15 integer digits.
constexpr size_t kMaxDigits = 3 * (kScales.size() + 1);

// Words of a text of one or two digits.
std::string twoDigitWords(std::string_view digits) {
    const int n = static_cast<int>(val(digits));
    // The table covers 0 to 20, with 0 giving no words; 45 gives "Forty Five".
    if (n <= 20) return kUpToTwenty[n];
    std::string words = kTens[n / 10];
    if (n % 10 != 0) words += std::string(" ") + kUpToTwenty[n % 10];
    return words;
}

std::string groupWords(std::string_view group) {
    if (group.size() < 3) return twoDigitWords(group);
    const std::string tens = twoDigitWords(group.substr(1, 2));
    // The hundreds digit alone: "0" gives "", so a group such as "045" reads as its tens only.
    const std::string hundreds = twoDigitWords(group.substr(0, 1));
    if (hundreds.empty()) return tens;
    return hundreds + " Hundred " + tens;
}

}  // namespace

std::string fnAmountInWords(std::string_view amountText) {
    const double amount = roundTo(val(amountText), 2, Rounding::HalfToEven);
    std::string s = formatNumber(std::fabs(amount), "0.##");  // 1234.50 gives 1234.5
    if (s.back() == '.') s.pop_back();
    // Counts integer digits up to the point, or the whole text when there is none, so a 16-digit
    // amount raises Overflow.
    if (std::min(s.find('.'), s.size()) > kMaxDigits)
        throw AutomationError(err::Overflow, "", "Overflow");

    std::string integerText = s;
    std::string fractionWords;
    if (const size_t point = s.find('.'); point != std::string::npos) {
        // Formatted again with two fixed decimals so that 0.5 reads as cents "50", not "5".
        const std::string withCents = formatNumber(std::fabs(amount), "0.00##");
        const std::string cents = withCents.substr(withCents.find('.') + 1, 2);
        if (val(cents) != 0) fractionWords = twoDigitWords(cents) + " Laari(s)";
        integerText = s.substr(0, point);
    }

    std::string result;
    size_t end = integerText.size();
    // An all-zero group adds neither words nor scale: 1000000 gives "One Million " from its third
    // group alone.
    for (size_t group = 0; end > 0; ++group) {
        const size_t begin = end >= 3 ? end - 3 : 0;
        std::string words = groupWords(std::string_view(integerText).substr(begin, end - begin));
        if (!words.empty() && group > 0) words += kScales[group - 1];
        // The first group, or any group while result is still empty, replaces result instead of
        // being joined with a space.
        if (group == 0 || result.empty())
            result = words;
        else if (!words.empty())
            result = words + " " + result;
        end = begin;
    }
    if (!fractionWords.empty()) result += " and " + fractionWords;
    if (amount < 0) result = "Minus " + result;
    return result + " Only.";
}

}  // namespace siq
