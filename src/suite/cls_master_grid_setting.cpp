/*
 * Implements clsMasterGridSetting. Both late-bound methods resolve a connection, narrow the user
 * and company to 16 bits, and accept only a flex grid or a list view. Rows in sysGridSetting are
 * keyed by user, company and the form-qualified name from gridKey. applyWidths reads them back in
 * column order. saveWidths deletes the key's rows and inserts one row per column, inside a
 * transaction it opens only when none is already active.
 */
#include "suite/cls_master_grid_setting.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/ado/sql_quote.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "suite/component_args.h"
#include "suite/sql_values.h"
#include "suite/suite_context.h"

namespace siq::suite {

namespace {

std::shared_ptr<ado::Connection> connectionFor(const Variant& passed, const std::string& source) {
    auto conn = connectionOf(passed);
    // A passed connection that is missing or closed falls back to the shared one, and the call
    // raises when neither exists.
    if (!conn || conn->State() != 1) conn = sharedConnection();
    if (!conn) raiseNoConnection(source);
    return conn;
}

std::string gridCondition(int user, int company, const std::string& key) {
    // The numbers and the key go through sqlNumber and sqlText to become SQL literals.
    return "gsUserId = " + ado::sqlNumber(user) + " and gsCompanyId = " + ado::sqlNumber(company) +
           " and gsGridName = " + ado::sqlText(key);
}

// The user and company arrive as 16-bit integers.
int asInt16(const Variant& v) {
    // The value is truncated to 16 bits, so 70000 becomes 4464.
    return static_cast<int16_t>(longOr(v, 0));
}

forms::Control& gridOf(const Variant& v, const std::string& source) {
    auto& control = objectAs<forms::Control>(v, source);
    // Any other kind of control raises a type mismatch before any SQL runs.
    if (!dynamic_cast<forms::FlexGrid*>(&control) && !dynamic_cast<forms::ListView*>(&control))
        raiseTypeMismatch(source);
    return control;
}

}  // namespace

ClsMasterGridSetting::ClsMasterGridSetting() : DispatchObject(kProgId) {
    addMethod("fnGridSettings", [this](std::span<Variant> a) {
        auto conn = connectionFor(argAt(a, 3), typeName());
        return Variant(applyWidths(conn, asInt16(argAt(a, 0)), asInt16(argAt(a, 1)),
                                   gridOf(argAt(a, 2), typeName())) > 0);
    });
    addMethod("SaveGridSettings", [this](std::span<Variant> a) {
        auto conn = connectionFor(argAt(a, 3), typeName());
        saveWidths(conn, asInt16(argAt(a, 0)), asInt16(argAt(a, 1)),
                   gridOf(argAt(a, 2), typeName()));
        // Always reports true; failures surface as raised errors instead.
        return Variant(true);
    });
}

std::string ClsMasterGridSetting::gridKey(const forms::Control& grid) {
    return grid.form().Name() + "." + grid.Name();
}

int ClsMasterGridSetting::applyWidths(const std::shared_ptr<ado::Connection>& conn, int user,
                                      int company, forms::Control& grid) {
    auto rs = conn->Execute("select gsColumn, gsWidth from sysGridSetting where " +
                            gridCondition(user, company, gridKey(grid)) + " order by gsColumn");
    auto* flex = dynamic_cast<forms::FlexGrid*>(&grid);
    auto* view = dynamic_cast<forms::ListView*>(&grid);
    int applied = 0;
    for (; rs && rs->State() == 1 && !rs->Eof(); rs->MoveNext()) {
        // A row whose column or width cannot be read, or is negative, is skipped.
        const long col = longOr((*rs)[0], -1);
        const long width = longOr((*rs)[1], -1);
        if (col < 0 || width < 0) continue;
        // Stored columns beyond the grid's current column count are ignored; for a list view,
        // stored column c is applied to header c + 1.
        if (flex && col < flex->Cols()) {
            flex->setColWidth(static_cast<int>(col), static_cast<int>(width));
            ++applied;
        } else if (view && col < view->ColumnHeaders.Count()) {
            view->ColumnHeaders.Item(static_cast<int>(col) + 1).setWidth(static_cast<int>(width));
            ++applied;
        }
    }
    return applied;
}

void ClsMasterGridSetting::saveWidths(const std::shared_ptr<ado::Connection>& conn, int user,
                                      int company, forms::Control& grid) {
    std::vector<std::pair<int, int>> widths;
    if (auto* flex = dynamic_cast<forms::FlexGrid*>(&grid)) {
        // Columns with a negative ColWidth are not stored, so a later apply leaves them at the
        // grid's default.
        for (int c = 0; c < flex->Cols(); ++c)
            if (flex->ColWidth(c) >= 0) widths.emplace_back(c, flex->ColWidth(c));
    } else if (auto* view = dynamic_cast<forms::ListView*>(&grid)) {
        // List-view headers are 1-based and are stored as column c - 1 to match what applyWidths
        // expects.
        for (int c = 1; c <= view->ColumnHeaders.Count(); ++c)
            widths.emplace_back(c - 1, view->ColumnHeaders.Item(c).Width());
    }
    // Inside a caller's transaction these writes join it and commit or roll back with it;
    // otherwise this method opens and owns one.
    const bool ownTransaction = !conn->inTransaction();
    if (ownTransaction) conn->BeginTrans();
    try {
        const std::string key = gridKey(grid);
        // Deleting first means a repeated save leaves one row per column, and a grid with no
        // columns clears the key's rows.
        conn->Execute("delete from sysGridSetting where " + gridCondition(user, company, key));
        for (const auto& [col, width] : widths)
            conn->Execute(
                "insert into sysGridSetting (gsUserId, gsCompanyId, gsGridName, gsColumn, "
                "gsWidth) values " +
                sqlValueList(
                    {Variant(user), Variant(company), Variant(key), Variant(col), Variant(width)}));
    } catch (...) {
        // Only a transaction owned here is rolled back; the error is rethrown either way.
        if (ownTransaction) conn->RollbackTrans();
        throw;
    }
    if (ownTransaction) conn->CommitTrans();
}

}  // namespace siq::suite
