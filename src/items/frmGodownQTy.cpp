/*
 * Runs the modal dialog in which the user sets how much of the line's quantity, and of its free
 * quantity, comes from the godown row selected on the loaded item screen. Form_Load proposes
 * values based on that screen and the other rows. cmdOk_Click checks the quantity against the
 * row's available stock, writes it back to the row together with its base-unit conversion, and
 * unloads the dialog. Object required is thrown when the item screen or a selected row is missing.
 */
#include "items/frmGodownQTy.h"

#include <algorithm>

#include "common/entry_aids.h"
#include "common/format.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/rows/godown_row.h"
#include "items/frmPopupItem.h"
#include "items/popup_item_internal.h"
#include "platform/automation/error.h"
#include "suite/common_gen.h"
#include "suite/form_colors.h"
#include "suite/user_auditing.h"

namespace siq::items {

using namespace detail;

namespace {

constexpr const char* kForm = "frmGodownQTy";

// Finds the loaded frmPopupItem. The dialog reads and writes that screen's controls, so having
// none loaded is an error.
frmPopupItem& itemScreen() {
    auto* f = dynamic_cast<frmPopupItem*>(forms::findLoaded(typeid(frmPopupItem)));
    if (!f) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return *f;
}

GodownRow selectedRow() {
    forms::ListItem* row = itemScreen().lvwGodown.SelectedItem();
    if (!row) throw AutomationError(err::ObjectRequired, kProjectSource, "Object required");
    return GodownRow(*row);
}

}  // namespace

frmGodownQTy::frmGodownQTy() : Form(kForm) {
    setCaption("Godown Quantity");
    setWidth(4200);
    setHeight(2800);
    lblPackingType.Move(120, 120, 1900, 315);
    lblBaseUnit.Move(2100, 120, 1900, 315);
    txtqty.Move(120, 520, 1900, 315);
    fraFree.Move(120, 960, 3900, 700);
    fraFree.setCaption("Free Qty");
    txtFreeQuantity.setContainer(fraFree);
    txtFreeQuantity.Move(120, 240, 1800, 315);
    cmdOk.Move(1700, 1900, 1100, 400);
    cmdOk.setCaption("&OK");
    cmdCancel.Move(2900, 1900, 1100, 400);
    cmdCancel.setCaption("&Cancel");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    txtqty.KeyPress = [this](int& k) { txtqty_KeyPress(k); };
    txtqty.GotFocus = [this] {
        txtqty.setSelStart(0);
        txtqty.setSelLength(static_cast<int>(txtqty.Text().size()));
    };
    txtqty.MouseMove = [this](int, int, float, float) {
        txtqty.setToolTipText(formatText(txtqty.Text(), "###,###,##0.000#####"));
    };
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { trapped(kForm, "cmdCancel_Click", [&] { forms::unload(*this); }); };
}

void frmGodownQTy::Form_Load() {
    trapped(kForm, "Form_Load", [&] {
        if (registerContext().objFormColor)
            suite::FormColors(registerContext().objFormColor).applyFormColor(*this);
        frmPopupItem& item = itemScreen();
        lblPackingType.setCaption(item.cboPack.Text());
        lblBaseUnit.setCaption(item.cboUnit.Text());
        const GodownRow row = selectedRow();
        lblLocation.setCaption(row.godownName() + ", " + row.locationName());
        // A row that already has a quantity shows its earlier choice again, so reopening the
        // dialog edits the choice rather than replacing it.
        if (row.chosenPackQty() > 0) {
            txtqty.setText(row.chosenPackQtyText());
            txtFreeQuantity.setText(row.chosenFreeQtyText());
        } else {
            double otherQty = 0, otherFree = 0;
            for (GodownRow other : GodownRows(item.lvwGodown)) {
                if (&other.item() == &row.item()) continue;
                otherQty += other.chosenPackQty();
                otherFree += other.chosenFreeQty();
            }
            // Otherwise the proposal is what the line still needs. A line quantity of 10 with 4
            // already taken from other rows proposes 6, which is then capped at the row's
            // available 5 and rounded half to even at three decimals. The free quantity is
            // proposed the same way but without the cap.
            double proposal = std::max(0.0, val(item.txtPQty.Text()) - otherQty);
            const double available = row.available();
            if (proposal > available) proposal = available;
            txtqty.setText(numberToText(roundTo(proposal, 3, Rounding::HalfToEven)));
            txtFreeQuantity.setText(numberToText(roundTo(
                std::max(0.0, val(item.txtFreeQty.Text()) - otherFree), 3, Rounding::HalfToEven)));
        }
        // Free quantity is offered only when the item screen itself lets the user enter it.
        const bool free = item.txtFreeQty.Visible() && item.txtFreeQty.Enabled();
        fraFree.setVisible(free);
        txtFreeQuantity.setEnabled(free);
    });
}

void frmGodownQTy::Form_Activate() {
    // The body runs on the first activation only: the tag, the audit snapshot and the initial
    // focus are set once.
    if (activated_) return;
    activated_ = true;
    trapped(kForm, "Form_Activate", [&] {
        setTag("loaded");
        if (registerContext().objUserAuditing)
            suite::UserAuditing(registerContext().objUserAuditing).saveInToTag(*this);
        focusIfPossible(txtqty);
    });
}

void frmGodownQTy::txtqty_KeyPress(int& keyAscii) {
    trapped(kForm, "txtqty_KeyPress", [&] {
        // Enter moves to the next control instead of being typed.
        if (keyAscii == 13) {
            EnterToTab(keyAscii);
            return;
        }
        suite::CommonGen().textValidateNum(txtqty, keyAscii, 12, 3);
    });
}

double frmGodownQTy::ProcQtyConversion() {
    frmPopupItem& item = itemScreen();
    const double qty = val(txtqty.Text());
    // With a packing, a unit and a quantity, the base quantity is qty × capacity × counts. For
    // example, 2 packs with capacity 12 in a unit with counts 1 give 24. Formatting to five
    // decimals and reading the text back rounds the result.
    if (item.cboPack.ListIndex() >= 0 && item.cboUnit.ListIndex() >= 0 &&
        !trimBlanks(txtqty.Text()).empty()) {
        const long packing = item.cboPack.selectedData();
        const long unit = item.cboUnit.selectedData();
        const double capacity =
            firstNumber("select quantity from apackingtypecapacitydetail where packingtypeid=" +
                        number(packing) + " and unitsid=" + number(unit));
        const double counts = firstNumber("select counts from aunit where unitid=" + number(unit));
        return val(formatNumber(qty * capacity * counts, "#0.00000"));
    }
    return val(formatNumber(qty, "#0.00000"));
}

void frmGodownQTy::cmdOk_Click() {
    trapped(kForm, "cmdOk_Click", [&] {
        // a pasted quantity passed no key filter: the same limits, no sign
        if (!trimBlanks(txtqty.Text()).empty() &&
            !fnCheckNumber(txtqty, 12, 3, 1e12, "Enter Valid quantity",
                           callerContext().MsgboxTitle))
            return;
        GodownRow row = selectedRow();
        if (val(txtqty.Text()) <= row.available()) {
            // The document is marked changed only when the form was fully activated (its tag is
            // set) and the audit reports a change.
            if (!Tag().empty() && registerContext().objUserAuditing &&
                suite::UserAuditing(registerContext().objUserAuditing).dataChanged(*this))
                moduleContext().documentChanged = true;
            // setChosen stores the typed pack quantity, its base quantity and the free quantity on
            // the row.
            row.setChosen(val(txtqty.Text()), ProcQtyConversion(), val(txtFreeQuantity.Text()));
            forms::unload(*this);
        } else {
            inform("Quantity should not exceed " + row.availableText());
            focusIfPossible(txtqty);
        }
    });
}

void showGodownQuantity(frmPopupItem&) {
    auto& form = forms::get<frmGodownQTy>();
    // keepAlive holds the dialog while its modal Show runs, because OK and Cancel unload it.
    const auto keep = form.keepAlive();
    form.Show(forms::vbModal);
}

}  // namespace siq::items
