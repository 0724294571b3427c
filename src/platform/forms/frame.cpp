/*
 * Builds a frame that takes no tab stop, publishes Caption as a property read and written through
 * caption_, and notifies "Caption" on each set.
 */
#include "platform/forms/frame.h"

namespace siq::forms {

Frame::Frame(Form& form, std::string name) : Control(form, std::move(name), "Frame") {
    setTabStop(false);
}

void Frame::addMembers() {
    Control::addMembers();
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); }, 0);
}

void Frame::setCaption(std::string caption) {
    caption_ = std::move(caption);
    notify("Caption");
}

}  // namespace siq::forms
