#pragma once
// The component (ProgID, late-bound members); screens call it through its proxy common_db.h.
// CommonModule.clsCommonDB: reads single values, next ids and lists for the screens.
//
// fnreturnfield gives the first matching row's value, or Empty when no row matches or the
// value is NULL, so that callers reading a number get 0, a boolean false and a text "".
// Statements are built from the screens' own SQL fragments as given.
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class ListControl;
class ListView;
}  // namespace siq::forms

namespace siq::suite {

class ClsCommonDB : public DispatchObject {
  public:
    static constexpr const char* kProgId = "CommonModule.clsCommonDB";

    ClsCommonDB();

    void setConnection(std::shared_ptr<ado::Connection> conn);
    void setTableName(std::string name) { tableName_ = std::move(name); }

    Variant returnField(const std::string& field, const std::string& condition);
    // max(column) + 1 over the rows of the table name (with its where), 1 when there are none.
    int64_t nextMaxNo(const std::string& column);
    // Clears the list and adds one entry per row: text = display column, item data = value.
    void populateComboOrList(forms::ListControl& list, const std::string& valueColumn,
                             const std::string& displayColumn, const std::string& condition);

  private:
    void registerMembers();
    // Own `adocon` when set and open, else the thread's shared connection.
    ado::Connection& connection();

    std::shared_ptr<ado::Connection> adocon_;
    std::string tableName_;
};

}  // namespace siq::suite
