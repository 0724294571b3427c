#pragma once
// A person's input, simulated: what the scenario runner and the tests do to the screens.
// Each action raises the events the original raises, in its order. Keys sent with SendKeys
// during an action are played when the outermost action returns.
// Actions on a control that is disabled or hidden (or whose form is disabled) do nothing
// and return false, as a person could not do them.
#include <string_view>

namespace siq::forms {

class Control;
class Form;
class Menu;
class ListControl;

namespace input {

// Focus (when the control takes it; a Validate refusal stops here), MouseDown, MouseUp, then:
// a check box toggles (Click), an option button is set (Click), anything else Click.
bool click(Control& c);
// Focus, MouseDown, MouseUp, Click, DblClick, MouseUp.
bool dblClick(Control& c);
// MouseDown and MouseUp with the right button (a grid's MouseRow/MouseCol are its Row/Col).
bool rightClick(Control& c);
// A key pressed while c has the focus (it is focused first): KeyDown, KeyPress when the key
// gives a character (Enter 13, Esc 27, Backspace 8, printable; with ctrl Enter gives 10 and a
// letter its code - 64), KeyUp. The form sees each first when its KeyPreview is on; a
// handler setting the key to 0 drops it. Tab (9) moves the focus (shift: backwards).
// Enter on a form with a Default button clicks that button instead, unless the focus is on a
// button; Esc on a form with a Cancel button clicks it wherever the focus is. Space or Enter on a
// button clicks it. Text boxes and editable combos edit their text (Change); grids and list views
// move the selection on Up/Down/Home/End (RowColChange/SelChange; ItemClick). shift: vbShiftMask,
// vbCtrlMask, vbAltMask.
bool key(Control& c, int keyCode, int shift = 0);
// Focus, then for each character: KeyDown, KeyPress (a filter may change or drop it), the
// text updated with Change, KeyUp.
bool type(Control& c, std::string_view text);
// Moves the focus into c (Validate/LostFocus on the control that had it, GotFocus).
bool focus(Control& c);
// Moves the focus out of c to the next control in tab order.
bool leave(Control& c);
// Chooses the entry with this text (any letter case) / item data; raises Click. False when
// there is no such entry.
bool pick(ListControl& c, std::string_view text);
bool pickData(ListControl& c, long itemData);
// Selects item n (list view, 1-based: ItemClick), grid row n (RowColChange/SelChange) or list
// entry n (combo/list, 0-based: Click).
bool row(Control& c, int n);
// Chooses a menu entry (Click), when it and its parents are enabled and visible.
bool menu(Menu& m);
// The window's close button: QueryUnload with vbFormControlMenu; false when refused.
bool close(Form& f);
// Tab pressed on the form: the focus moves to the next control in tab order.
bool tab(Form& f, bool backwards = false);

}  // namespace input
}  // namespace siq::forms
