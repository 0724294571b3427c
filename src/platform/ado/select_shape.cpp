/*
 * Recognises "select * from <table> [where ...]", ignoring case, by moving one index through the
 * text: blanks skips whitespace and says whether it skipped any, and word consumes a keyword only
 * where it matches.
 */
#include "platform/ado/select_shape.h"

#include <cctype>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace siq::ado {

bool singleTableSelect(const std::string& source, std::string& table, std::string& rest) {
    const std::string_view s(source);
    size_t i = 0;
    const auto blanks = [&] {
        const size_t from = i;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        return i > from;
    };
    const auto word = [&](std::string_view w) {
        if (s.size() - i < w.size() || !iequals(s.substr(i, w.size()), w)) return false;
        i += w.size();
        return true;
    };
    blanks();
    if (!word("select") || !blanks() || !word("*")) return false;
    blanks();
    if (!word("from") || !blanks()) return false;
    // An opening [ must be matched by ] right after the name, and table gets the name without the
    // brackets.
    const bool bracket = i < s.size() && s[i] == '[';
    i += bracket;
    const size_t start = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
    if (i == start || std::isdigit(static_cast<unsigned char>(s[start]))) return false;
    table.assign(s.substr(start, i - start));
    if (bracket && (i >= s.size() || s[i++] != ']')) return false;
    const size_t restAt = i;
    const bool spaced = blanks();
    if (i == s.size()) {
        rest.clear();
        return true;
    }
    // Anything after the name other than trailing blanks or "where" plus a blank, such as "order
    // by", rejects the statement; for "select * from t where a=1", rest is " where a=1".
    if (!spaced || !word("where") || !blanks()) return false;
    rest.assign(s.substr(restAt));
    return true;
}

}  // namespace siq::ado
