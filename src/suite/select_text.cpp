#include "suite/select_text.h"

#include <cctype>

#include "platform/automation/dispatch.h"

namespace siq::suite {

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' ||
           c == '$';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool startsWithOrderBy(std::string_view condition) {
    const std::string lower = lowerAscii(trimmed(condition));
    if (lower.size() < 8 || lower.compare(0, 5, "order") != 0 ||
        !std::isspace(static_cast<unsigned char>(lower[5])))
        return false;
    const std::string_view rest = trimmed(std::string_view(lower).substr(5));
    return rest.substr(0, 2) == "by" &&
           (rest.size() == 2 || std::isspace(static_cast<unsigned char>(rest[2])));
}

}  // namespace

bool hasOwnWhere(std::string_view source) {
    int depth = 0;
    for (size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '\'' || c == '"' || c == '[') {
            const char close = c == '[' ? ']' : c;
            for (++i; i < source.size() && source[i] != close; ++i) {
            }
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (depth == 0 && (c == 'w' || c == 'W') && (i == 0 || !isWordChar(source[i - 1])) &&
            i + 5 <= source.size() && iequals(source.substr(i, 5), "where") &&
            (i + 5 == source.size() || !isWordChar(source[i + 5])))
            return true;
    }
    return false;
}

std::string selectText(std::string_view fields, std::string_view source,
                       std::string_view condition) {
    std::string sql = "select ";
    sql += fields;
    sql += " from ";
    sql += source;
    if (trimmed(condition).empty()) return sql;
    if (startsWithOrderBy(condition))
        sql += " ";
    else
        sql += hasOwnWhere(source) ? " and " : " where ";
    sql += condition;
    return sql;
}

}  // namespace siq::suite
