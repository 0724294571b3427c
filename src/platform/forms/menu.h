#pragma once
// A menu entry. Top-level entries (no parent) are menu titles; popup menus are top-level
// entries shown with Form::PopupMenu. Choosing an entry raises its Click (input::menu).
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace siq::forms {

class Menu : public Control {
  public:
    Menu(Form& form, std::string name, Menu* parent = nullptr);
    ~Menu() override;

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    bool Checked() const { return checked_; }
    void setChecked(bool b);
    Menu* parent() const { return parent_; }
    const std::vector<Menu*>& items() const { return items_; }

    bool focusable() const override { return false; }

  protected:
    void addMembers() override;

  private:
    std::string caption_;
    bool checked_ = false;
    Menu* parent_;
    std::vector<Menu*> items_;
};

}  // namespace siq::forms
