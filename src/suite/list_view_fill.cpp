/*
 * Fills a list view from a single query. fillListView trims the key and column expressions and
 * plans each one as blank, empty, serial number or selected field. It then builds one select from
 * the selected fields and adds an item per row, made of the key text and its sub-items. The source
 * is checked for an SlNo column once at most.
 */
#include "suite/list_view_fill.h"

#include <cctype>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_view.h"
#include "suite/select_text.h"

namespace siq::suite {

namespace {

// None writes nothing; Empty, from a "skip" entry, keeps a position with no text; Serial numbers
// the rows from 1; Selected reads a queried field.
enum class ColumnKind { None, Empty, Serial, Selected };

struct PlannedColumn {
    ColumnKind kind = ColumnKind::None;
    int field = -1;  // position in the select list
};

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The "1=0" condition returns no rows but still gives the field list, so only the column names are
// checked.
bool sourceHasColumn(ado::Connection& conn, const std::string& source, const std::string& name) {
    auto rs = conn.Execute(selectText("*", source, "1=0"));
    if (!rs || rs->State() != 1) return false;
    for (int i = 0; i < rs->FieldCount(); ++i)
        if (iequals(rs->Fields(i).Name(), name)) return true;
    return false;
}

// A cell's text as its value would give it, taken from the stored text where the backend
// hands that over.
void putCellText(ado::Recordset& rs, int field, std::string& out) {
    // When no stored text is handed over, the value's own string conversion is used instead.
    if (!ado::peekedText(rs.peek(field), out)) out = rs[field].toString();
}

}  // namespace

void fillListView(ado::Connection& conn, forms::ListView& list, const std::string& source,
                  const std::string& condition, const std::string& keyColumn,
                  const std::vector<std::string>& columns) {
    std::vector<std::string> expressions{trimmed(keyColumn)};
    for (const auto& c : columns) expressions.push_back(trimmed(c));

    int serialProbe = -1;  // -1 not asked yet, 0 no such source column, 1 there is one
    std::vector<PlannedColumn> plan;
    std::string fields;
    int selected = 0;
    for (const auto& e : expressions) {
        PlannedColumn p;
        if (e.empty()) {
            p.kind = ColumnKind::None;
        } else if (iequals(e, "skip")) {
            p.kind = ColumnKind::Empty;
        } else {
            if (iequals(e, "SlNo")) {
                // SlNo is read as a selected field when the source has such a column, and becomes
                // a generated row number only when it does not. The probe runs once, however many
                // SlNo entries there are.
                if (serialProbe < 0) serialProbe = sourceHasColumn(conn, source, e) ? 1 : 0;
                if (serialProbe == 0) p.kind = ColumnKind::Serial;
            }
            if (p.kind == ColumnKind::None) {
                p.kind = ColumnKind::Selected;
                p.field = selected++;
                // The field index counts only selected entries, so plan[c].field matches the
                // entry's position in this select list.
                fields += (fields.empty() ? "" : ", ") + e;
            }
        }
        plan.push_back(p);
    }
    // With nothing selected, selecting the constant 1 still returns one row per source row.
    if (fields.empty()) fields = "1";

    auto rs = conn.Execute(selectText(fields, source, condition));
    // The notice holder covers the whole fill, including the clear and the early return.
    const forms::ListView::HeldNotices oneNotice(list);
    list.ListItems.Clear();
    // A failed or closed query leaves the list cleared.
    if (!rs || rs->State() != 1) return;
    // Sub-items past the last one written read as "" either way: no room is made for them.
    int lastWritten = 0;
    // lastWritten is the highest sub-item index that gets text; for example, key, name, skip gives
    // 1, so the trailing skip needs no room.
    for (size_t c = 1; c < plan.size(); ++c)
        if (plan[c].kind == ColumnKind::Selected || plan[c].kind == ColumnKind::Serial)
            lastWritten = static_cast<int>(c);
    int row = 0;
    std::vector<std::string> values(plan.size());  // one row's texts, handed on to its item
    std::string key;
    for (; !rs->Eof(); rs->MoveNext()) {
        ++row;
        for (size_t c = 0; c < plan.size(); ++c) {
            if (plan[c].kind == ColumnKind::Selected)
                putCellText(*rs, plan[c].field, values[c]);
            else if (plan[c].kind == ColumnKind::Serial)
                values[c] = std::to_string(row);
        }
        // The row number is appended so that equal key values still give distinct keys, for
        // example "A12_3" for the third row.
        key.assign(values[0]).append(1, '_').append(std::to_string(row));
        auto& item = list.ListItems.Add(-1, key, std::move(values[0]));
        // Room is made only up to lastWritten.
        item.reserveSubItems(lastWritten);
        for (int c = 1; c <= lastWritten; ++c)
            if (plan[c].kind == ColumnKind::Selected || plan[c].kind == ColumnKind::Serial)
                item.setSubItems(c, std::move(values[c]));
    }
}

}  // namespace siq::suite
