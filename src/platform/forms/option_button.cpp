/*
 * Option buttons that share both container and container page act as one group. Setting one to
 * true clears every other set button of that group, and each change sends a Value notice. Click is
 * raised last, only on the button that was set.
 */
#include "platform/forms/option_button.h"

namespace siq::forms {

OptionButton::OptionButton(Form& form, std::string name)
    : Control(form, std::move(name), "OptionButton") {}

void OptionButton::addMembers() {
    Control::addMembers();
    addProperty(
        "Value", [this] { return Variant(value_); },
        [this](const Variant& v) { setValue(v.toBool()); }, 0);
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); });
}

void OptionButton::setValue(bool value) {
    // An unchanged value returns early, so setting an already set button raises no Click.
    if (value == value_) return;
    value_ = value;
    notify("Value");
    if (!value) return;
    for (Control* c : form().controls()) {
        auto* other = dynamic_cast<OptionButton*>(c);
        if (other && other != this && other->container() == container() &&
            other->containerPage() == containerPage() && other->value_) {
            // Cleared directly rather than through setValue, so the cleared buttons raise no Click
            // and start no second pass over the form.
            other->value_ = false;
            other->notify("Value");
        }
    }
    raiseClick();
}

void OptionButton::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify("Caption");
}

}  // namespace siq::forms
