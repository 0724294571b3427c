/*
 * Implements clsCommonGen's late-bound screen helpers as static methods; the constructor only
 * binds member names to them and unpacks the variant arguments. Combo selection always ends in
 * selectIndex, which sets ListIndex only when it changes and reports a match when the index is not
 * negative. The numeric key filter defers to numericKeyAllowed, using the text box's current text
 * and selection. List-view insert and delete work on 1-based line indexes.
 */
#include "suite/cls_common_gen.h"

#include <cctype>
#include <cmath>

#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"
#include "suite/component_args.h"
#include "suite/numeric_key.h"

namespace siq::suite {

namespace {

// Trims whitespace at both ends without copying; it is applied to both sides of the name
// comparison.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool selectIndex(forms::ListControl& combo, int index) {
    // Assigning only on change keeps Click from firing again for an entry that is already
    // selected.
    if (combo.ListIndex() != index) combo.setListIndex(index);
    return index >= 0;
}

}  // namespace

ClsCommonGen::ClsCommonGen() : DispatchObject(kProgId) {
    addMethod("selectcomboitembyvalue", [this](std::span<Variant> a) {
        return Variant(
            selectByValue(objectAs<forms::ListControl>(argAt(a, 0), typeName()), argAt(a, 1)));
    });
    addMethod("SelectComboItemByName", [this](std::span<Variant> a) {
        return Variant(selectByName(objectAs<forms::ListControl>(argAt(a, 0), typeName()),
                                    argAt(a, 1).toString()));
    });
    addMethod("textvalidatenum", [this](std::span<Variant> a) {
        auto& box = objectAs<forms::TextBox>(argAt(a, 0), typeName());
        const int key = static_cast<int>(longOr(argAt(a, 1), 0));
        const int result = validateNumericKey(box, key, static_cast<int>(longOr(argAt(a, 2), 0)),
                                              static_cast<int>(longOr(argAt(a, 3), 0)));
        // The key argument is written back so the caller sees the filtered key; a refused key 65
        // comes back as 0, and an absent argument is never written.
        if (a.size() > 1 && result != key) a[1] = Variant(result);
        return Variant();
    });
    addMethod("clearControls", [this](std::span<Variant> a) {
        clearControls(objectAs<forms::Form>(argAt(a, 0), typeName()));
        return Variant();
    });
    addMethod("fnInsertListview", [this](std::span<Variant> a) {
        auto& list = objectAs<forms::ListView>(argAt(a, 0), typeName());
        const int position = static_cast<int>(longOr(argAt(a, 1), 0));
        // Values start at the third argument; with only two arguments the empty span yields a line
        // with empty text.
        return Variant(insertLine(list, position, a.size() > 2 ? a.subspan(2) : a.subspan(0, 0)));
    });
    addMethod("fnDeleteListview", [this](std::span<Variant> a) {
        deleteLine(objectAs<forms::ListView>(argAt(a, 0), typeName()),
                   static_cast<int>(longOr(argAt(a, 1), 0)));
        return Variant();
    });
}

bool ClsCommonGen::selectByValue(forms::ListControl& combo, const Variant& value) {
    int index = -1;
    if (!value.isEmpty() && !value.isNull() && value.isNumeric()) {
        const double d = value.toDouble();
        // Only whole numbers inside the 32-bit range are looked up; 3.5 or 3e10 leave index -1,
        // which clears the selection.
        if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0)
            index = combo.findItemData(static_cast<long>(d));
    }
    return selectIndex(combo, index);
}

bool ClsCommonGen::selectByName(forms::ListControl& combo, std::string_view text) {
    const std::string_view wanted = trimmed(text);
    for (int i = 0; i < combo.ListCount(); ++i)
        if (iequals(trimmed(combo.List(i)), wanted)) return selectIndex(combo, i);
    return selectIndex(combo, -1);
}

int ClsCommonGen::validateNumericKey(const forms::TextBox& box, int keyAscii, int length,
                                     int decimals) {
    // numericKeyAllowed decides from the box's text, caret position and selection length together
    // with the allowed length and decimals.
    return numericKeyAllowed(box.Text(), box.SelStart(), box.SelLength(), keyAscii, length,
                             decimals)
               ? keyAscii
               : 0;
}

void ClsCommonGen::clearControls(forms::Form& form) {
    const auto controls = form.controls();  // a Change handler may add or remove controls
    for (forms::Control* c : controls) {
        if (auto* text = dynamic_cast<forms::TextBox*>(c)) {
            text->setText("");
        } else if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) {
            if (combo->ListIndex() != -1) combo->setListIndex(-1);
            // A combo of Style 2 keeps its text; every other style has its text blanked as well.
            if (combo->Style() != 2) combo->setText("");
        } else if (auto* check = dynamic_cast<forms::CheckBox*>(c)) {
            check->setValue(0);
        }
    }
}

int ClsCommonGen::insertLine(forms::ListView& list, int position, std::span<Variant> values) {
    // Any position of 0 or below becomes -1, which Add receives as the append position.
    auto& item = list.ListItems.Add(position > 0 ? position : -1, "",
                                    values.empty() ? std::string() : values[0].toString());
    for (size_t i = 1; i < values.size(); ++i)
        item.setSubItems(static_cast<int>(i), values[i].toString());
    // The new item's index is returned, so the caller learns where an appended line landed.
    return item.Index();
}

void ClsCommonGen::deleteLine(forms::ListView& list, int line) {
    // A line of 0 or below means the selected line; when nothing is selected, nothing is removed.
    if (line <= 0) {
        if (!list.SelectedItem()) return;
        line = list.SelectedItem()->Index();
    }
    list.ListItems.Remove(line);
}

}  // namespace siq::suite
