/*
 * Runs the Other Charges screen over the loaded line-entry editor. Form_Load connects to the
 * caller's database and fills the account list with income and expense accounts; in edit mode it
 * also loads the editor's selected charge. OK validates the fields, then either replaces the
 * selected charge line (mode "E", after which the mode returns to "N") or appends a new numbered
 * line, and refreshes the editor's charge total. The four navigation buttons share Navigate, which
 * switches the editor to edit mode and loads the line a step picks. Most handlers run their bodies
 * inside the screen's trap under their own routine name.
 */
#include "charges/frmPopupOthers.h"

#include "common/caller_context.h"
#include "common/entry_aids.h"
#include "common/error_log.h"
#include "common/format.h"
#include "common/module_context.h"
#include "common/number_reader.h"
#include "common/rows/charge_line.h"
#include "common/screen_aids.h"
#include "editor/line_entry_host.h"
#include "suite/form_colors.h"

namespace siq::charges {

namespace {

constexpr const char* kForm = "frmPopupOthers";

constexpr ScreenTrap trap{kForm};

}  // namespace

frmPopupOthers::frmPopupOthers() : Form("frmPopupOthers") {
    layoutControls();
    hookEvents();
}

void frmPopupOthers::registerForm() {
    // Each creation builds a fresh screen, so nextLineNumber_ and the optional helpers start empty
    // again.
    forms::FormFactory::add("frmPopupOthers", [] { return std::make_unique<frmPopupOthers>(); });
}

void frmPopupOthers::layoutControls() {
    setCaption("Other Charges");
    setKeyPreview(false);
    lblAccount.setCaption("Account Code :");
    lblDesc.setCaption("Description :");
    lblAmount.setCaption("Amount :");
    cboAccount.setStyle(forms::vbComboDropdownList);
    cmdFirst.setCaption("<<");
    Cmdprev.setCaption("<");
    cmdNext.setCaption(">");
    cmdLast.setCaption(">>");
    cmdOk.setCaption("&OK");
    cmdCancel.setCaption("&Close");
    // Marks Close as the screen's cancel button, so the cancel key fires the same Click, which
    // unloads the screen.
    cmdCancel.setCancel(true);
}

void frmPopupOthers::hookEvents() {
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Account and description hand every key to EnterToTab; the amount box does so only for
    // Return, so its other keys still reach the numeric filter.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&cboAccount, &txtDesc})
        c->KeyPress = [](int& keyAscii) { EnterToTab(keyAscii); };
    txtAmount.KeyPress = [this](int& keyAscii) {
        trap("txtAmount_KeyPress", [&] {
            if (keyAscii == forms::vbKeyReturn) {
                EnterToTab(keyAscii);
                return;
            }
            // The 20 and 4 here are the same limits ValidateCharge passes to fnCheckNumber, so a
            // typed amount and a checked amount agree.
            objGen_->textValidateNum(txtAmount, keyAscii, 20, 4);
        });
    };
    txtAmount.GotFocus = [this] {
        txtAmount.setSelStart(0);
        // Selecting the whole text on focus lets a newly typed amount replace the old one.
        txtAmount.setSelLength(static_cast<int>(txtAmount.Text().size()));
    };
    txtAmount.MouseMove = [this](int, int, float, float) {
        trap("txtAmount_MouseMove", [&] {
            // Shows the amount with grouping and at least two decimals, e.g. "1234.5" gives
            // "1,234.50".
            txtAmount.setToolTipText(formatNumber(val(txtAmount.Text()), "###,###,##0.00######"));
        });
    };
    cmdOk.Click = [this] { cmdOk_Click(); };
    // Lines already added stay in the editor's list, since each OK writes straight into it.
    cmdCancel.Click = [this] { forms::unload(*this, forms::vbFormCode); };
    cmdFirst.Click = [this] {
        Navigate("cmdFirst_Click ", [](int, int) { return std::pair{1, Buttons{false, true}}; });
    };
    cmdLast.Click = [this] {
        Navigate("cmdlast_Click ", [](int, int count) {
            return std::pair{count, Buttons{true, false}};
        });
    };
    cmdNext.Click = [this] {
        Navigate("cmdNext_Click ", [](int selected, int count) {
            const int index = selected + 1;
            return std::pair{index, Buttons{true, index < count}};
        });
    };
    Cmdprev.Click = [this] {
        Navigate("Cmdprev_Click ", [](int selected, int) {
            const int index = selected - 1 < 1 ? 1 : selected - 1;
            return std::pair{index, Buttons{index != 1, true}};
        });
    };
}

// Looked up on each call rather than stored, so every handler works on the editor loaded when it
// runs.
editor::LineEntryHost& frmPopupOthers::theEditor() {
    return editor::LineEntryHost::loaded();
}

void frmPopupOthers::Form_Load() {
    trap("Form_Load ", [&] {
        // The helpers are made here, not in the constructor, so every handler that uses objGen_ or
        // objDB_ depends on Load having run first.
        objGen_.emplace();
        objDB_.emplace();
        objDB_->setConnection(callerContext().adocon);
        auto& reg = registerContext();
        (reg.objFormColor ? suite::FormColors(reg.objFormColor) : suite::FormColors())
            .applyFormColor(*this);
        objDB_->setTableName("aAccountMaster,agroupmaster");
        // Lists AccountID with AccountDesc for uncontrolled income or expense accounts outside the
        // bank, sales and purchase groups the settings name.
        objDB_->populateComboOrList(
            cboAccount, "distinct(AccountID)", "AccountDesc",
            std::string(
                "controlledAccount is null and  aAccountMaster.groupID=agroupmaster.groupID ") +
                " and aaccountmaster.groupid<>(select bankgroupID from asettings) " +
                " and aaccountmaster.groupid<>(select SalesGroupID from asettings) " +
                " and aaccountmaster.groupid<>(select PurchaseGroupID from asettings) " +
                " and (agroupmaster.accounttype='I' or agroupmaster.accounttype='E')");
        auto& ed = theEditor();
        // With no charge lines yet, the navigation buttons start disabled; the first accepted OK
        // enables them.
        if (ed.chargeLines().ListItems.Count() == 0) {
            for (auto* b : {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast}) b->setEnabled(false);
        }
        // An edit starts on the editor's selected charge.
        if (ed.lineMode() == "E" && ed.chargeLines().SelectedItem())
            LoadLine(ed.chargeLines().SelectedItem()->Index());
    });
}

void frmPopupOthers::Form_Activate() {
    trap("Form_Activate", [&] {
        setTag("loaded");
        // The tag records that activation has run, so cmdOk_Click only judges the document changed
        // once a baseline of values has been kept here.
        theEditor().keepValuesForAudit();
    });
}

bool frmPopupOthers::ValidateCharge() {
    // Because of &&, the checks stop at the first failure and the user sees one message at a time;
    // the description's length is checked before its blank check.
    const auto& title = callerContext().MsgboxTitle;
    // ioDescription varchar(100), ioAmount decimal(18,4); the amount keeps the key filter's limits
    return fnCheckBlank(cboAccount, "select The Account Typpe", title) &&
           fnCheckText(txtDesc, 100, title) &&
           fnCheckBlank(txtDesc, "Enter The Description", title) &&
           fnCheckBlank(txtAmount, "Enter The Amount", title) &&
           fnCheckNumber(txtAmount, 20, 4, 1e14, "Enter The Amount", title);
}

void frmPopupOthers::NextChargeNumber() {
    // One past the current count, e.g. 3 lines already listed give 4.
    nextLineNumber_ = static_cast<int16_t>(theEditor().chargeLines().ListItems.Count() + 1);
}

bool frmPopupOthers::fnAccountNotInList(long accountId) {
    auto& ed = theEditor();
    const auto* selected = ed.chargeLines().SelectedItem();
    // Returns false when any line already carries the account. In edit mode the selected line
    // itself is skipped, found by item address, so saving a charge with its own account unchanged
    // passes.
    for (const ChargeLine line : ChargeLines(ed.chargeLines())) {
        if (line.accountId() != accountId) continue;
        if (ed.lineMode() == "E" && &line.item() == selected) continue;
        return false;
    }
    return true;
}

void frmPopupOthers::AddChargeLine() {
    const long account = cboAccount.selectedData();
    if (!fnAccountNotInList(account)) {
        inform("Account already exists");
        focusIfPossible(cboAccount);
        return;
    }
    auto& lines = theEditor().chargeLines();
    // Position 0 appends, which is why the line is then fetched as Item(Count()).
    objGen_->insertListViewLine(lines, 0, ChargeLine::blankCells());
    ChargeLine line(lines.ListItems.Item(lines.ListItems.Count()));
    line.setLineNumber(nextLineNumber_);
    line.setAccountName(cboAccount.Text());
    line.setDescription(txtDesc.Text());
    // Stored as a number through val, whereas EditCurrentRow keeps the text as typed.
    line.setAmount(val(txtAmount.Text()));
    line.setAccountId(account);
    // Fields clear after an add so the next charge can be typed while the screen stays open.
    ClearFields();
}

void frmPopupOthers::EditCurrentRow() {
    auto& lines = theEditor().chargeLines();
    auto* line = lines.SelectedItem();
    // Without a selected line, nothing changes and no message shows.
    if (!line) return;
    const int index = line->Index();
    const long account = cboAccount.selectedData();
    if (!fnAccountNotInList(account)) {
        inform("Account already exists");
        focusIfPossible(cboAccount);
        return;
    }
    // Taken before the delete, while the count still includes the line.
    const bool last = index == lines.ListItems.Count();
    objGen_->deleteListViewLine(lines, index);
    // Counted from the list, not the number an add last stored (0 on a fresh screen): the
    // last line appended again keeps its own number.
    NextChargeNumber();
    objGen_->insertListViewLine(lines, last ? 0 : index, ChargeLine::blankCells());
    ChargeLine edited(lines.ListItems.Item(last ? lines.ListItems.Count() : index));
    edited.setLineNumber(last ? nextLineNumber_ : index);
    edited.setAccountName(cboAccount.Text());
    edited.setDescription(txtDesc.Text());
    edited.setAmountText(txtAmount.Text());  // kept as typed
    edited.setAccountId(account);
}

void frmPopupOthers::UpdateOtherTotal() {
    theEditor().refreshChargeTotal();
}

void frmPopupOthers::ClearFields() {
    // ListIndex -1 leaves no account selected.
    cboAccount.setListIndex(-1);
    txtAmount.setText("");
    txtDesc.setText("");
    focusIfPossible(cboAccount);
}

void frmPopupOthers::cmdOk_Click() {
    trap("cmdOk_Click ", [&] {
        auto& ed = theEditor();
        // An edit replaces the selected line and sets the editor back to "N", so the next OK adds
        // a line unless navigation switches the mode again; an add takes its number before
        // AddChargeLine uses it.
        if (ValidateCharge()) {
            if (ed.lineMode() == "E") {
                EditCurrentRow();
                UpdateOtherTotal();
                ed.setLineMode("N");
                ClearFields();
            } else {
                NextChargeNumber();
                AddChargeLine();
                UpdateOtherTotal();
            }
            for (auto* b : {&cmdFirst, &Cmdprev, &cmdNext, &cmdLast}) b->setEnabled(true);
        }
        // Runs whether or not validation passed, but only once Form_Activate has tagged the
        // screen.
        if (Tag() == "loaded") {
            if (ed.valuesChangedForAudit()) moduleContext().documentChanged = true;
        }
    });
}

void frmPopupOthers::LoadLine(int index) {
    // index is 1-based, as Navigate's range check keeps it; selecting the item makes it the line a
    // following Next, Previous or edit starts from.
    const ChargeLine line(theEditor().chargeLines().ListItems.Item(index));
    txtDesc.setText(line.description());
    objGen_->selectComboItemByValue(cboAccount, Variant(static_cast<long long>(line.accountId())));
    txtAmount.setText(line.amountText());
    line.item().setSelected(true);
}

void frmPopupOthers::SetNavigation(Buttons buttons) {
    cmdFirst.setEnabled(buttons.firstAndPrevious);
    Cmdprev.setEnabled(buttons.firstAndPrevious);
    cmdNext.setEnabled(buttons.nextAndLast);
    cmdLast.setEnabled(buttons.nextAndLast);
}

void frmPopupOthers::Navigate(const char* routine, const Step& step) {
    trap(routine, [&] {
        auto& ed = theEditor();
        const int count = ed.chargeLines().ListItems.Count();
        const auto* selected = ed.chargeLines().SelectedItem();
        const auto [index, buttons] = step(selected ? selected->Index() : 0, count);
        // Edit mode is set even when no line gets loaded, so a following OK edits whichever line
        // is selected.
        ed.setLineMode("E");
        // Past the last line nothing is loaded.
        if (index >= 1 && index <= count) LoadLine(index);
        SetNavigation(buttons);
        // This becomes the new baseline that cmdOk_Click compares against before flagging the
        // document changed.
        ed.keepValuesForAudit();
        focusIfPossible(txtDesc);
    });
}

}  // namespace siq::charges
