#pragma once
// A screen's layout in a few lines of text: rows of a grid, not pixels.
//
//   [form]                      the section of a container: "form", a frame's name, or a tab
//   [SSTab:1]                   control's page ("name:page")
//   field "&Customer" cboCustomer txtCustCard | "Sales&person" cboSalesperson
//                               label column, then the controls; "|" starts the next
//                               label/controls pair of the same grid row; the last pair
//                               of a short line spans the rest of it (a trailing "|" stops that)
//   field lblBankCash cboBankCash   a Label control may stand as the label
//   row "&Sort by" cboColNames optAscend optDescend
//                               one row across the grid; a quoted text labels the next control
//   grow lvwBillItems           a row across the grid that takes the spare height
//   buttons cmdOk cmdCancel     the button row, to the right
//   hidden lvwAll lblTotal      working controls a clerk never reads: no widget at all
//   size 1100 600               the window's size in pixels when the screen has room (else the
//                               layout's own size; never more than the screen)
//   menubar                     the form's visible top-level menus as a menu bar (without it
//                               they are context menus only)
//   # a comment
//
// "&" marks the mnemonic: Alt with that letter moves the focus to the labelled control.
// Controls a section does not name are laid out after it, in tab order, by the same rules a
// screen without a description gets (see FormWindow), so a control added later still shows.
#include <string>
#include <string_view>
#include <vector>

namespace siq::forms_qt {

struct LayoutItem {
    bool isLabel = false;  // a quoted text: a label for the next control
    std::string text;      // the label's text, or the control's name
};

struct LayoutLine {
    enum class Kind { Field, Row, Grow, Buttons, Hidden };
    Kind kind = Kind::Row;
    std::vector<std::vector<LayoutItem>> groups;  // Field: one per "|" part; others: one
};

struct LayoutSection {
    std::string container;  // "form", "fraName" or "SSTab:1"
    std::vector<LayoutLine> lines;
};

// Parses a description; raises std::invalid_argument naming the line for a bad one.
std::vector<LayoutSection> parseLayout(std::string_view text);

// The size a description asks for ({0, 0} when it names none).
struct PreferredSize {
    int width = 0;
    int height = 0;
};
PreferredSize preferredSize(std::string_view text);

// The description of a screen, "" when it has none.
std::string_view screenLayout(std::string_view formName);

}  // namespace siq::forms_qt
