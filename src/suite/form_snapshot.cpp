/*
 * Builds a FormSnapshot by walking a form's controls and recording one text for each entry
 * control, so two snapshots can be compared as plain maps.
 */
#include "suite/form_snapshot.h"

#include "platform/automation/variant.h"
#include "platform/forms/check_box.h"
#include "platform/forms/date_picker.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/list_control.h"
#include "platform/forms/list_view.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace siq::suite {

namespace {

// The value of an entry control; false for controls that hold none (labels, buttons, frames).
bool valueOf(const forms::Control* c, std::string& out) {
    // The combo branch is tried before the general ListControl branch, so a combo records its
    // index and its text, for example "2:Cash", while a plain list keeps only its index.
    if (auto* t = dynamic_cast<const forms::TextBox*>(c)) {
        out = t->Text();
    } else if (auto* combo = dynamic_cast<const forms::ComboBox*>(c)) {
        out = std::to_string(combo->ListIndex()) + ":" + combo->Text();
    } else if (auto* list = dynamic_cast<const forms::ListControl*>(c)) {
        out = std::to_string(list->ListIndex());
    } else if (auto* check = dynamic_cast<const forms::CheckBox*>(c)) {
        out = std::to_string(check->Value());
    } else if (auto* option = dynamic_cast<const forms::OptionButton*>(c)) {
        out = option->Value() ? "1" : "0";
    } else if (auto* date = dynamic_cast<const forms::DatePicker*>(c)) {
        out = dateToIso(date->Value());
    } else if (auto* view = dynamic_cast<const forms::ListView*>(c)) {
        // List views and grids are compared by line count alone, so editing a line's text without
        // adding or removing a line leaves the value the same.
        out = std::to_string(view->ListItems.Count());
    } else if (auto* grid = dynamic_cast<const forms::FlexGrid*>(c)) {
        out = std::to_string(grid->Rows());
    } else {
        return false;
    }
    return true;
}

}  // namespace

FormSnapshot takeSnapshot(const forms::Form& form) {
    FormSnapshot snapshot;
    for (const forms::Control* c : form.controls()) {
        std::string value;
        // Values are keyed by the control's typeName(); a later control with the same key replaces
        // the earlier value.
        if (valueOf(c, value)) snapshot[c->typeName()] = std::move(value);
    }
    return snapshot;
}

}  // namespace siq::suite
