#pragma once
// A label: a caption that never takes focus. Setting Caption raises Change when it changes.
#include "platform/forms/control.h"

namespace siq::forms {

class Label : public Control {
  public:
    Label(Form& form, std::string name);

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    int Alignment() const { return alignment_; }  // vbLeftJustify, vbRightJustify, vbCenter
    void setAlignment(int a);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool b);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool b);

    bool focusable() const override { return false; }

  protected:
    void addMembers() override;

  private:
    std::string caption_;
    int alignment_ = 0;
    bool autoSize_ = false;
    bool wordWrap_ = false;
};

}  // namespace siq::forms
