/*
 * Simulates a person's mouse, keyboard and list choices by raising form and control events in
 * order. Every public entry runs inside action, which counts nesting in the thread's context, so
 * keys queued by SendKeys on a headless host are played only when the outermost action returns.
 * Most actions first check that the control is reachable, take the focus, and hold the form with
 * keepAlive while handlers run. Key presses pass through pressKey, which raises KeyDown, KeyPress
 * and KeyUp, with the form first under KeyPreview, and applies each control's own reaction between
 * them.
 */
#include "platform/forms/input.h"

#include <cctype>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/constants.h"
#include "platform/forms/context.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"
#include "platform/forms/ui_host.h"

namespace siq::forms::input {

namespace {

// Runs one action; keys sent with SendKeys meanwhile are played when the outermost returns.
template <class Fn>
bool action(Fn&& fn) {
    auto& ctx = context();
    ++ctx.actionDepth;
    bool done;
    try {
        done = fn();
    } catch (...) {
        // Restores the depth when a handler throws, so later actions are not counted as nested; no
        // keys are flushed in that case.
        --ctx.actionDepth;
        throw;
    }
    // Keys are flushed only when the host is a HeadlessHost.
    if (--ctx.actionDepth == 0)
        if (auto* headless = dynamic_cast<HeadlessHost*>(&host())) headless->flushKeys();
    return done;
}

bool reachable(const Control& c) {
    return c.form().loaded() && c.form().Enabled() && c.effectivelyVisible() &&
           c.effectivelyEnabled();
}

// Focus for a control the person acts on; false when it cannot be reached or keeps away.
bool takeFocus(Control& c) {
    if (!reachable(c)) return false;
    // A control that cannot hold the focus, such as a frame, counts as reached; otherwise
    // moveFocus decides, and it may be refused, for instance by Validate.
    if (!c.focusable() || c.hasFocus()) return true;
    return c.form().moveFocus(&c);
}

// The character a key gives (0 for none), US layout.
int characterOf(int keyCode, int shift) {
    const bool sh = shift & vbShiftMask, ctrl = shift & vbCtrlMask;
    if (shift & vbAltMask) return 0;
    if (keyCode == vbKeyReturn) return ctrl ? 10 : 13;
    if (keyCode == vbKeyEscape || keyCode == vbKeyBack) return keyCode;
    // Letter codes are the upper case: ctrl gives the control code (A 65 - 64 = 1), shift gives
    // the code itself, and neither adds 32 (A 65 becomes a 97).
    if (keyCode >= 'A' && keyCode <= 'Z') return ctrl ? keyCode - 64 : sh ? keyCode : keyCode + 32;
    if (ctrl) return 0;
    if (keyCode == vbKeySpace) return ' ';
    if (keyCode >= '0' && keyCode <= '9') return sh ? ")!@#$%^&*("[keyCode - '0'] : keyCode;
    if (keyCode >= 96 && keyCode <= 105) return '0' + keyCode - 96;  // number pad
    switch (keyCode) {
        case 106:
            return '*';
        case 107:
            return '+';
        case 109:
            return '-';
        case 110:
            return '.';
        case 111:
            return '/';
        case 186:
            return sh ? ':' : ';';
        case 187:
            return sh ? '+' : '=';
        case 188:
            return sh ? '<' : ',';
        case 189:
            return sh ? '_' : '-';
        case 190:
            return sh ? '>' : '.';
        case 191:
            return sh ? '?' : '/';
        case 192:
            return sh ? '~' : '`';
        case 219:
            return sh ? '{' : '[';
        case 220:
            return sh ? '|' : '\\';
        case 221:
            return sh ? '}' : ']';
        case 222:
            return sh ? '"' : '\'';
        default:
            return 0;
    }
}

// The key a character is typed with (and whether shift is held).
int keyOf(unsigned char ch, int& shift) {
    // The reverse of characterOf, found by asking characterOf itself, so typed text and pressed
    // keys agree on every character.
    shift = 0;
    if (std::isupper(ch)) {
        shift = vbShiftMask;
        return ch;
    }
    if (std::islower(ch)) return std::toupper(ch);
    if (std::isdigit(ch) || ch == ' ') return ch;
    // Number-pad codes come first, so '*', '+', '-', '.' and '/' are typed on the number pad
    // without shift rather than on the main row.
    for (int code :
         {106, 107, 109, 110, 111, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) {
        if (characterOf(code, 0) == ch) return code;
        if (characterOf(code, vbShiftMask) == ch) {
            shift = vbShiftMask;
            return code;
        }
    }
    for (int d = 0; d <= 9; ++d)
        if (characterOf('0' + d, vbShiftMask) == ch) {
            shift = vbShiftMask;
            return '0' + d;
        }
    // Any other character, a control character such as 13 included, gives key 0: pressKey then
    // still raises KeyPress but not the control's KeyDown or KeyUp.
    return 0;
}

// The first such button in the form's control order that is reachable; nullptr when there is none.
CommandButton* buttonWith(Form& f, bool isDefault) {
    for (Control* c : f.controls())
        if (auto* b = dynamic_cast<CommandButton*>(c))
            if ((isDefault ? b->Default() : b->Cancel()) && reachable(*b)) return b;
    return nullptr;
}

// What the control does with a key the handlers let through (KeyDown stage).
void keyDownAction(Control& c, int keyCode) {
    if (auto* t = dynamic_cast<TextBox*>(&c)) {
        if (keyCode == vbKeyDelete) t->deleteForward();
        if (keyCode == vbKeyHome) t->setSelStart(0);
        if (keyCode == vbKeyEnd) t->setSelStart(static_cast<int>(t->Text().size()));
        if (keyCode == vbKeyLeft && t->SelStart() > 0) t->setSelStart(t->SelStart() - 1);
        // With a selection, Right lands at its end (SelStart 2, SelLength 3 gives 5); without one
        // it moves one character.
        if (keyCode == vbKeyRight)
            t->setSelStart(t->SelStart() + t->SelLength() + (t->SelLength() ? 0 : 1));
    } else if (auto* g = dynamic_cast<FlexGrid*>(&c)) {
        // Only rows FixedRows to Rows-1 are reachable by keys; a grid with only fixed rows ignores
        // them.
        const int first = g->FixedRows(), last = g->Rows() - 1;
        if (last < first) return;
        int target = g->Row();
        if (keyCode == vbKeyDown) target = std::min(last, g->Row() + 1);
        if (keyCode == vbKeyUp) target = std::max(first, g->Row() - 1);
        if (keyCode == vbKeyHome) target = first;
        if (keyCode == vbKeyEnd) target = last;
        // Page keys move ten rows, clamped: from row 5 with last row 8, PageDown selects 8.
        // selectRow runs only when the row changes.
        if (keyCode == vbKeyPageDown) target = std::min(last, g->Row() + 10);
        if (keyCode == vbKeyPageUp) target = std::max(first, g->Row() - 10);
        if (target != g->Row()) g->selectRow(target);
    } else if (auto* lv = dynamic_cast<ListView*>(&c)) {
        const int n = lv->ListItems.Count();
        if (n == 0) return;
        // Items are 1-based; with no selection at is 0, so Down or Up both select item 1.
        const int at = lv->SelectedItem() ? lv->SelectedItem()->Index() : 0;
        int target = at;
        if (keyCode == vbKeyDown) target = std::min(n, at + 1);
        if (keyCode == vbKeyUp) target = std::max(1, at - 1);
        if (keyCode == vbKeyHome) target = 1;
        if (keyCode == vbKeyEnd) target = n;
        if (target != at && target >= 1) {
            ListItem& item = lv->ListItems.Item(target);
            lv->setSelectedItem(&item);
            lv->raiseItemClick(item);
        }
    } else if (auto* l = dynamic_cast<ListControl*>(&c)) {
        const int n = l->ListCount();
        if (keyCode == vbKeyDown && l->ListIndex() + 1 < n) l->setListIndex(l->ListIndex() + 1);
        if (keyCode == vbKeyUp && l->ListIndex() > 0) l->setListIndex(l->ListIndex() - 1);
    }
}

// What the control does with a character the handlers let through (KeyPress stage).
void keyPressAction(Control& c, int keyAscii) {
    // Space toggles a check box: checked becomes unchecked, and any other value becomes checked.
    if (auto* t = dynamic_cast<TextBox*>(&c))
        t->typeCharacter(keyAscii);
    else if (auto* combo = dynamic_cast<ComboBox*>(&c))
        combo->typeCharacter(keyAscii);
    else if (auto* check = dynamic_cast<CheckBox*>(&c); check && keyAscii == ' ')
        check->setValue(check->Value() == vbChecked ? vbUnchecked : vbChecked);
}

// KeyDown, KeyPress (the character ch, 0 for none), KeyUp, with the form first when it
// previews keys.
void pressKey(Control& c, int keyCode, int shift, int ch) {
    Form& f = c.form();
    auto keep = f.keepAlive();
    // Each stage gets its own copy of the code. A handler that sets it to 0 stops the control's
    // event and its default reaction, though the form under KeyPreview has already seen it.
    int down = keyCode;
    if (f.KeyPreview()) f.raiseKeyDown(down, shift);
    if (down != 0) c.raiseKeyDown(down, shift);
    // A KeyDown handler may unload the form, so the default reaction and the later stages run only
    // while it is still loaded.
    if (down != 0 && c.form().loaded()) keyDownAction(c, down);
    if (ch != 0 && f.loaded()) {
        int a = ch;
        if (f.KeyPreview()) f.raiseKeyPress(a);
        if (a != 0) c.raiseKeyPress(a);
        if (a != 0 && f.loaded()) keyPressAction(c, a);
    }
    if (!f.loaded()) return;
    int up = keyCode;
    if (f.KeyPreview()) f.raiseKeyUp(up, shift);
    if (up != 0) c.raiseKeyUp(up, shift);
}

}  // namespace

bool tab(Form& f, bool backwards) {
    return action([&] {
        Control* next = f.nextInTabOrder(f.ActiveControl(), backwards);
        return next && f.moveFocus(next);
    });
}

bool click(Control& c) {
    if (auto* m = dynamic_cast<Menu*>(&c)) return menu(*m);
    return action([&] {
        if (!takeFocus(c)) return false;
        auto keep = c.form().keepAlive();
        // The grid's mouse cell is set to its current cell, so handlers reading MouseRow and
        // MouseCol see the selected cell.
        if (auto* g = dynamic_cast<FlexGrid*>(&c)) g->setMouseCell(g->Row(), g->Col());
        c.raiseMouseDown(vbLeftButton, 0, 0, 0);
        c.raiseMouseUp(vbLeftButton, 0, 0, 0);
        // An option button already set skips setValue and gets a plain Click instead.
        if (auto* check = dynamic_cast<CheckBox*>(&c))
            check->setValue(check->Value() == vbUnchecked ? vbChecked : vbUnchecked);
        else if (auto* option = dynamic_cast<OptionButton*>(&c); option && !option->Value())
            option->setValue(true);
        else
            c.raiseClick();
        return true;
    });
}

bool dblClick(Control& c) {
    return action([&] {
        if (!takeFocus(c)) return false;
        auto keep = c.form().keepAlive();
        if (auto* g = dynamic_cast<FlexGrid*>(&c)) g->setMouseCell(g->Row(), g->Col());
        c.raiseMouseDown(vbLeftButton, 0, 0, 0);
        c.raiseMouseUp(vbLeftButton, 0, 0, 0);
        c.raiseClick();
        c.raiseDblClick();
        c.raiseMouseUp(vbLeftButton, 0, 0, 0);
        return true;
    });
}

bool rightClick(Control& c) {
    return action([&] {
        // A right click needs only reachability: it moves no focus and raises no Click.
        if (!reachable(c)) return false;
        auto keep = c.form().keepAlive();
        if (auto* g = dynamic_cast<FlexGrid*>(&c)) g->setMouseCell(g->Row(), g->Col());
        c.raiseMouseDown(vbRightButton, 0, 0, 0);
        c.raiseMouseUp(vbRightButton, 0, 0, 0);
        return true;
    });
}

bool key(Control& c, int keyCode, int shift) {
    return action([&] {
        if (!takeFocus(c)) return false;
        Form& f = c.form();
        // Tab raises no key events; running off the end of the tab order still counts as done.
        if (keyCode == vbKeyTab) {
            Control* next = f.nextInTabOrder(&c, (shift & vbShiftMask) != 0);
            return next ? f.moveFocus(next) : true;
        }
        // Enter on a button is that button's; Esc is the Cancel button's wherever the focus is.
        const bool onButton = dynamic_cast<CommandButton*>(&c) != nullptr;
        // With ctrl, Enter and Esc skip the Default and Cancel buttons and go on as ordinary keys.
        if (((keyCode == vbKeyReturn && !onButton) || keyCode == vbKeyEscape) &&
            !(shift & vbCtrlMask))
            if (CommandButton* b = buttonWith(f, keyCode == vbKeyReturn)) {
                // The button's Click is raised directly, with no key events on the focused
                // control.
                b->raiseClick();
                return true;
            }
        // A button reacts on KeyDown: it gets KeyDown but no KeyPress or KeyUp, and a handler
        // zeroing the key cancels the click.
        if (onButton && (keyCode == vbKeyReturn || keyCode == vbKeySpace)) {
            auto keep = f.keepAlive();
            int down = keyCode;
            if (f.KeyPreview()) f.raiseKeyDown(down, shift);
            if (down != 0) c.raiseKeyDown(down, shift);
            if (down != 0 && f.loaded()) c.raiseClick();
            return true;
        }
        pressKey(c, keyCode, shift, characterOf(keyCode, shift));
        return true;
    });
}

bool type(Control& c, std::string_view text) {
    return action([&] {
        if (!takeFocus(c)) return false;
        auto keep = c.form().keepAlive();
        // Each byte is one key press that bypasses the Default and Cancel buttons. Typing stops,
        // dropping the rest, once the form unloads or the focus leaves c.
        for (unsigned char ch : text) {
            if (!c.form().loaded() || !c.hasFocus()) break;
            int shift = 0;
            int code = keyOf(ch, shift);
            pressKey(c, code, shift, ch);
        }
        return true;
    });
}

bool focus(Control& c) {
    return action([&] { return c.canFocus() && c.form().moveFocus(&c); });
}

bool leave(Control& c) {
    return action([&] {
        if (!c.hasFocus()) return false;
        Control* next = c.form().nextInTabOrder(&c);
        return c.form().moveFocus(next);
    });
}

namespace {

// Choosing the entry already chosen still raises Click, as a person's click does.
bool choose(ListControl& c, int i) {
    return action([&] {
        // A negative index means no such entry and returns false before the focus is touched.
        if (i < 0 || !takeFocus(c)) return false;
        if (i == c.ListIndex())
            c.raiseClick();
        else
            c.setListIndex(i);
        return true;
    });
}

}  // namespace

bool pick(ListControl& c, std::string_view text) {
    return choose(c, c.findText(text));
}

bool pickData(ListControl& c, long itemData) {
    return choose(c, c.findItemData(itemData));
}

// Numbering depends on the control: list view items count from 1, grid rows from 0 including fixed
// rows, and list entries from 0; other controls return false.
bool row(Control& c, int n) {
    return action([&] {
        if (auto* lv = dynamic_cast<ListView*>(&c)) {
            if (n < 1 || n > lv->ListItems.Count() || !takeFocus(c)) return false;
            ListItem& item = lv->ListItems.Item(n);
            lv->setSelectedItem(&item);
            lv->raiseItemClick(item);
            return true;
        }
        if (auto* g = dynamic_cast<FlexGrid*>(&c)) {
            if (n < 0 || n >= g->Rows() || !takeFocus(c)) return false;
            g->selectRow(n);
            return true;
        }
        if (auto* l = dynamic_cast<ListControl*>(&c)) {
            if (n < 0 || n >= l->ListCount() || !takeFocus(c)) return false;
            if (n == l->ListIndex())
                l->raiseClick();
            else
                l->setListIndex(n);
            return true;
        }
        return false;
    });
}

bool menu(Menu& m) {
    return action([&] {
        if (!m.form().loaded()) return false;
        // A popup menu's title is usually hidden from the menu bar; its entries are not.
        for (Menu* p = &m; p; p = p->parent())
            if (!p->Enabled() || (p->parent() && !p->Visible())) return false;
        m.raiseClick();
        return true;
    });
}

bool close(Form& f) {
    // Passes vbFormControlMenu so QueryUnload handlers can tell the close button from code;
    // returns false when QueryUnload or Unload cancels.
    return action([&] { return unload(f, vbFormControlMenu); });
}

}  // namespace siq::forms::input
