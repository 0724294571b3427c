#pragma once
// The events that the controls raise when code (not a person) changes them, as the
// original's controls do. The screens rely on these; tests/forms checks each row.
//
//   write                                        raises
//   -------------------------------------------  -------------------------------------------
//   TextBox::setText / setSelText (text changes)  Change
//   ComboBox::setText, editable (text changes)    Change
//   ListControl::setListIndex (index changes)     Click (also setText on a drop-down list,
//                                                 selectByItemData)
//   CheckBox::setValue (value changes)            Click
//   OptionButton::setValue(true) (was false)      Click; siblings in its container cleared
//   CommandButton::setValue(true)                 Click
//   DatePicker::setValue (date changes)           Change
//   TabControl::setTab (page changes)             Click
//   Label::setCaption (caption changes)           Change
//   FlexGrid::setRow/setCol (cell changes)        RowColChange, SelChange (never Click)
//   FlexGrid::setRowSel/setColSel (changes)       SelChange
//   ListView selection (setSelectedItem,          nothing
//     ListItem::setSelected)
//   Control::SetFocus / Form::SetFocus            Validate (may cancel) and LostFocus on the
//                                                 control losing focus, GotFocus on the new
//   Form::Show                                    Activate (Deactivate on the form below)
//   forms::unload                                 QueryUnload, Unload
//   AddItem / RemoveItem / Clear of any list      nothing
//
// Whether an event is raised by code is decided in one place per row, in the control's
// setter; the input simulation (input.h) raises the person's events on top.
namespace siq::forms {

// The rows of the table above, by name, for documentation tools and tests.
struct CodeEventRow {
    const char* control;
    const char* write;
    const char* raises;
};
inline constexpr CodeEventRow kCodeEvents[] = {
    {"TextBox", "Text", "Change"},
    {"ComboBox", "Text", "Change"},
    {"ComboBox", "ListIndex", "Click"},
    {"ListBox", "ListIndex", "Click"},
    {"CheckBox", "Value", "Click"},
    {"OptionButton", "Value", "Click"},
    {"CommandButton", "Value", "Click"},
    {"DatePicker", "Value", "Change"},
    {"TabControl", "Tab", "Click"},
    {"Label", "Caption", "Change"},
    {"FlexGrid", "Row", "RowColChange SelChange"},
    {"FlexGrid", "RowSel", "SelChange"},
    {"ListView", "SelectedItem", ""},
};

}  // namespace siq::forms
