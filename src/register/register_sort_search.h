#pragma once
// The column a sort choice of the register sorts on; the sort and search themselves are
// data_grid.h's.
#include <string_view>

#include "common/data_grid.h"

namespace siq::reg {

// The grid column a sort choice sorts on: a title naming the document number or a date sorts
// on the document id (column 0), whose order is theirs; any other title on its own column.
int sortColumnFor(std::string_view title, int column);

}  // namespace siq::reg
