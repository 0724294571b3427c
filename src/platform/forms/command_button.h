#pragma once
// A command button. Setting Value to true clicks it (raises Click).
// Default: Enter pressed on any other control of the form that is not a button clicks this
// one instead of reaching that control; Cancel: Esc does the same (see input.h).
#include "platform/forms/control.h"

namespace siq::forms {

class CommandButton : public Control {
  public:
    CommandButton(Form& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    bool Default() const { return default_; }
    void setDefault(bool b);  // at most one per form: setting one clears the others
    bool Cancel() const { return cancel_; }
    void setCancel(bool b);  // likewise
    bool Value() const { return false; }
    void setValue(bool v);  // true raises Click

  protected:
    void addMembers() override;

  private:
    std::string caption_;
    bool default_ = false;
    bool cancel_ = false;
};

}  // namespace siq::forms
