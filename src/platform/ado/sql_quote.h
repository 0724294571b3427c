#pragma once
// The one way a value from a person or a file enters SQL text.
#include <cstdint>
#include <string>
#include <string_view>

namespace siq::ado {

// 'text' with each apostrophe doubled.
std::string sqlText(std::string_view text);
// "name" with each double quote doubled: a table or column name as the database knows it.
std::string sqlName(std::string_view name);
// Plain decimal text of a parsed number (no exponent, no thousands separator).
std::string sqlNumber(double value);
std::string sqlNumber(int64_t value);
inline std::string sqlNumber(int value) {
    return sqlNumber(static_cast<int64_t>(value));
}

}  // namespace siq::ado
