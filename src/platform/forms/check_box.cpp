/*
 * Binds the check box's Value and Caption to automation properties and checks Value writes before
 * they reach listeners.
 */
#include "platform/forms/check_box.h"

#include "platform/forms/constants.h"

namespace siq::forms {

CheckBox::CheckBox(Form& form, std::string name) : Control(form, std::move(name), "CheckBox") {}

void CheckBox::addMembers() {
    Control::addMembers();
    addProperty(
        "Value", [this] { return Variant(value_); },
        [this](const Variant& v) { setValue(static_cast<int>(v.toInt())); }, 0);
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); });
}

void CheckBox::setValue(int value) {
    if (value < vbUnchecked || value > vbGrayed)
        fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // Rewriting the same value raises neither a notification nor Click; a new value is stored and
    // notified first, so the Click handler reads it.
    if (value == value_) return;
    value_ = value;
    notify("Value");
    raiseClick();
}

void CheckBox::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify("Caption");
}

}  // namespace siq::forms
