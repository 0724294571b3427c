/*
 * Maps a sort choice of the register to the grid column it sorts on: titles naming the quotation
 * number or any date sort on the id in column 0.
 */
#include "register/register_sort_search.h"

#include "common/number_reader.h"
#include "platform/automation/dispatch.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_control.h"
#include "register/register_rows.h"

namespace siq::reg {

int sortColumnFor(std::string_view title, int column) {
    const std::string upper = upperAscii(title);
    // The match is made on an upper-cased copy, so "Invoice date" and "INVOICE DATE" both give
    // column 0.
    if (upper.find("QUOTATION NO") != std::string::npos || upper.find("DATE") != std::string::npos)
        return 0;
    return column;
}

}  // namespace siq::reg
