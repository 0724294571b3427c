#pragma once
// The key filter of numeric text boxes.
#include <string_view>

namespace siq::suite {

// Whether typing keyAscii into text, replacing the selection [selStart, selStart+selLength),
// leaves a number: digits with at most one decimal point, at most `length` digits before the
// point (no limit when length <= 0) and at most `decimals` after it (no point when 0).
// Backspace (8) and Enter (13) are always allowed; every other key is refused.
bool numericKeyAllowed(std::string_view text, int selStart, int selLength, int keyAscii, int length,
                       int decimals);

// Whether the whole text is one the filter could have built key by key, with at least one
// digit: what a box holds after a paste is checked against the same limits.
bool numericTextAllowed(std::string_view text, int length, int decimals);

}  // namespace siq::suite
