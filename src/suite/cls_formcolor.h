#pragma once
// The component (ProgID, late-bound members); screens call it through its proxy form_colors.h.
// Formcolor.clsFormcolor: the suite's colours from sysFormColor, a row per form name or the
// '*' row for every other form. The table is read once per instance, on first use, through
// its own `adocon` or the thread's shared connection; with no connection or no row the
// colours stay as they are. The back colour goes to the form and its frames, labels, option
// and check boxes (text boxes stay white), the fore colour, when set, to the same controls.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/dispatch.h"

namespace siq::ado {
class Connection;
}
namespace siq::forms {
class Form;
class TabControl;
}  // namespace siq::forms

namespace siq::suite {

class ClsFormcolor : public DispatchObject {
  public:
    static constexpr const char* kProgId = "Formcolor.clsFormcolor";

    ClsFormcolor();

    void applyFormColor(forms::Form& form);
    void applyTabColor(forms::TabControl& tabs);

  private:
    struct Colors {
        std::optional<int> back;
        std::optional<int> fore;
    };
    // The colours for this form name (its own row, else '*'); nullptr when none.
    const Colors* colorsFor(const std::string& formName);
    bool load();

    std::shared_ptr<ado::Connection> adocon_;
    bool loaded_ = false;
    std::map<std::string, Colors> byForm_;  // lower-cased form name
};

}  // namespace siq::suite
