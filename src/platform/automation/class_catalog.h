#pragma once
// Maps ProgIDs and CLSIDs to class factories, so objects are created by name as a host would.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace siq {

using ClassFactory = std::function<std::shared_ptr<Dispatch>()>;

struct ClassEntry {
    std::string progId;
    std::string clsid;  // "{XXXXXXXX-...}", may be empty for classes only created by ProgID
    ClassFactory factory;
};

class ClassCatalog {
  public:
    static ClassCatalog& instance();

    // A later registration under the same ProgID replaces the earlier one.
    void add(ClassEntry entry);
    void remove(std::string_view progId);
    const ClassEntry* byProgId(std::string_view progId) const;  // any letter case
    const ClassEntry* byClsid(std::string_view clsid) const;    // any letter case
    std::vector<std::string> progIds() const;

  private:
    std::vector<ClassEntry> entries_;
};

}  // namespace siq
