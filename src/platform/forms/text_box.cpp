/*
 * Holds a text box's text together with a selection kept in bytes (a start and a length), its
 * editing flags, and the script properties that expose them. Every edit ends in setText or
 * setSelText, whether it comes from a script setting Text or SelText or from simulated typing
 * through typeCharacter and deleteForward. Both raise Change only when the text really differs.
 * typeCharacter and deleteForward first turn a key into a selection and then replace that
 * selection through setSelText, so Locked and MaxLength limit only that path.
 */
#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/forms/constants.h"

namespace siq::forms {

TextBox::TextBox(Form& form, std::string name) : Control(form, std::move(name), "TextBox") {}

void TextBox::addMembers() {
    Control::addMembers();
    addProperty(
        "Text", [this] { return Variant(text_); },
        [this](const Variant& v) { setText(v.toString()); }, 0);  // the default member
    addProperty(
        "SelStart", [this] { return Variant(selStart_); },
        [this](const Variant& v) { setSelStart(asInt(v)); });
    addProperty(
        "SelLength", [this] { return Variant(selLength_); },
        [this](const Variant& v) { setSelLength(asInt(v)); });
    addProperty(
        "SelText", [this] { return Variant(SelText()); },
        [this](const Variant& v) { setSelText(v.toString()); });
    addProperty(
        "Locked", [this] { return Variant(locked_); },
        [this](const Variant& v) { setLocked(v.toBool()); });
    addProperty(
        "MaxLength", [this] { return Variant(maxLength_); },
        [this](const Variant& v) { setMaxLength(asInt(v)); });
    addProperty(
        "MultiLine", [this] { return Variant(multiLine_); },
        [this](const Variant& v) { setMultiLine(v.toBool()); });
    addProperty(
        "Alignment", [this] { return Variant(alignment_); },
        [this](const Variant& v) { setAlignment(asInt(v)); });
    addProperty(
        "PasswordChar", [this] { return Variant(passwordChar_); },
        [this](const Variant& v) { setPasswordChar(v.toString()); });
}

void TextBox::setText(std::string text) {
    // Assigning the same text keeps the selection and raises nothing.
    if (text == text_) return;
    text_ = std::move(text);
    // The caret goes back to the start, so the selection never points past a shorter new text.
    selStart_ = 0;
    selLength_ = 0;
    notify("Text");
    raiseChange();
}

void TextBox::setSelStart(int start) {
    if (start < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // A start past the end is clamped to the end: start 10 on "abc" gives 3. The length is
    // cleared, so a SelLength set afterwards counts from here.
    selStart_ = std::min(start, static_cast<int>(text_.size()));
    selLength_ = 0;
    notify("SelStart");
}

void TextBox::setSelLength(int length) {
    if (length < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // The length is clamped to what remains after SelStart: start 1 on "abcd" with length 9 gives
    // 3.
    selLength_ = std::min(length, static_cast<int>(text_.size()) - selStart_);
    notify("SelLength");
}

std::string TextBox::SelText() const {
    return text_.substr(selStart_, selLength_);
}

void TextBox::setSelText(std::string text) {
    std::string updated = text_;
    // The edit is made on a copy, so an unchanged result can be recognised and Change skipped.
    updated.replace(selStart_, selLength_, text);
    // The caret lands after the inserted text. With "bc" selected in "abcd" (start 1, length 2),
    // setting "X" gives "aXd" with SelStart 2.
    const int caret = selStart_ + static_cast<int>(text.size());
    if (updated != text_) {
        text_ = std::move(updated);
        selStart_ = caret;
        selLength_ = 0;
        notify("Text");
        raiseChange();
    } else {
        selStart_ = caret;
        selLength_ = 0;
    }
}

void TextBox::setLocked(bool b) {
    locked_ = b;
    notify("Locked");
}
void TextBox::setMaxLength(int n) {
    if (n < 0) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    maxLength_ = n;
    notify("MaxLength");
}
void TextBox::setMultiLine(bool b) {
    multiLine_ = b;
    notify("MultiLine");
}
void TextBox::setAlignment(int a) {
    alignment_ = a;
    notify("Alignment");
}
void TextBox::setPasswordChar(std::string c) {
    passwordChar_ = std::move(c);
    notify("PasswordChar");
}

bool TextBox::typeCharacter(int keyAscii) {
    // Locked stops only typing here; setText and setSelText still work from code.
    if (locked_) return false;
    if (keyAscii == vbKeyBack) {
        // Backspace with no selection first selects the character before the caret and then
        // deletes it through setSelText. At the start of the text there is nothing to remove, so
        // it reports no change.
        if (selLength_ == 0) {
            if (selStart_ == 0) return false;
            --selStart_;
            selLength_ = 1;
        }
        setSelText("");
        return true;
    }
    std::string insert;
    // Enter inserts CR LF only in a multi-line box. Otherwise it goes on to the printable test,
    // and any key outside 32..255 changes nothing.
    if (keyAscii == vbKeyReturn && multiLine_)
        insert = "\r\n";
    else if (keyAscii >= 32 && keyAscii < 256)
        insert = std::string(1, static_cast<char>(keyAscii));
    else
        return false;
    // The length is judged as it would be after the selection is replaced. With MaxLength 5, text
    // "abcde" and "c" selected, a typed key gives 5 and is accepted; with nothing selected it
    // would give 6 and is refused.
    if (maxLength_ > 0 &&
        static_cast<int>(text_.size()) - selLength_ + static_cast<int>(insert.size()) > maxLength_)
        return false;
    setSelText(insert);
    return true;
}

bool TextBox::deleteForward() {
    if (locked_) return false;
    if (selLength_ == 0) {
        // Delete at or past the end of the text does nothing.
        if (selStart_ >= static_cast<int>(text_.size())) return false;
        selLength_ = 1;
    }
    setSelText("");
    return true;
}

}  // namespace siq::forms
