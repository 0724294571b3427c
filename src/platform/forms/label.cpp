/*
 * Implements a caption control that is never a tab stop and publishes Caption, Alignment, AutoSize
 * and WordWrap as late-bound properties whose setters forward to the C++ setters. A Caption write
 * that actually changes the text notifies observers and then raises Change.
 */
#include "platform/forms/label.h"

namespace siq::forms {

Label::Label(Form& form, std::string name) : Control(form, std::move(name), "Label") {
    setTabStop(false);
}

void Label::addMembers() {
    Control::addMembers();
    addProperty(
        "Caption", [this] { return Variant(caption_); },
        [this](const Variant& v) { setCaption(v.toString()); }, 0);
    addProperty(
        "Alignment", [this] { return Variant(alignment_); },
        [this](const Variant& v) { setAlignment(static_cast<int>(v.toInt())); });
    addProperty(
        "AutoSize", [this] { return Variant(autoSize_); },
        [this](const Variant& v) { setAutoSize(v.toBool()); });
    addProperty(
        "WordWrap", [this] { return Variant(wordWrap_); },
        [this](const Variant& v) { setWordWrap(v.toBool()); });
}

void Label::setCaption(std::string caption) {
    // An unchanged caption returns here, so neither the "Caption" notice nor Change fires on a
    // repeated write.
    if (caption == caption_) return;
    caption_ = std::move(caption);
    notify("Caption");
    raiseChange();
}
void Label::setAlignment(int a) {
    alignment_ = a;
    notify("Alignment");
}
void Label::setAutoSize(bool b) {
    autoSize_ = b;
}
void Label::setWordWrap(bool b) {
    wordWrap_ = b;
    notify("WordWrap");
}

}  // namespace siq::forms
