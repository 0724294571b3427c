/*
 * Splits T-SQL text into tokens in one left-to-right pass, where the first character decides the
 * kind. Blanks and comments collapse to one Space token, strings keep their quotes, bracketed or
 * double-quoted names are unescaped, and numbers, words, @variables and symbols are kept as
 * written. An unclosed comment, string or quoted name throws an AutomationError quoting the
 * statement. unquoteString turns a String token back into its text.
 */
#include "platform/ado/tsql_tokens.h"

#include <cctype>

#include "platform/ado/ado_types.h"
#include "platform/ado/statement_text.h"
#include "platform/automation/error.h"

namespace siq::ado {

namespace {

// Bytes from 0x80 up count as letters, so UTF-8 names tokenize as words.
bool isWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// $ and # may appear inside a word but cannot start one.
bool isWordChar(char c) {
    return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$' || c == '#';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

[[noreturn]] void unterminated(const char* what, std::string_view sql) {
    throw AutomationError(kProviderError, kErrorSource,
                          std::string("Unclosed ") + what + inStatement(sql));
}

}  // namespace

std::vector<Token> tokenizeTsql(std::string_view sql) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        const size_t start = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            out.push_back({TokenKind::Space, " "});
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            out.push_back({TokenKind::Space, " "});
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) unterminated("comment", sql);
            i = end + 2;
            out.push_back({TokenKind::Space, " "});
        } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'')) {
            i += (c == '\'') ? 1 : 2;
            for (;;) {
                if (i >= n) unterminated("quotation mark", sql);
                if (sql[i] == '\'') {
                    // A doubled quote stays inside the literal, so 'it''s' is one token.
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            std::string lit(sql.substr(start, i - start));
            // The token keeps its outer and doubled quotes; unquoteString removes them.
            if (lit[0] != '\'') lit.erase(0, 1);  // N'...' is the same text here
            out.push_back({TokenKind::String, std::move(lit)});
        } else if (c == '[' || c == '"') {
            const char close = c == '[' ? ']' : '"';
            std::string name;
            ++i;
            for (;;) {
                if (i >= n) unterminated("quoted name", sql);
                if (sql[i] == close) {
                    // A doubled closing character stands for one, so [a]]b] gives the name a]b.
                    if (i + 1 < n && sql[i + 1] == close) {
                        name += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += sql[i++];
            }
            out.push_back({TokenKind::QuotedName, std::move(name)});
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(sql[i + 1]))) {
            while (i < n && (isDigit(sql[i]) || sql[i] == '.')) ++i;
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && isDigit(sql[j])) {
                    i = j;
                    while (i < n && isDigit(sql[i])) ++i;
                }
            }
            out.push_back({TokenKind::Number, std::string(sql.substr(start, i - start))});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i])) ++i;
            out.push_back({TokenKind::Word, std::string(sql.substr(start, i - start))});
        } else if (c == '@') {
            ++i;
            while (i < n && (isWordChar(sql[i]) || sql[i] == '@')) ++i;
            out.push_back({TokenKind::Variable, std::string(sql.substr(start, i - start))});
        } else {
            static constexpr std::string_view twoChar[] = {"<=", ">=", "<>", "!=", "!<", "!>",
                                                           "||", "+=", "-=", "*=", "/="};
            // Two-character operators win over single characters. Near the end of the text, substr
            // gives one character and matches none of them.
            size_t len = 1;
            for (auto t : twoChar)
                if (sql.substr(i, 2) == t) len = 2;
            i += len;
            out.push_back({TokenKind::Symbol, std::string(sql.substr(start, len))});
        }
    }
    return out;
}

// Drops an N prefix and the outer quotes, and turns each doubled quote into one: 'it''s' gives
// it's. Input shorter than two characters gives empty text.
std::string unquoteString(std::string_view literal) {
    if (!literal.empty() && (literal[0] == 'N' || literal[0] == 'n')) literal.remove_prefix(1);
    std::string out;
    if (literal.size() < 2) return out;
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        out += literal[i];
        // Skips the second quote of a doubled pair.
        if (literal[i] == '\'') ++i;
    }
    return out;
}

}  // namespace siq::ado
