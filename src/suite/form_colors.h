#pragma once
// The typed handle on Formcolor.clsFormcolor; calls go through late binding.
#include <memory>

#include "platform/automation/dispatch.h"

namespace siq::forms {
class Form;
class TabControl;
}  // namespace siq::forms

namespace siq::suite {

class FormColors {
  public:
    FormColors();
    explicit FormColors(std::shared_ptr<Dispatch> object);

    void applyFormColor(forms::Form& form);
    void applyTabColor(forms::TabControl& tabs);

    const std::shared_ptr<Dispatch>& object() const { return object_; }

  private:
    std::shared_ptr<Dispatch> object_;
};

}  // namespace siq::suite
