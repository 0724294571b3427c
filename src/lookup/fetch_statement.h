#pragma once
// The statements of the item lookup grid: the shop's items with their packings, and the same
// narrowed by one field.
#include <cstdint>
#include <string>
#include <string_view>

namespace siq::lookup {

// The condition on aitem a for the shop's first letter of futurevarchar: " and a.itemtype ='B'"
// for "b" or "B", " and a.itemtype <>'B'" for anything else.
std::string itemTypeFilterFor(std::string_view firstLetter);

// The active items of the shop that have a godown stock row, one row per active packing, in the
// grid's column order.
// The shop's item-type letter chooses the items (itemTypeFilterFor).
std::string fetchItemStatement(std::string_view shopItemType, int32_t shopId);

// The column a filter field stands for (any letter case; "Model No" and "ModelNo" alike), or ""
// for a field that has none.
std::string filterColumnFor(std::string_view field);

// The statement without any "order" part, narrowed to rows whose column contains the text.
// The text enters only through the quoting helper. A blank column narrows nothing.
std::string filteredStatement(std::string_view statement, std::string_view column,
                              std::string_view text);

}  // namespace siq::lookup
