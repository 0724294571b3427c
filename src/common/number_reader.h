#pragma once
// Reading numbers back from the text of boxes, list cells and settings.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace siq {

// The leading numeric part of the text: leading blanks skipped, optional sign, digits with one
// decimal point, optional exponent. Blank or non-numeric text gives 0; "12.5abc" gives 12.5 and
// "1,234" gives 1. A number too large for a double raises Overflow (6).
double val(std::string_view text);
// A number from a database value: Null, Empty and non-numeric text count as 0, text is read
// as val reads it.
double numberOf(const Variant& value);

// Whole-number conversion: halves round to even; text that is not a number raises
// Type mismatch (13), Null raises Invalid use of Null (94), out of range raises Overflow (6).
int64_t wholeNumber(const Variant& value);
int64_t wholeNumber(std::string_view text);
inline int64_t wholeNumber(const char* text) {
    return wholeNumber(std::string_view(text));
}
inline int64_t wholeNumber(const std::string& text) {
    return wholeNumber(std::string_view(text));
}

// True when the whole text (blanks around allowed) reads as a number.
bool isNumericText(std::string_view text);

// A setting used as a switch: upper-cased, trimmed, then its leading number (other text is 0).
double numericSwitch(std::string_view settingValue);

// Letter case and blanks as settings and keys are compared.
std::string upperAscii(std::string_view text);
std::string_view trimBlanks(std::string_view text);  // blanks only, as a settings reader trims

}  // namespace siq
