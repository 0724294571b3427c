// The screens' layouts (see layout_spec.h). A screen missing here gets the generic layout.
#include <map>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/forms_qt/layout_spec.h"

namespace siq::forms_qt {

namespace {

const std::map<std::string, const char*>& layouts() {
    static const std::map<std::string, const char*> all = {
    };
    return all;
}

}  // namespace

std::string_view screenLayout(std::string_view formName) {
    for (const auto& [name, text] : layouts())
        if (iequals(name, formName)) return text;
    return {};
}

}  // namespace siq::forms_qt
