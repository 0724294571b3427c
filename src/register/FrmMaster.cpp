/*
 * Builds and drives the quotation register screen. The constructor lays out the controls and binds
 * their events. Form_Load then reads the caller context, builds the list statement, fills
 * flexMaster, and applies grid settings and the user's rights. Most handlers run their body inside
 * trap under the handler's name. The rights text stored by ApplyRights feeds SetButtonStates,
 * which reruns on row changes, searches and activation to set edit, delete and print for the
 * current row. The editor reaches back through selectedRow, UpdateRegisterRow and MarkRegisterRow.
 */
#include "register/FrmMaster.h"

#include "common/caller_context.h"
#include "common/error_log.h"
#include "common/number_reader.h"
#include "common/screen_aids.h"
#include "platform/ado/connection.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"
#include "platform/forms/ui_host.h"
#include "platform/report/report_engine.h"
#include "register/frmCancel.h"
#include "register/register_grid.h"
#include "register/register_internal.h"
#include "register/register_print.h"
#include "register/register_rights.h"
#include "register/register_rows.h"
#include "register/register_sort_search.h"
#include "register/register_statement.h"
#include "suite/form_colors.h"
#include "suite/grid_settings.h"
#include "suite/user_auditing.h"

namespace siq::reg {

using namespace detail;

namespace {

constexpr int kSeveralRowsColour = 0xFFFF00;  // cyan in the grid's blue-green-red order
// Form_KeyPress compares the typed character with these: 10 is what Ctrl+Enter delivers and 4 is
// Ctrl+D.
constexpr int kCtrlEnter = 10;
constexpr int kCtrlD = 4;

}  // namespace

// Controls are placed and every handler is bound before the form loads, so Load and later events
// find them set.
FrmMaster::FrmMaster() : Form("FrmMaster") {
    layoutControls();
    hookEvents();
}

// Registers the report engine and a creator for each of FrmMaster and frmCancel, so both forms can
// be made from their names.
void FrmMaster::registerForm() {
    report::registerReportEngine();
    forms::FormFactory::add("FrmMaster", [] { return std::make_unique<FrmMaster>(); });
    forms::FormFactory::add("frmCancel", [] { return std::make_unique<frmCancel>(); });
}

void FrmMaster::layoutControls() {
    setCaption("Dispatch Quotation");
    setKeyPreview(true);
    setWidth(12000);
    setHeight(8200);
    cboColNames.setStyle(forms::vbComboDropdownList);
    cboSearch.setStyle(forms::vbComboDropdownList);
    cboColNames.Move(120, 120, 2400);
    optAscend.Move(2640, 120, 1300);
    optAscend.setCaption("Ascending");
    optDescend.Move(4000, 120, 1300);
    optDescend.setCaption("Descending");
    cboSearch.Move(5400, 120, 2400);
    txtsearch.Move(7900, 120, 3800);
    flexMaster.Move(120, 600, 11600, 6200);
    flexMaster.setSelectionMode(forms::flexSelectionByRow);
    flexMaster.setFocusRect(0);
    int left = 120;
    // The six buttons share one row at top 7000, each 1215 wide with a step of 1335 (a gap of
    // 120), giving lefts 120, 1455, 2790, 4125, 5460 and 6795.
    for (auto* b : {&cmdnew, &CmdEdit, &CmdDelete, &Cmdprev, &cmdUpdate, &CmdClose}) {
        b->Move(left, 7000, 1215);
        left += 1335;
    }
    cmdnew.setCaption("&New");
    CmdEdit.setCaption("&Edit");
    CmdDelete.setCaption("&Delete");
    Cmdprev.setCaption("&Print");
    cmdUpdate.setCaption("&Update");
    CmdClose.setCaption("&Close");
    mnuPopup.setCaption("Popup");
    mnuPopup.setVisible(false);
    mnurefresh.setCaption("Refresh");
    mnuPrintBill.setCaption("Print bill...");
    mnuReprintBill.setCaption("Reprint bill");
    // Everything that changes data, and printing, starts disabled: only the user's rights row
    // enables them, so a user without one can look but not act.
    for (auto* b : {&cmdnew, &CmdEdit, &CmdDelete, &Cmdprev, &cmdUpdate}) b->setEnabled(false);
    // Refresh starts disabled too; ApplyRights enables it together with New under the 'N' right.
    // Close is never disabled.
    mnurefresh.setEnabled(false);
}

void FrmMaster::hookEvents() {
    // The extra event arguments are dropped here; only the key code, shift state or button reaches
    // the handlers.
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    KeyPress = [this](int& k) { Form_KeyPress(k); };
    cmdnew.Click = [this] { cmdnew_Click(); };
    Cmdprev.Click = [this] { Cmdprev_Click(); };
    CmdClose.Click = [this] { CmdClose_Click(); };
    mnurefresh.Click = [this] { mnurefresh_Click(); };
    mnuPrintBill.Click = [this] { mnuPrintBill_Click(); };
    mnuReprintBill.Click = [this] { mnuReprintBill_Click(); };
    cboColNames.Click = [this] { cboColNames_Click(); };
    optAscend.Click = [this] { optAscend_Click(); };
    optDescend.Click = [this] { optDescend_Click(); };
    txtsearch.KeyUp = [this](int& k, int) { txtsearch_KeyUp(k); };
    txtsearch.KeyPress = [this](int& k) { txtsearch_KeyPress(k); };
    flexMaster.KeyDown = [this](int& k, int shift) { flexMaster_KeyDown(k, shift); };
    flexMaster.KeyUp = [this](int& k, int) { flexMaster_KeyUp(k); };
    flexMaster.DblClick = [this] { flexMaster_DblClick(); };
    flexMaster.MouseUp = [this](int button, int, float, float) { flexMaster_MouseUp(button); };
    flexMaster.MouseMove = [this](int, int, float, float) { flexMaster_MouseMove(); };
    // RowColChange and SelChange wrap their targets in trap here, since SetButtonStates and
    // ApplySelectionColour have no trap of their own.
    flexMaster.RowColChange = [this] {
        trap("flexMaster_RowColChange", [&] { SetButtonStates(); });
    };
    flexMaster.SelChange = [this] {
        trap("flexMaster_SelChange", [&] { ApplySelectionColour(); });
    };
    CmdEdit.Click = [this] { CmdEdit_Click(); };
    CmdDelete.Click = [this] { CmdDelete_Click(); };
}

// --- loading

void FrmMaster::Form_Load() {
    // Order matters: the database helper gets its connection before fromDate_ and
    // LoadContextValues query through it, and the list statement needs fromDate_.
    trap("Form_Load ", [&] {
        auto& ctx = callerContext();
        auto& reg = registerContext();
        objGen_.emplace();
        objDB_.emplace();
        suite::UserAuditing audit;
        audit.openObject(ctx.adocon, ctx.intShopID, ctx.intUserID, ctx.intinterfaceid, now());
        reg.objUserAuditing = audit.object();
        objDB_->setConnection(ctx.adocon);
        suite::FormColors colors;
        reg.objFormColor = colors.object();
        colors.applyFormColor(*this);
        fromDate_ = registerFromDate(*objDB_, ctx.ProcessDate, ctx.intShopID);
        LoadContextValues();
        listStatement_ = registerListStatement(ctx.strInvoiceType, fromDate_, ctx.intShopID);

        // The hourglass set here is reset after trap returns at the end of Load, including after
        // the early return below.
        forms::setScreenPointer(forms::vbHourglass);
        std::vector<size_t> longest;
        FirstScreenIn firstScreenIn;
        std::vector<std::string> titles;
        // A desktop paints the first screenful while the rest fills; nothing acts on the form
        // before this Load has ended and its rights and settings are applied.
        if (forms::host().PaintsWhileLoading(*this) && !trimBlanks(listStatement_).empty()) {
            titles = registerColumnTitles(sharedConnection());
            // The callback captures titles and the form by reference. It is only used during
            // fillRegisterGrid, while both are alive.
            firstScreenIn = [&](const std::vector<size_t>& longestSoFar) {
                showFirstScreen(flexMaster, titles, longestSoFar,
                                [this] { forms::host().PaintWhileLoading(*this); });
            };
        }
        try {
            longest =
                fillRegisterGrid(flexMaster, sharedConnection(), listStatement_, firstScreenIn);
        } catch (const std::exception& e) {
            // A failure with a non-blank statement goes on to trap. A blank one ends Load here, so
            // columns, grid settings, rights and the selection colour are never applied.
            if (!trimBlanks(listStatement_).empty()) throw;
            // other document types have no list here by design: logged, not shown
            logException(kForm, "Form_Load ", e, false);
            return;
        }
        // Titles are read here only if the first-screen path has not read them already.
        if (titles.empty()) titles = registerColumnTitles(sharedConnection());
        layoutRegisterColumns(flexMaster, titles, longest, cboColNames, cboSearch);
        suite::GridSettings().apply(static_cast<int16_t>(ctx.intUserID),
                                    static_cast<int16_t>(ctx.intcompanyid), flexMaster, ctx.adocon);
        // Rights are applied once the grid is filled; an error while reading them is shown to the
        // user, not raised.
        ApplyRights();
        ApplySelectionColour();
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::LoadContextValues() {
    auto& ctx = callerContext();
    auto& reg = registerContext();
    auto& db = *objDB_;
    // activateGST is read only when EnableGST is on for the company, so blnActivateGST stays false
    // otherwise.
    reg.blnEnableGST = db.returnFieldFrom("apackagesettings", "EnableGST",
                                          " companyid=" + ado::sqlNumber(ctx.intcompanyid))
                           .toBool();
    reg.blnActivateGST = false;
    if (reg.blnEnableGST)
        reg.blnActivateGST =
            db.returnFieldFrom("aShops", "activateGST", "ShopID=" + ado::sqlNumber(ctx.intShopID))
                .toBool();
    reg.blnAlias = db.returnFieldFrom("aPAckageSettings", "Alias").toBool();
    reg.strAlias1.clear();
    reg.strAlias2.clear();
    // Both aliases are cleared first, so they stay empty when aliases are off. When on, the
    // caption gains alias 1 in front; for example, "North" gives "North Dispatch Quotation".
    if (reg.blnAlias) {
        reg.strAlias1 =
            db.returnFieldFrom("aAlias", "Alias", "Aliasid=" + ado::sqlNumber(1)).toString();
        reg.strAlias2 =
            db.returnFieldFrom("aAlias", "Alias", "Aliasid=" + ado::sqlNumber(2)).toString();
        setCaption(reg.strAlias1 + " Dispatch Quotation");
    }
}

// Each control follows one letter of the rights text: N for New and Refresh, E for Edit, D for
// Delete, U for Update and P for Print.
void FrmMaster::ApplyRights() {
    try {
        auto& ctx = callerContext();
        const auto rights =
            readFunctionRights(sharedConnection(), ctx.intUserID, ctx.intinterfaceid);
        // functionRights_ then keeps its earlier value, which is empty after construction.
        if (!rights) return;  // no rights row: the buttons keep their initial state
        functionRights_ = *rights;
        cmdnew.setEnabled(hasRight(functionRights_, 'N'));
        mnurefresh.setEnabled(hasRight(functionRights_, 'N'));
        CmdEdit.setEnabled(hasRight(functionRights_, 'E'));
        CmdDelete.setEnabled(hasRight(functionRights_, 'D'));
        cmdUpdate.setEnabled(hasRight(functionRights_, 'U'));
        Cmdprev.setEnabled(hasRight(functionRights_, 'P'));
    } catch (const std::exception& e) {
        // Automation errors show their description; any other exception shows its what() text.
        const auto* automation = dynamic_cast<const AutomationError*>(&e);
        inform(automation ? automation->description() : std::string(e.what()));
    }
}

// --- selected row

void FrmMaster::SetButtonStates() {
    const auto& rights = functionRights_;
    // An empty row disables edit, delete and print and returns early. Every other state falls
    // through to set edit and print from the rights.
    switch (registerRowState(flexMaster, flexMaster.Row())) {
        case RowState::Empty:
            CmdEdit.setEnabled(false);
            CmdDelete.setEnabled(false);
            Cmdprev.setEnabled(false);
            return;
        case RowState::Cancelled:
            // A cancelled row can still be edited and printed, but never deleted.
            CmdDelete.setEnabled(false);
            break;
        case RowState::Finished:
            CmdDelete.setEnabled(hasRight(rights, 'D'));
            break;
        case RowState::Open: {
            // For an open row, delete is refused while the document date in column 2 is too
            // recent, judged from the process date and the shop's futureint days. That value is
            // read again on every call.
            userAuditing().setLoggedTime(now());
            auto& ctx = callerContext();
            // objDB_.value() throws std::bad_optional_access when Form_Load has not yet created
            // the helper.
            const double futureDays =
                val(objDB_.value()
                        .returnFieldFrom("ashops", "futureint",
                                         " shopid=" + ado::sqlNumber(ctx.intShopID))
                        .toString());
            const bool recent = tooRecentToDelete(flexMaster.TextMatrix(flexMaster.Row(), 2),
                                                  ctx.ProcessDate, futureDays);
            CmdDelete.setEnabled(!recent && hasRight(rights, 'D'));
            break;
        }
    }
    CmdEdit.setEnabled(hasRight(rights, 'E'));
    Cmdprev.setEnabled(hasRight(rights, 'P'));
}

void FrmMaster::ApplySelectionColour() {
    // RowSel equal to Row means a one-row selection, so the highlight takes the current cell's own
    // back colour.
    if (flexMaster.RowSel() == flexMaster.Row())
        flexMaster.setBackColorSel(flexMaster.CellBackColor());
    else
        flexMaster.setBackColorSel(kSeveralRowsColour);
}

void FrmMaster::Form_Activate() {
    trap("Form_Activate", [&] {
        // enterDown_ is cleared because the Enter key may have been released while another window
        // had focus, and a stale flag would block the next Enter.
        enterDown_ = false;
        SetButtonStates();
        // On an empty row, New is enabled again from the rights.
        if (registerRowState(flexMaster, flexMaster.Row()) == RowState::Empty)
            cmdnew.setEnabled(hasRight(functionRights_, 'N'));
    });
}

// --- buttons and menu

void FrmMaster::cmdnew_Click() {
    trap("cmdnew_Click", [&] {
        forms::setScreenPointer(forms::vbHourglass);
        userAuditing().setLoggedTime(now());
        // strMode "N" stays in the register context; UpdateRegisterRow later passes it to
        // updateRegisterRow.
        registerContext().strMode = "N";
        forms::Form& editor = forms::byName("frmINV");
        // The keepAlive handle is held until the modal Show returns.
        const auto keep = editor.keepAlive();
        editor.Show(forms::vbModal);
        ApplySelectionColour();
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::Cmdprev_Click() {
    trap("Cmdprev_Click", [&] {
        forms::setScreenPointer(forms::vbHourglass);
        // Column 0 of the current row is the document id; the new session replaces any earlier one
        // in report_.
        report_ = printRegisterDocument(flexMaster.TextMatrix(flexMaster.Row(), 0));
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::CmdClose_Click() {
    trap("CmdClose_Click", [&] { forms::unload(*this); });
}

void FrmMaster::mnurefresh_Click() {
    trap("mnurefresh_Click", [&] {
        refreshRegisterDocument(sharedConnection(), flexMaster.TextMatrix(flexMaster.Row(), 0),
                                callerContext().intShopID);
    });
}

// --- sorting and searching

void FrmMaster::optAscend_Click() {
    // Choosing a direction clears the column list, so the next column pick sorts in that
    // direction; cboColNames_Click ignores index -1.
    trap("optAscend_Click", [&] { cboColNames.setListIndex(-1); });
}

void FrmMaster::optDescend_Click() {
    trap("optDescend_Click", [&] { cboColNames.setListIndex(-1); });
}

void FrmMaster::cboColNames_Click() {
    trap("cboColNames_Click", [&] {
        if (cboColNames.ListIndex() < 0) return;
        forms::setScreenPointer(forms::vbHourglass);
        // sortColumnFor gets the shown column name and the item data stored with it in the list.
        const int column = sortColumnFor(
            cboColNames.Text(), static_cast<int>(cboColNames.ItemData(cboColNames.ListIndex())));
        // With neither option set, nothing is sorted.
        if (optAscend.Value())
            sortGrid(flexMaster, column, true);
        else if (optDescend.Value())
            sortGrid(flexMaster, column, false);
        focusIfPossible(cboColNames);
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::txtsearch_KeyUp(int keyCode) {
    trap("txtsearch_KeyUp", [&] {
        // Up and Down move focus to the grid. The search still runs on the trimmed text, and the
        // buttons follow the row it lands on.
        if (keyCode == forms::vbKeyUp || keyCode == forms::vbKeyDown) {
            focusIfPossible(flexMaster);
        }
        searchGrid(flexMaster, cboSearch, trimBlanks(txtsearch.Text()));
        SetButtonStates();
    });
}

void FrmMaster::txtsearch_KeyPress(int& keyAscii) {
    trap("txtsearch_KeyPress", [&] {
        if (keyAscii == forms::vbKeyReturn) focusIfPossible(optAscend);
    });
}

// --- grid keys and mouse

void FrmMaster::flexMaster_KeyDown(int keyCode, int shift) {
    trap("flexMaster_KeyDown", [&] {
        // Ctrl+Enter is the screen's new-document key, not an edit.
        if (keyCode == forms::vbKeyReturn && shift == 0) {
            // enterDown_ stays true until flexMaster_KeyUp sees Return, so holding Enter with key
            // repeat opens the editor once.
            if (enterDown_) return;
            enterDown_ = true;
            // Enter goes through the same right as the button.
            if (CmdEdit.Enabled()) CmdEdit.raiseClick();
        } else if (keyCode == forms::vbKeyDelete) {
            // Delete uses the button's enabled state, so it keeps the same rights and row checks
            // as a click.
            if (CmdDelete.Enabled()) CmdDelete.raiseClick();
        }
    });
}

void FrmMaster::flexMaster_KeyUp(int keyCode) {
    // Not run through trap: this only clears the flag.
    if (keyCode == forms::vbKeyReturn) enterDown_ = false;
}

void FrmMaster::flexMaster_DblClick() {
    trap("flexMaster_DblClick", [&] {
        // A double click opens the editor only when the Edit button is enabled.
        if (!CmdEdit.Enabled()) return;
        forms::setScreenPointer(forms::vbHourglass);
        CmdEdit.raiseClick();
    });
    forms::setScreenPointer(forms::vbDefault);
}

void FrmMaster::flexMaster_MouseUp(int button) {
    trap("flexMaster_MouseUp", [&] {
        if (button == forms::vbRightButton) {
            // Both bill items follow the print button, so they share its right and row checks.
            mnuPrintBill.setEnabled(Cmdprev.Enabled());
            mnuReprintBill.setEnabled(Cmdprev.Enabled());
            PopupMenu(mnuPopup);
        }
    });
}

void FrmMaster::flexMaster_MouseMove() {
    trap("flexMaster_MouseMove", [&] {
        const int row = flexMaster.MouseRow(), col = flexMaster.MouseCol();
        // MouseRow and MouseCol can lie outside the grid; the bounds test keeps TextMatrix within
        // its rows and columns.
        if (row >= 0 && row < flexMaster.Rows() && col >= 0 && col < flexMaster.Cols())
            flexMaster.setToolTipText(flexMaster.TextMatrix(row, col));
    });
}

void FrmMaster::Form_KeyPress(int& keyAscii) {
    trap("Form_KeyPress", [&] {
        if (keyAscii == kCtrlEnter) {
            // Ctrl+Enter calls cmdnew_Click directly, and only while New is enabled.
            if (cmdnew.Enabled()) cmdnew_Click();
        } else if (keyAscii == kCtrlD) {
            focusIfPossible(flexMaster);
        }
    });
}

// --- called by the editor

RegisterSelection FrmMaster::selectedRow() const {
    // Columns 0 to 3 of the current row hold the id, number, date and customer; the number heading
    // comes from row 0, column 1.
    RegisterSelection selected;
    selected.row = flexMaster.Row();
    selected.documentId = flexMaster.TextMatrix(selected.row, 0);
    selected.documentNumber = flexMaster.TextMatrix(selected.row, 1);
    selected.documentDate = flexMaster.TextMatrix(selected.row, 2);
    selected.customer = flexMaster.TextMatrix(selected.row, 3);
    selected.numberHeading = flexMaster.TextMatrix(0, 1);
    return selected;
}

// documentId is not used; only the condition and the current strMode reach updateRegisterRow.
void FrmMaster::UpdateRegisterRow(std::string_view condition, std::string_view /*documentId*/) {
    trap("UpdateRegisterRow", [&] {
        updateRegisterRow(flexMaster, sharedConnection(), listStatement_, condition,
                          registerContext().strMode);
    });
}

void FrmMaster::MarkRegisterRow(std::string_view documentId) {
    trap("MarkRegisterRow", [&] { markRegisterRow(flexMaster, documentId); });
}

}  // namespace siq::reg
