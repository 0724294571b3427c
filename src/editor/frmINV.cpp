#include "editor/frmINV.h"

namespace siq::editor {

EditorSettings& editorSettings() {
    thread_local EditorSettings settings;
    return settings;
}

frmINV::frmINV() : Form("frmINV") {
    layoutControls();
}

frmINV::~frmINV() = default;

void frmINV::registerForm() {
    forms::FormFactory::add("frmINV", [] { return std::make_unique<frmINV>(); });
}

void frmINV::layoutControls() {
    setCaption("Dispatch Quotation");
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
    cmdReturn.setCaption("Return");
    cmdpreview.setCaption("Preview");
    mnuPopup.setCaption("Popup");
    mnuPopup.setVisible(false);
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
    SSTab.setTabCaption(0, "Items");
    SSTab.setTabCaption(1, "Other Charges");
    lvwBillItems.setContainer(SSTab, 0);
    lvwOthers.setContainer(SSTab, 1);
    for (auto* list : {&lvwBillItems, &lvwOthers, &lvwAll}) {
        list->setFullRowSelect(true);
        list->setGridLines(true);
        list->setHideSelection(false);
    }
    for (int c = 0; c < billcol::kColumns; ++c) lvwBillItems.ColumnHeaders.Add();
    for (const char* h : {"Code", "Account", "Description", "Amount", "AccountID"})
        lvwOthers.ColumnHeaders.Add(-1, "", h);
    for (int c = 0; c < kAllLinesColumns; ++c) lvwAll.ColumnHeaders.Add();
    lvwAll.setVisible(false);
    flxLocations.setVisible(false);
    flxexpiry.setVisible(false);
}

}  // namespace siq::editor
