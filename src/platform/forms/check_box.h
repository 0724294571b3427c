#pragma once
// A check box: Value 0 unchecked, 1 checked, 2 grayed. Setting a different Value raises Click.
#include "platform/forms/control.h"

namespace siq::forms {

class CheckBox : public Control {
  public:
    CheckBox(Form& form, std::string name);

    int Value() const { return value_; }
    void setValue(int value);  // 0..2, else error 380; Click when it changes
    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);

  protected:
    void addMembers() override;

  private:
    int value_ = 0;
    std::string caption_;
};

}  // namespace siq::forms
