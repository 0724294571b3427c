/*
 * Quotes text as 'text' and names as "name", doubling that quote character inside, so O'Brien
 * becomes 'O''Brien' and stays one literal; numbers pass through numberToText or std::to_string.
 */
#include "platform/ado/sql_quote.h"

#include "platform/automation/variant.h"

namespace siq::ado {

std::string sqlText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

std::string sqlName(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string sqlNumber(double value) {
    return siq::numberToText(value);
}

std::string sqlNumber(int64_t value) {
    return std::to_string(value);
}

}  // namespace siq::ado
