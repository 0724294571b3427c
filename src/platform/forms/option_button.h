#pragma once
// An option button. Option buttons in the same container (frame, tab page, or the form
// itself) form one group: setting one's Value to true clears the others and raises Click on
// it (when it was not already set).
#include "platform/forms/control.h"

namespace siq::forms {

class OptionButton : public Control {
  public:
    OptionButton(Form& form, std::string name);

    bool Value() const { return value_; }
    void setValue(bool value);
    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);

  protected:
    void addMembers() override;

  private:
    bool value_ = false;
    std::string caption_;
};

}  // namespace siq::forms
