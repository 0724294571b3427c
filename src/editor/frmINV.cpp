/*
 * Builds the special-invoice editor. The constructor sets captions, containers and list layouts,
 * binds each control's events to frmINV's handler methods, and publishes strLineMode as a named
 * property. Settings are kept once per thread, and registerForm lets the form catalog create a
 * fresh editor by name.
 */
#include "editor/frmINV.h"

#include "common/entry_aids.h"

namespace siq::editor {

EditorSettings& editorSettings() {
    // thread_local gives each thread its own settings, built on the first call and returned by
    // reference after that.
    thread_local EditorSettings settings;
    return settings;
}

frmINV::frmINV() : Form("frmINV") {
    layoutControls();
    hookEvents();
    // The lookup grid reads the line mode by name: it sits below the editor.
    addProperty(
        "strLineMode", [this] { return Variant(strLineMode); },
        [this](const Variant& v) { strLineMode = v.toString(); });
}

frmINV::~frmINV() = default;

void frmINV::registerForm() {
    // Each creation by name builds a new editor, and nothing is shared between instances.
    forms::FormFactory::add("frmINV", [] { return std::make_unique<frmINV>(); });
}

void frmINV::layoutControls() {
    setCaption("Dispatch Quotation");
    // Key preview lets Form_KeyDown see keys before the focused control does.
    setKeyPreview(true);
    lblCustomer.setCaption("Customer");
    lblBankCash.setCaption("Bank/Cash");
    lblBillNo.setCaption("Bill No:");
    lblReturnNo.setCaption("Return No:");
    lblGrandTotal.setCaption("Total:");
    lblInvAmount.setCaption("Invoice Amount:");
    chkCash.setCaption("Cash");
    optCash.setCaption("Cash");
    optCredit.setCaption("Credit");
    optAmount.setCaption("Amount");
    optPercentage.setCaption("Percentage");
    chkProforma.setCaption("Proforma");
    chktransFinished.setCaption("Finished");
    cmdOk.setCaption("&OK");
    cmdCancel.setCaption("&Cancel");
    cmdCancel.setCancel(true);
    cmdReturn.setCaption("Return");
    cmdpreview.setCaption("Preview");
    mnuPopup.setCaption("Popup");
    mnuAdd.setCaption("&Add");
    mnuEdit.setCaption("&Edit");
    mnuDelete.setCaption("&Delete");
    txtProcessDate.setLocked(true);
    txtWords.setLocked(true);
    txtWords.setMultiLine(true);
    txtRemark.setMultiLine(true);
    txtAddress.setMultiLine(true);
    txtReturnNo.setVisible(false);
    lblReturnNo.setVisible(false);
    cmdReturn.setVisible(false);
    cmdpreview.setVisible(false);
    cboDiscountAcc.setEnabled(false);

    dtpDueDate.setContainer(fraDuedate);
    optCash.setContainer(fraCashCredit);
    optCredit.setContainer(fraCashCredit);
    optAmount.setContainer(fraDiscountKind);
    optPercentage.setContainer(fraDiscountKind);
    SSTab.setTabCaption(0, "Items");
    SSTab.setTabCaption(1, "Other Charges");
    // Items and other charges sit on tab pages 0 and 1, so only the chosen tab's list is shown.
    lvwBillItems.setContainer(SSTab, 0);
    lvwOthers.setContainer(SSTab, 1);
    for (auto* list : {&lvwBillItems, &lvwOthers, &lvwAll}) {
        list->setFullRowSelect(true);
        list->setGridLines(true);
        // With HideSelection off, the selected line stays highlighted when focus moves away, such
        // as to the popup menu.
        list->setHideSelection(false);
    }
    // Column headers come from the row types, so each list's columns follow its row type's layout.
    BillLine::addColumnHeaders(lvwBillItems);
    ChargeLine::addColumnHeaders(lvwOthers);
    AllocationRow::addColumnHeaders(lvwAll);
    // lvwAll stays hidden; other screens reach its lines through allocationLines().
    lvwAll.setVisible(false);
    // Row 0 of both grids is their heading; the item's columns are those the return path and
    // the location check read.
    for (auto* grid : {&flxLocations, &flxexpiry, &flxExpiryFromGdn}) {
        grid->setCols(8);
        grid->setRows(1);  // the heading only, until a return adds rows
        grid->setVisible(false);
    }
}

// Every handler captures this. The controls are members of the form, so no handler outlives the
// form it calls.
void frmINV::hookEvents() {
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
    cmdpreview.Click = [this] { cmdpreview_Click(); };
    QueryUnload = [this](int& cancel, int mode) { Form_QueryUnload(cancel, mode); };

    // Header
    cboCustomer.Click = [this] { cboCustomer_Click(); };
    cboBankCash.Click = [this] { cboBankCash_Click(); };
    cboBankCash.LostFocus = [this] { cboBankCash_LostFocus(); };
    optCash.Click = [this] { optCash_Click(); };
    optCredit.Click = [this] { optCredit_Click(); };
    chkCash.Click = [this] { chkCash_Click(); };
    cboProforma.Click = [this] { cboProforma_Click(); };
    txtCustCard.KeyDown = [this](int& keyCode, int) { txtCustCard_KeyDown(keyCode); };
    dtpDueDate.Change = [this] { dtpDueDate_Change(); };
    dtpDueDate.KeyDown = [this](int& keyCode, int) { dtpDueDate_KeyDown(keyCode); };
    // Enter moves on in the single-line boxes and lists that have no Enter of their own.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cboCustomer, &txtCustomerName, &cboSalesperson, &cboBankCash, &txtChequeNo,
             &cboCurrency, &txtExchangeRate, &txtBillNo, &txtRefno, &cboProforma, &cboDiscountAcc,
             &txtDiscAmt, &txtdiscount})
        c->KeyPress = [](int& keyAscii) { EnterToTab(keyAscii); };

    txtReturnNo.KeyPress = [this](int& keyAscii) { txtReturnNo_KeyPress(keyAscii); };
    cmdReturn.Click = [this] { cmdReturn_Click(); };

    // Lists
    lvwBillItems.MouseUp = [this](int button, int, float, float) {
        ListMouseUp(lvwBillItems, button);
    };
    lvwOthers.MouseUp = [this](int button, int, float, float) { ListMouseUp(lvwOthers, button); };
    lvwBillItems.ItemClick = [this](forms::ListItem& item) { ListItemClick(lvwBillItems, item); };
    lvwOthers.ItemClick = [this](forms::ListItem& item) { ListItemClick(lvwOthers, item); };
    // Double-click edits only while cmdOk is enabled, the same test maySave() uses, so a document
    // that may not be saved cannot be edited this way.
    lvwBillItems.DblClick = [this] {
        if (cmdOk.Enabled()) AddOrEditItem();
    };
    lvwOthers.DblClick = [this] {
        if (cmdOk.Enabled()) AddOrEditOther();
    };
    lvwBillItems.KeyDown = [this](int& keyCode, int shift) {
        lvwBillItems_KeyDown(keyCode, shift);
    };
    lvwOthers.KeyDown = [this](int& keyCode, int) { lvwOthers_KeyDown(keyCode); };
    mnuAdd.Click = [this] { mnuAdd_Click(); };
    mnuEdit.Click = [this] { mnuEdit_Click(); };
    mnuDelete.Click = [this] { mnuDelete_Click(); };
    cmdOk.Click = [this] { cmdOk_Click(); };
    // Cancel has no handler method: it unloads the form with vbFormCode as the unload mode.
    cmdCancel.Click = [this] { forms::unload(*this, forms::vbFormCode); };

    // Totals, discounts, amount received
    txtOtherTotal.Change = [this] { txtOtherTotal_Change(); };
    txtDisPercent.KeyPress = [this](int& keyAscii) { txtDisPercent_KeyPress(keyAscii); };
    txtDisPercent.LostFocus = [this] { txtDisPercent_LostFocus(); };
    txtDiscAmt.LostFocus = [this] { txtDiscAmt_LostFocus(); };
    txtdiscount.Change = [this] { txtdiscount_Change(); };
    // Both discount-kind options run the same handler.
    optAmount.Click = [this] { optDiscountKind_Click(); };
    optPercentage.Click = [this] { optDiscountKind_Click(); };
    txtAmtReceived.KeyPress = [this](int& keyAscii) { txtAmtReceived_KeyPress(keyAscii); };
    for (forms::TextBox* box :
         {&txtBillTotal, &txtOtherCharge, &txtOtherTotal, &txtGrandTotal, &txtTotalTax,
          &txtInvoiceAmount, &txtAmtReceived, &txtDiscAmt, &txtdiscountamt})
        box->MouseMove = [this, box](int, int, float, float) { ShowAmountTip(*box); };
}

}  // namespace siq::editor
