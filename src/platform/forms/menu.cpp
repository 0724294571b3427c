/*
 * Keeps each menu entry linked both ways with its parent, and exposes Caption and Checked for late
 * binding, sending a notice on every change.
 */
#include "platform/forms/menu.h"

#include <algorithm>

namespace siq::forms {

Menu::Menu(Form& form, std::string name, Menu* parent)
    : Control(form, std::move(name), "Menu"), parent_(parent) {
    setTabStop(false);
    if (parent_) parent_->items_.push_back(this);
}

void Menu::addMembers() {
    Control::addMembers();
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); });
    addProperty(
        "Checked", [this] { return Variant(checked_); },
        [this](const Variant& v) { setChecked(v.toBool()); });
}

Menu::~Menu() {
    // Unlinking both ways keeps no dangling pointer: the parent forgets this entry, and any child
    // still listed is left with no parent.
    if (parent_) std::erase(parent_->items_, this);
    for (Menu* m : items_) m->parent_ = nullptr;
}

void Menu::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify("Caption");
}

void Menu::setChecked(bool b) {
    checked_ = b;
    notify("Checked");
}

}  // namespace siq::forms
