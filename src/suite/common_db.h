#pragma once
// The screens' typed handle on CommonModule.clsCommonDB; every call goes through late binding.
//     CommonDb db;                       // CreateObject("CommonModule.clsCommonDB")
//     db.setConnection(ctx.adocon);
//     long days = db.returnFieldFrom("LOsSettings", "sNoofBackDays", " shopid=1").toInt();
#include <memory>
#include <string>
#include <string_view>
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

class CommonDb {
  public:
    CommonDb();
    explicit CommonDb(std::shared_ptr<Dispatch> object);

    void setConnection(const std::shared_ptr<ado::Connection>& conn);
    void setTableName(std::string_view table);
    // Empty when no row matches or the value is NULL.
    Variant returnField(std::string_view field, std::string_view condition = {});
    Variant returnFieldFrom(std::string_view table, std::string_view field,
                            std::string_view condition = {});
    long long nextMaxNo(std::string_view column);
    void populateComboOrList(forms::ListControl& list, std::string_view valueColumn,
                             std::string_view displayColumn);
    void populateComboOrList(forms::ListControl& list, std::string_view valueColumn,
                             std::string_view displayColumn, std::string_view condition);
    void populateListView(forms::ListView& list, std::string_view source,
                          std::string_view condition, std::string_view keyColumn,
                          const std::vector<std::string>& columns);

    const std::shared_ptr<Dispatch>& object() const { return object_; }

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
