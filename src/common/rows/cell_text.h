#pragma once
// How the row classes read a cell: through the one number reader.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/number_reader.h"
#include "platform/automation/variant.h"

namespace siq::cells {

inline double number(std::string_view text) {
    return val(text);
}

// An id cell: the whole number of its leading numeric part.
inline int64_t id(std::string_view text) {
    return Variant(val(text)).toInt();
}

inline bool blank(std::string_view text) {
    return trimBlanks(text).empty();
}

// "(12.50)" reads as 12.5: a returned amount is shown in parentheses.
inline bool inParentheses(std::string_view text) {
    text = trimBlanks(text);
    return !text.empty() && text.front() == '(';
}
inline double amount(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '(') text.remove_prefix(1);
    return val(text);
}

// An id that may be Null or empty in the database or the cell.
inline std::string optionalId(const Variant& value) {
    return value.isNull() || value.isEmpty() ? std::string() : std::to_string(value.toInt());
}

}  // namespace siq::cells
