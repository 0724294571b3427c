#pragma once
// A frame: a captioned container. Controls placed in it hide and disable with it.
#include "platform/forms/control.h"

namespace siq::forms {

class Frame : public Control {
  public:
    Frame(Form& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);

    bool focusable() const override { return false; }

  protected:
    void addMembers() override;

  private:
    std::string caption_;
};

}  // namespace siq::forms
