#pragma once
// Late binding by path, for the scenario runner and the desktop binding:
//     "frmINV"                    the form
//     "frmINV.txtRate"            a control (a menu, or "optType(1)" of a control array)
//     "frmINV.txtRate.Text"       a property of a control
//     "frmINV.Caption"            a property of the form itself when no control has that name
//     "frmINV.lvwBillItems[2][0]" a cell: list view item 2 (1-based), column 0 = its text;
//                                 grid TextMatrix(2, 0)
// Names are case-insensitive. Unknown forms, controls and properties raise AutomationError
// (err::UnknownName) naming what was not found.
#include <string>
#include <string_view>

#include "platform/automation/variant.h"

namespace siq::forms {

class Form;
class Control;

struct Target {
    Form* form = nullptr;
    Control* control = nullptr;  // nullptr: the form itself
    std::string property;        // empty: the object itself
    bool isCell = false;
    int row = 0;
    int col = 0;
};

// create: make the form through its factory when it is not loaded.
Target resolve(std::string_view path, bool create = false);
Variant readTarget(const Target& t);
void writeTarget(const Target& t, const Variant& value);

// Convenience: read/write by path (forms are not created).
Variant getPath(std::string_view path);
void setPath(std::string_view path, const Variant& value);

}  // namespace siq::forms
