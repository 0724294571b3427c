#pragma once
// Splits T-SQL text into tokens; literals and comments stay whole.
#include <string>
#include <string_view>
#include <vector>

namespace siq::ado {

enum class TokenKind { Word, QuotedName, String, Number, Variable, Symbol, Space };

struct Token {
    TokenKind kind;
    std::string text;  // as written; for QuotedName the bare name, for String the quoted literal
};

// Raises when a literal, quoted name or comment is left open.
std::vector<Token> tokenizeTsql(std::string_view sql);
// The value of a 'quoted' literal (apostrophes undoubled; an N prefix dropped).
std::string unquoteString(std::string_view literal);

}  // namespace siq::ado
