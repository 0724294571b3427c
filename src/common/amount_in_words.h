#pragma once
// An amount written in words for printed documents.
#include <string>
#include <string_view>

namespace siq {

// "One Thousand  Two Hundred Thirty Four and Fifty Laari(s) Only." for "1234.5". Groups are
// named up to " Trillion "; an amount of a thousand trillion or more raises Overflow (6).
// A negative amount is written as its absolute value preceded by "Minus ".
std::string fnAmountInWords(std::string_view amountText);

}  // namespace siq
