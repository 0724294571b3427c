/*
 * Looks up the stored column layout of one list view by its form, list and module names, then
 * applies each stored width and alignment to the matching column.
 */
#include "common/listview_layout.h"

#include <string>

#include "common/lookups.h"
#include "common/number_reader.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"

namespace siq {

namespace {

// The program's own names, never a person's text, so they go into the statement as they are.
std::string screenName(std::string_view name) {
    // Upper-cased and trimmed here the same way the statement treats the stored names, so both
    // sides are compared in the same form.
    return upperAscii(trimBlanks(name));
}

}  // namespace

void SetListviewLayout(std::string_view formName, forms::ListView& listView,
                       std::string_view moduleName) {
    const std::string sql =
        "select * from alistviewdetails where lvwdid=(select lvwid from alistviewheader where  "
        " ltrim(rtrim(upper(lvwtransname)))='" +
        screenName(formName) + "' and ltrim(rtrim(upper(lvwname)))='" +
        screenName(listView.Name()) + "' and ltrim(rtrim(upper(lvwmodulename)))='" +
        screenName(moduleName) + "')";
    auto rs = callerConnection().Execute(sql);
    for (; !rs->Eof(); rs->MoveNext()) {
        // lvwcolid is used directly as the column's index in ColumnHeaders.
        auto& column = listView.ColumnHeaders.Item(static_cast<int>((*rs)["lvwcolid"].toInt()));
        const Variant width = (*rs)["lvwdcolwidth"];
        const Variant align = (*rs)["lvwdcolalign"];
        // A Null width or alignment leaves that setting of the column as it was.
        if (!width.isNull()) column.setWidth(static_cast<int>(width.toInt()));
        if (!align.isNull()) column.setAlignment(static_cast<int>(align.toInt()));
    }
    rs->Close();
}

}  // namespace siq
