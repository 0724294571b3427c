/*
 * Implements a list of text entries, each with a long item datum, plus one selected index, for
 * combo boxes and list boxes. AddItem, RemoveItem and Clear shift or reset listIndex_ so that it
 * keeps naming the same entry. Every deliberate selection change goes through setListIndex, which
 * calls the virtual selectionChanged hook, notifies "ListIndex" and raises Click, in that order.
 * ComboBox adds its own edit text, kept in step with the selection through selectionChanged, and
 * simulates typing. ListBox maps Selected(i) onto the single ListIndex.
 */
#include "platform/forms/list_control.h"

#include <algorithm>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {
// Returned by reference from List for out-of-range indexes, so it has to outlive every caller; a
// namespace-level constant does.
const std::string kEmpty;

// Compares lowercased ASCII copies and returns negative, zero or positive in the same way as
// std::string::compare; sorted insertion uses it.
int compareNoCase(std::string_view a, std::string_view b) {
    std::string la = lowerAscii(a), lb = lowerAscii(b);
    return la.compare(lb);
}
}  // namespace

ListControl::ListControl(Form& form, std::string name, std::string kind)
    : Control(form, std::move(name), std::move(kind)) {}

void ListControl::addMembers() {
    Control::addMembers();
    addProperty(
        "Text", [this] { return Variant(Text()); },
        [this](const Variant& v) { setText(v.toString()); }, 0);
    addProperty(
        "ListIndex", [this] { return Variant(listIndex_); },
        [this](const Variant& v) { setListIndex(asInt(v)); });
    addProperty("ListCount", [this] { return Variant(ListCount()); });
    addProperty("NewIndex", [this] { return Variant(newIndex_); });
    addProperty(
        "Sorted", [this] { return Variant(sorted_); },
        [this](const Variant& v) { setSorted(v.toBool()); });
    addProperty(
        "TopIndex", [this] { return Variant(topIndex_); },
        [this](const Variant& v) { setTopIndex(asInt(v)); });
    addIndexedProperty(
        "List",
        [this](std::span<Variant> a) {
            if (a.empty()) fail(err::BadParamCount, "Argument not optional");
            return Variant(List(asInt(a[0])));
        },
        [this](std::span<Variant> a, const Variant& v) {
            if (a.empty()) fail(err::BadParamCount, "Argument not optional");
            setList(asInt(a[0]), v.toString());
        });
    // Without an index: the item data of the selected entry (Empty when none is selected).
    addIndexedProperty(
        "ItemData",
        [this](std::span<Variant> a) {
            // With no index, a read gives Empty when nothing is selected instead of failing; with
            // an index, ItemData fails with a subscript error when the index is out of range.
            if (a.empty()) return listIndex_ < 0 ? Variant() : Variant(ItemData(listIndex_));
            return Variant(ItemData(asInt(a[0])));
        },
        [this](std::span<Variant> a, const Variant& v) {
            if (a.empty()) fail(err::BadParamCount, "Argument not optional");
            setItemData(asInt(a[0]), static_cast<long>(v.toInt()));
        });
    addMethod("AddItem", [this](std::span<Variant> a) {
        if (a.empty()) fail(err::BadParamCount, "Argument not optional");
        // The position argument is optional: a missing or Empty value becomes -1, which appends
        // or, when Sorted, inserts in order.
        AddItem(a[0].toString(), a.size() > 1 && !a[1].isEmpty() ? asInt(a[1]) : -1);
        return Variant();
    });
    addMethod("RemoveItem", [this](std::span<Variant> a) {
        if (a.empty()) fail(err::BadParamCount, "Argument not optional");
        RemoveItem(asInt(a[0]));
        return Variant();
    });
    addMethod("Clear", [this](std::span<Variant>) {
        Clear();
        return Variant();
    });
}

void ListControl::AddItem(std::string text, int index) {
    const int count = ListCount();
    // Accepted positions run from -1 to count; count appends at the end, and the vector insert is
    // valid for every one of them.
    if (index > count || index < -1)
        fail(err::InvalidProcedureCall, "Invalid procedure call or argument");
    if (index == -1) {
        index = count;
        if (sorted_) {
            // upper_bound places the new text after every entry that compares equal ignoring case,
            // and it relies on items_ already being in that order. Example: with "apple",
            // "Banana", "cherry", adding "banana" is not less than "apple" or "Banana" but is less
            // than "cherry", so it goes in at index 2.
            auto it = std::upper_bound(
                items_.begin(), items_.end(), text,
                [](const std::string& t, const Entry& e) { return compareNoCase(t, e.text) < 0; });
            index = static_cast<int>(it - items_.begin());
        }
    }
    items_.insert(items_.begin() + index, Entry{std::move(text), 0});
    // Keeps the selection on the same entry: with entry 2 selected, inserting at 1 or at 2 moves
    // the selection to 3.
    if (listIndex_ >= index) ++listIndex_;
    newIndex_ = index;
    notify("List");
}

void ListControl::RemoveItem(int index) {
    if (index < 0 || index >= ListCount())
        fail(err::InvalidProcedureCall, "Invalid procedure call or argument");
    items_.erase(items_.begin() + index);
    // Removing the selected entry clears the selection and updates a combo's text through
    // selectionChanged, but raises no Click. Entries after the removed one move up, and the
    // selection follows them.
    if (listIndex_ == index) {
        listIndex_ = -1;
        selectionChanged();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    newIndex_ = -1;
    notify("List");
}

void ListControl::Clear() {
    items_.clear();
    newIndex_ = -1;
    // The hook runs only when something was selected, so clearing an unselected list leaves a
    // combo's text untouched.
    if (listIndex_ != -1) {
        listIndex_ = -1;
        selectionChanged();
    }
    notify("List");
}

const std::string& ListControl::List(int index) const {
    // Out-of-range indexes read as an empty string instead of failing.
    return index >= 0 && index < ListCount() ? items_[index].text : kEmpty;
}

void ListControl::setList(int index, std::string text) {
    if (index < 0 || index >= ListCount())
        fail(ctlerr::SubscriptOutOfRange, "Invalid property array index");
    items_[index].text = std::move(text);
    // Renaming the selected entry runs the hook, so an editable combo's text picks up the new
    // wording.
    if (index == listIndex_) selectionChanged();
    notify("List");
}

long ListControl::ItemData(int index) const {
    if (index < 0 || index >= ListCount())
        fail(ctlerr::SubscriptOutOfRange, "Invalid property array index");
    return items_[index].data;
}

void ListControl::setItemData(int index, long data) {
    if (index < 0 || index >= ListCount())
        fail(ctlerr::SubscriptOutOfRange, "Invalid property array index");
    items_[index].data = data;
}

void ListControl::setListIndex(int index) {
    // Valid values run from -1 (no selection) to ListCount-1. Setting the current index again
    // returns below without Click. The hook runs before the notice and Click so that handlers see
    // a combo's updated text.
    if (index < -1 || index >= ListCount())
        fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    if (index == listIndex_) return;
    listIndex_ = index;
    selectionChanged();
    notify("ListIndex");
    raiseClick();
}

void ListControl::setSorted(bool b) {
    sorted_ = b;
}
void ListControl::setTopIndex(int i) {
    // The upper bound never drops below 0, so an empty list gives 0. Example: with 5 entries, 9
    // becomes 4 and -3 becomes 0.
    topIndex_ = std::clamp(i, 0, std::max(0, ListCount() - 1));
}

int ListControl::findItemData(long data) const {
    for (int i = 0; i < ListCount(); ++i)
        if (items_[i].data == data) return i;
    return -1;
}

int ListControl::findText(std::string_view text) const {
    // Returns the first match ignoring letter case, so with duplicate texts the earliest entry
    // wins.
    for (int i = 0; i < ListCount(); ++i)
        if (iequals(items_[i].text, text)) return i;
    return -1;
}

bool ListControl::selectByItemData(long data) {
    int i = findItemData(data);
    if (i < 0) return false;
    setListIndex(i);
    return true;
}

std::string ListControl::Text() const {
    // Gives "" when nothing is selected.
    return listIndex_ < 0 ? "" : items_[listIndex_].text;
}

void ListControl::setText(std::string text) {
    int i = findText(text);
    // A text that matches no entry is refused with the read-only error; a match selects it through
    // setListIndex, which raises Click.
    if (i < 0) fail(ctlerr::PropertyReadOnly, "'Text' property is read-only");
    setListIndex(i);
}

// --- ComboBox

ComboBox::ComboBox(Form& form, std::string name) : ListControl(form, std::move(name), "ComboBox") {}

void ComboBox::addMembers() {
    ListControl::addMembers();
    addProperty(
        "Style", [this] { return Variant(style_); },
        [this](const Variant& v) { setStyle(asInt(v)); });
    addProperty(
        "Locked", [this] { return Variant(locked_); },
        [this](const Variant& v) { setLocked(v.toBool()); });
    addProperty(
        "SelStart", [this] { return Variant(selStart_); },
        [this](const Variant& v) { setSelStart(asInt(v)); });
    addProperty(
        "SelLength", [this] { return Variant(selLength_); },
        [this](const Variant& v) { setSelLength(asInt(v)); });
}

void ComboBox::setStyle(int style) {
    // Only styles 0 to 2 are accepted; anything else fails before the field changes.
    if (style < 0 || style > 2) fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    style_ = style;
    notify("Style");
}
void ComboBox::setLocked(bool b) {
    locked_ = b;
    notify("Locked");
}
void ComboBox::setSelStart(int s) {
    // The start is clamped into the text and collapses the selection; the length is then clamped
    // so start plus length never passes the end. Example: with "abc" and SelStart 1, SelLength 5
    // becomes 2.
    selStart_ = std::clamp(s, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
}
void ComboBox::setSelLength(int n) {
    selLength_ = std::clamp(n, 0, static_cast<int>(text_.size()) - selStart_);
}

std::string ComboBox::Text() const {
    // A drop-down list has no text of its own and shows the selected entry; the editable styles
    // show text_.
    return style_ == vbComboDropdownList ? ListControl::Text() : text_;
}

void ComboBox::setText(std::string text) {
    if (style_ == vbComboDropdownList) {
        ListControl::setText(std::move(text));
        return;
    }
    if (text == text_) return;
    text_ = std::move(text);
    selStart_ = selLength_ = 0;
    // The direct assignment bypasses setListIndex, so neither the hook nor Click runs; with no
    // match the selection becomes -1.
    listIndex_ = findText(text_);  // the matching entry, without Click
    notify("Text");
    raiseChange();
}

void ComboBox::selectionChanged() {
    // An editable combo copies the newly selected entry into its text and selects all of it; a
    // cleared selection yields "" with length 0.
    if (style_ == vbComboDropdownList) return;
    text_ = ListControl::Text();
    selStart_ = 0;
    selLength_ = static_cast<int>(text_.size());
}

bool ComboBox::typeCharacter(int keyAscii) {
    if (locked_) return false;
    if (style_ == vbComboDropdownList) {
        if (keyAscii < 32) return false;
        const char wanted = static_cast<char>(std::tolower(keyAscii));
        const int n = ListCount();
        for (int step = 1; step <= n; ++step) {
            // The search wraps around, starting just after the current entry. Example: with 4
            // entries and entry 2 selected it tries 3, 0, 1, 2, and with no selection it starts at
            // 0. An empty list skips the loop, so there is no modulo by zero.
            int i = (std::max(listIndex_, -1) + step) % n;
            const std::string& t = items_[i].text;
            // Empty entries are skipped; first letters are compared without regard to case.
            if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) == wanted) {
                setListIndex(i);
                return true;
            }
        }
        return false;
    }
    // The edit is built on a copy and applied through setText, which raises Change and zeroes the
    // selection, so the caret is put back afterwards.
    std::string updated = text_;
    int caret = selStart_;
    // Backspace deletes the selection if there is one, else the character before the caret; at
    // position 0 with nothing selected the key is ignored.
    if (keyAscii == vbKeyBack) {
        if (selLength_ > 0) {
            updated.erase(selStart_, selLength_);
        } else if (selStart_ > 0) {
            updated.erase(selStart_ - 1, 1);
            --caret;
        } else {
            return false;
        }
    } else if (keyAscii >= 32 && keyAscii < 256) {
        // A printable character replaces the selection. Example: with "abcd", SelStart 1 and
        // SelLength 2, typing 'x' gives "axd" with the caret at 2.
        updated.replace(selStart_, selLength_, 1, static_cast<char>(keyAscii));
        ++caret;
    } else {
        return false;
    }
    setText(std::move(updated));
    selStart_ = caret;
    selLength_ = 0;
    return true;
}

// --- ListBox

ListBox::ListBox(Form& form, std::string name) : ListControl(form, std::move(name), "ListBox") {}

void ListBox::addMembers() {
    ListControl::addMembers();
    addIndexedProperty(
        "Selected",
        [this](std::span<Variant> a) {
            if (a.empty()) fail(err::BadParamCount, "Argument not optional");
            return Variant(Selected(asInt(a[0])));
        },
        [this](std::span<Variant> a, const Variant& v) {
            if (a.empty()) fail(err::BadParamCount, "Argument not optional");
            setSelected(asInt(a[0]), v.toBool());
        });
}

void ListBox::setSelected(int index, bool b) {
    // True selects the index, with Click if it changes; false clears the selection only when that
    // index is the selected one and otherwise does nothing.
    if (b)
        setListIndex(index);
    else if (index == listIndex_)
        setListIndex(-1);
}

}  // namespace siq::forms
