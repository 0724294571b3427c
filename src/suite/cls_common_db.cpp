/*
 * Implements the late-bound clsCommonDB component, whose members all run their SQL through
 * connection(). That method prefers the instance's own open adocon, otherwise adopts the shared
 * connection and caches it, and raises when neither exists. Statements are put together by
 * selectText from the stored table name and the caller's column and condition fragments. Setting
 * adocon also makes it the shared connection, so later callers that fall back to the shared one
 * reuse it.
 */
#include "suite/cls_common_db.h"

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"
#include "suite/component_args.h"
#include "suite/error_log_sinks.h"
#include "suite/list_view_fill.h"
#include "suite/select_text.h"
#include "suite/suite_context.h"

namespace siq::suite {

ClsCommonDB::ClsCommonDB() : DispatchObject(kProgId) {
    registerMembers();
}

void ClsCommonDB::setConnection(std::shared_ptr<ado::Connection> conn) {
    adocon_ = std::move(conn);
    setSharedConnection(adocon_);
}

ado::Connection& ClsCommonDB::connection() {
    // This runs before any connection is handed out, so every member call first flushes pending
    // error rows.
    flushPendingErrorRows();
    if (adocon_ && adocon_->State() == 1) return *adocon_;
    // An unset or closed own connection is replaced by the shared one, which then stays cached in
    // adocon_ for later calls.
    if (auto shared = sharedConnection()) {
        adocon_ = shared;
        return *adocon_;
    }
    // With neither connection available this raises, so the function never returns without a
    // connection.
    raiseNoConnection(typeName());
}

Variant ClsCommonDB::returnField(const std::string& field, const std::string& condition) {
    auto rs = connection().Execute(selectText(field, tableName_, condition));
    // A closed recordset, no matching row or no columns all give Empty, the same result as a NULL
    // value.
    if (!rs || rs->State() != 1 || rs->Eof() || rs->FieldCount() == 0) return Variant();
    Variant value = (*rs)[0];
    rs->Close();
    return value.isNull() ? Variant() : value;
}

int64_t ClsCommonDB::nextMaxNo(const std::string& column) {
    auto rs = connection().Execute(selectText("max(" + column + ")", tableName_, ""));
    Variant top;
    if (rs && rs->State() == 1 && !rs->Eof()) top = (*rs)[0];
    // max() over an empty table gives NULL, so numbering starts at 1; a stored max of 41 gives 42.
    if (top.isNull() || top.isEmpty()) return 1;
    return top.toInt() + 1;
}

void ClsCommonDB::populateComboOrList(forms::ListControl& list, const std::string& valueColumn,
                                      const std::string& displayColumn,
                                      const std::string& condition) {
    auto rs =
        connection().Execute(selectText(valueColumn + ", " + displayColumn, tableName_, condition));
    list.Clear();
    // The list has already been cleared, so a failed query leaves it empty rather than stale.
    if (!rs || rs->State() != 1) return;
    for (; !rs->Eof(); rs->MoveNext()) {
        list.AddItem((*rs)[1].toString());
        // Column 0 holds the value and column 1 the text; a value longOr cannot read is stored as
        // item data 0.
        list.setItemData(list.NewIndex(), longOr((*rs)[0], 0));
    }
}

void ClsCommonDB::registerMembers() {
    addProperty(
        "adocon", [this] { return adocon_ ? Variant(adocon_) : Variant(); },
        [this](const Variant& v) {
            // An object that is not a connection raises a type mismatch; anything else stores and
            // shares whatever connectionOf yields.
            if (v.toObject() && !connectionOf(v)) raiseTypeMismatch(typeName());
            setConnection(connectionOf(v));
        });
    addProperty(
        "strTableName", [this] { return Variant(tableName_); },
        [this](const Variant& v) { tableName_ = v.toString(); });
    addMethod("fnreturnfield", [this](std::span<Variant> a) {
        return returnField(argAt(a, 0).toString(), argAt(a, 1).toString());
    });
    addMethod("fnGetNextMaxNo", [this](std::span<Variant> a) {
        return Variant(static_cast<long long>(nextMaxNo(argAt(a, 0).toString())));
    });
    addMethod("populatecomboorlist", [this](std::span<Variant> a) {
        auto& list = objectAs<forms::ListControl>(argAt(a, 0), typeName());
        populateComboOrList(list, argAt(a, 1).toString(), argAt(a, 2).toString(),
                            argAt(a, 3).toString());
        return Variant();
    });
    addMethod("PopulateListview", [this](std::span<Variant> a) {
        auto& list = objectAs<forms::ListView>(argAt(a, 0), typeName());
        // Arguments from index 4 on name list-view columns, and more than kMaxListViewColumns of
        // them are refused.
        if (a.size() > 4 + kMaxListViewColumns)
            throw AutomationError(err::BadParamCount, typeName(), "Invalid number of parameters.");
        std::vector<std::string> columns;
        for (size_t i = 4; i < a.size(); ++i) columns.push_back(a[i].toString());
        fillListView(connection(), list, argAt(a, 1).toString(), argAt(a, 2).toString(),
                     argAt(a, 3).toString(), columns);
        return Variant();
    });
}

}  // namespace siq::suite
