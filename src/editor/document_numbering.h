#pragma once
// Document ids and numbers of the special-invoice header, taken inside the save transaction so
// that two tills saving at once never get the same id or number.
#include <cstdint>
#include <string>

namespace siq {
struct CallerContext;
}

namespace siq::editor {

// The shop's prefix for the interface in the current financial year; "" when there is none.
std::string documentPrefix(const CallerContext& ctx);

// Highest numeric tail in use after the prefix in this shop, plus 1; 1 when there is none.
int64_t nextDocumentCounter(const CallerContext& ctx, const std::string& prefix);

// Prefix followed by the next counter, without leading zeros ("SQ42", "7").
std::string nextDocumentNumber(const CallerContext& ctx);

// The next ihInvoiceId of the shop, through the suite's database component.
int64_t nextDocumentId(const CallerContext& ctx);

}  // namespace siq::editor
