#pragma once
// The item lookup grid's columns and its fill.
#include <array>
#include <string>

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class FlexGrid;
}

namespace siq::lookup {

inline constexpr std::array<const char*, 8> kFetchTitles{
    "ItemID", "ItemCode", "ItemDescription", "PackingType",
    "Brand",  "Model No", "PackingTypeID",   "Part_Code"};
inline constexpr int kItemIdColumn = 0;
inline constexpr int kPackingTypeIdColumn = 6;
// More would make the list slow to fill and no easier to choose from.
inline constexpr int kMaxFetchRecords = 500;

// Eight columns with their titles in the fixed row, and one empty row below.
void clearFetchGrid(forms::FlexGrid& grid);

// Clears the grid and fills it from the statement, at most kMaxFetchRecords rows (the rest of
// the result is not read), with the register's column widths.
void fillFetchGrid(forms::FlexGrid& grid, ado::Connection& conn, const std::string& statement);

}  // namespace siq::lookup
