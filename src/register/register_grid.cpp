#include "register/register_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_control.h"

namespace siq::reg {

void layoutRegisterColumns(forms::FlexGrid& grid, ado::Connection& conn,
                           const std::vector<size_t>& longest, forms::ComboBox& sortColumns,
                           forms::ComboBox& searchColumns) {
    auto rs = conn.Execute(
        std::string("select tc.columnheader,tc.columnname from atables t,atablecolumns tc where "
                    "t.tableid = tc.tableid and tablename ='") +
        "losSIQuotationHeader" + "'");
    sortColumns.Clear();
    searchColumns.Clear();
    if (rs && !rs->Eof()) rs->MoveNext();  // the first title belongs to no column
    for (int col = 1; rs && !rs->Eof() && col < grid.Cols(); rs->MoveNext(), ++col) {
        const std::string title = (*rs)[0].toString();
        grid.setTextMatrix(0, col, title);
        sortColumns.AddItem(title);
        sortColumns.setItemData(sortColumns.NewIndex(), col);
        searchColumns.AddItem(title);
        searchColumns.setItemData(searchColumns.NewIndex(), col);
    }
    fitColumnWidths(grid, longest);
}

}  // namespace siq::reg
