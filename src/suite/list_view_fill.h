#pragma once
// PopulateListview: one list-view item per row of a query built from the screen's fragments.
//
// The key column gives each item's text (column 0) and its key; the column expressions give
// sub-items 1, 2, ... in order. Per expression (the key column included):
//   ""             the column is not needed: nothing is selected, the sub-item stays empty;
//   "skip"/"SKIP"  a column left empty (nothing is selected for it);
//   "SlNo"         the running row number 1, 2, ... unless the source has a column of that name.
// Keys must be unique in a list view while key values repeat (one godown, several locations),
// so an item's key is the key value, "_" and the row number ("3_1", "3_2").
#include <string>
#include <vector>

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class ListView;
}

namespace siq::suite {

constexpr size_t kMaxListViewColumns = 20;

void fillListView(ado::Connection& conn, forms::ListView& list, const std::string& source,
                  const std::string& condition, const std::string& keyColumn,
                  const std::vector<std::string>& columns);

}  // namespace siq::suite
