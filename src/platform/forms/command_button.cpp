/*
 * Adds the button's Caption, Default, Cancel and Value properties, keeping Default and Cancel to
 * one button per form.
 */
#include "platform/forms/command_button.h"

#include <utility>

namespace siq::forms {

CommandButton::CommandButton(Form& form, std::string name)
    : Control(form, std::move(name), "CommandButton") {}

void CommandButton::addMembers() {
    Control::addMembers();
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); });
    addProperty(
        "Default", [this] { return Variant(default_); },
        [this](const Variant& v) { setDefault(v.toBool()); });
    addProperty(
        "Cancel", [this] { return Variant(cancel_); },
        [this](const Variant& v) { setCancel(v.toBool()); });
    // Reads always give false; only writing true has an effect, which is a Click.
    addProperty(
        "Value", [] { return Variant(false); }, [this](const Variant& v) { setValue(v.toBool()); },
        0);
}

void CommandButton::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify("Caption");
}

void CommandButton::setDefault(bool b) {
    // Turning Default on clears it on every other button of the form, notifying only those that
    // had it; this button is notified even when its value is unchanged.
    if (b)
        for (Control* c : form().controls())
            if (auto* other = dynamic_cast<CommandButton*>(c); other && other != this)
                if (std::exchange(other->default_, false)) other->notify("Default");
    default_ = b;
    notify("Default");
}

// Unlike Default, Cancel changes are not notified, either for the buttons cleared or for this one.
void CommandButton::setCancel(bool b) {
    if (b)
        for (Control* c : form().controls())
            if (auto* other = dynamic_cast<CommandButton*>(c); other && other != this)
                other->cancel_ = false;
    cancel_ = b;
}

void CommandButton::setValue(bool v) {
    if (v) raiseClick();
}

}  // namespace siq::forms
