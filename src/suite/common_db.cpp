/*
 * Forwards each typed call to a late-bound clsCommonDB object by member name, passing text and the
 * control's underlying automation object as arguments. The table name and the connection are
 * properties set on that one object, so setConnection and setTableName must come before the calls
 * that use them: returnField, nextMaxNo and the populate calls. returnFieldFrom sets the table and
 * reads the field in one step.
 */
#include "suite/common_db.h"

#include "platform/ado/connection.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"

namespace siq::suite {

CommonDb::CommonDb() : object_(CreateObject("CommonModule.clsCommonDB")) {}
CommonDb::CommonDb(std::shared_ptr<Dispatch> object) : object_(std::move(object)) {}

void CommonDb::setConnection(const std::shared_ptr<ado::Connection>& conn) {
    // A null pointer is sent as an Empty value rather than as a Variant that wraps a null object.
    object_->putRef("adocon", conn ? Variant(conn) : Variant());
}

void CommonDb::setTableName(std::string_view table) {
    object_->put("strTableName", table);
}

Variant CommonDb::returnField(std::string_view field, std::string_view condition) {
    // An empty condition leaves the argument out, so the component sees it as missing rather than
    // as an empty string.
    return condition.empty() ? object_->callv("fnreturnfield", field)
                             : object_->callv("fnreturnfield", field, condition);
}

Variant CommonDb::returnFieldFrom(std::string_view table, std::string_view field,
                                  std::string_view condition) {
    // The table name stays set on the shared object after this call, so a later returnField with
    // no table of its own reads from this one.
    setTableName(table);
    return returnField(field, condition);
}

long long CommonDb::nextMaxNo(std::string_view column) {
    // The component's result is read as a whole number through toInt.
    return object_->callv("fnGetNextMaxNo", column).toInt();
}

void CommonDb::populateComboOrList(forms::ListControl& list, std::string_view valueColumn,
                                   std::string_view displayColumn) {
    object_->callv("populatecomboorlist", list.object(), valueColumn, displayColumn);
}

void CommonDb::populateComboOrList(forms::ListControl& list, std::string_view valueColumn,
                                   std::string_view displayColumn, std::string_view condition) {
    object_->callv("populatecomboorlist", list.object(), valueColumn, displayColumn, condition);
}

void CommonDb::populateListView(forms::ListView& list, std::string_view source,
                                std::string_view condition, std::string_view keyColumn,
                                const std::vector<std::string>& columns) {
    // The list, source, condition and key go first, and each column name follows as its own
    // trailing argument; for example, columns {"name", "rate"} make six arguments.
    std::vector<Variant> args{Variant(list.object()), Variant(source), Variant(condition),
                              Variant(keyColumn)};
    for (const auto& c : columns) args.emplace_back(c);
    object_->call("PopulateListview", args);
}

}  // namespace siq::suite
