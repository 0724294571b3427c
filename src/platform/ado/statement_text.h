#pragma once
// How a statement is named in an error, and how long one may be.
#include <cstddef>
#include <string>
#include <string_view>

namespace siq::ado {

// No screen sends more than a few kilobytes; a larger text is refused before it is parsed.
constexpr size_t kMaxStatementBytes = 1 << 20;
// How much of a statement an error quotes.
constexpr size_t kQuotedStatementBytes = 200;

// " [in: STATEMENT]", with a long statement cut after its beginning and its size given.
std::string inStatement(std::string_view sql);

}  // namespace siq::ado
