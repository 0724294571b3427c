#pragma once
// The quantities already issued or reserved of one item, for the statements of item entry.
#include <cstdint>
#include <string>

namespace siq {

// The rows vwAlreadyIssuedItems holds for one item (indItemId, indGodownId, indLocationId,
// issuedGood), as a parenthesised table for a FROM; the caller names it. The view's own
// conditions with the item taken into each of its sources: SQLite does not carry a condition
// on the view through its grouping, so reading the view for one item reads every document
// line of the shop.
std::string issuedOfItem(int64_t itemId);

}  // namespace siq
