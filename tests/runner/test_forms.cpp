/*
 * Builds a test register and its child screen and adds them to the form factory under the names
 * the scenarios use. The register's constructor wires its handlers, each writing to a label so a
 * scenario check can see which event ran and with what values. Load fills the controls from fixed
 * data and the caller context. installTestForms adds these entries after
 * entry::initialiseComponent, and restoreRegister puts the component's FrmMaster back afterwards.
 */
#include "test_forms.h"

#include <fstream>

#include "common/caller_context.h"
#include "entry/component.h"
#include "platform/ado/connection.h"
#include "platform/automation/app_folder.h"
#include "platform/forms/headless_host.h"
#include "register/FrmMaster.h"

namespace siq::script::testing {

TestRegister::TestRegister() : Form("FrmMaster") {
    Load = [this] { fill(); };
    // Only closing from the control menu is stopped, and only while chkKeep is ticked; unloading
    // from code still goes through.
    QueryUnload = [this](int& cancel, int mode) {
        if (mode == forms::vbFormControlMenu && chkKeep.Value() == 1) cancel = 1;
    };
    txtName.KeyDown = [this](int& code, int shift) {
        // Shows the key code and shift state, for example 65/1.
        lblKey.setCaption(std::to_string(code) + "/" + std::to_string(shift));
    };
    txtName.KeyPress = [this](int& ascii) {
        // Setting ascii to 0 swallows the key; any other key is appended to lblKey's caption.
        if (ascii >= '0' && ascii <= '9')
            ascii = 0;  // names take no digits
        else
            lblKey.setCaption(lblKey.Caption() + " press " + std::to_string(ascii));
    };
    // Counts every Change event, so the label shows how many fired.
    txtName.Change = [this] { lblChanges.setCaption(std::to_string(++changes_)); };
    txtName.GotFocus = [this] { lblStatus.setCaption("got focus"); };
    txtName.LostFocus = [this] { lblStatus.setCaption("lost focus"); };
    cboShop.Click = [this] {
        const int i = cboShop.ListIndex();
        // A ListIndex of -1 means no shop is chosen; otherwise the item data is shown, 1 for Main
        // Street and 2 for Harbour.
        lblStatus.setCaption(i < 0 ? "no shop" : "shop " + std::to_string(cboShop.ItemData(i)));
    };
    lvwLines.ItemClick = [this](forms::ListItem& item) { lblStatus.setCaption(item.Text()); };
    lvwLines.DblClick = [this] { lblStatus.setCaption("double"); };
    flxGrid.RowColChange = [this] { lblStatus.setCaption("row " + std::to_string(flxGrid.Row())); };
    flxGrid.MouseDown = [this](int button, int, float, float) {
        if (button == forms::vbRightButton) lblStatus.setCaption("right");
    };
    cmdAsk.Click = [this] {
        const int a = forms::msgBox("Delete the line?", forms::vbYesNo | forms::vbQuestion, "Shop");
        // The button pressed is shown by name, so a queued answer can be checked.
        lblStatus.setCaption(forms::buttonName(a));
    };
    cmdInfo.Click = [] {
        // The title comes from the caller context, which scenarios check with expect-msg-title.
        forms::msgBox("Saved.\r\nNumber SQ9", forms::vbInformation, callerContext().MsgboxTitle);
    };
    cmdOpen.Click = [this] {
        // A modal Show returns only after frmChild unloads, so "back" appears once its cmdOk is
        // clicked.
        forms::byName("frmChild").Show(forms::vbModal);
        lblStatus.setCaption("back");
    };
    cmdWrite.Click = [] {
        // Writes a CRLF file into the application folder for file checks.
        std::ofstream out(appFolder() + "/bill.txt", std::ios::binary);
        out << "Demo Trading\r\nRice  2.000\r\n";
    };
    CmdClose.Click = [this] { forms::unload(*this); };
    mnuRefresh.Click = [this] { lblStatus.setCaption("refreshed"); };
}

void TestRegister::fill() {
    setCaption("Register");
    const CallerContext& c = callerContext();
    // Joins the context fields with slashes and ends with open or closed for the connection, so
    // one caption check covers the whole context.
    lblContext.setCaption(std::to_string(c.intUserID) + "/" + std::to_string(c.intShopID) + "/" +
                          std::to_string(c.intcompanyid) + "/" + std::to_string(c.intFinancialID) +
                          "/" + std::to_string(c.intinterfaceid) + "/" + c.strInvoiceType + "/" +
                          c.MsgboxTitle + "/" + Variant(c.ProcessDate).toString() + "/" +
                          (c.adocon && c.adocon->State() == 1 ? "open" : "closed"));
    cboShop.AddItem("Main Street");
    cboShop.setItemData(cboShop.NewIndex(), 1);
    cboShop.AddItem("Harbour");
    cboShop.setItemData(cboShop.NewIndex(), 2);
    lvwLines.ColumnHeaders.Add(-1, "", "Item");
    lvwLines.ColumnHeaders.Add(-1, "", "Qty");
    lvwLines.ListItems.Add(-1, "", "Rice").setSubItems(1, "2.000");
    lvwLines.ListItems.Add(-1, "", "Tea").setSubItems(1, "1.000");
    // Three rows with one fixed header row; the Tea price cell is left empty.
    flxGrid.setRows(3);
    flxGrid.setCols(2);
    flxGrid.setFixedRows(1);
    flxGrid.setTextMatrix(0, 0, "Item");
    flxGrid.setTextMatrix(1, 0, "Rice");
    flxGrid.setTextMatrix(1, 1, "18.00");
    flxGrid.setTextMatrix(2, 0, "Tea");
}

TestChild::TestChild() : Form("frmChild") {
    cmdOk.Click = [this] { forms::unload(*this); };
}

void installTestForms() {
    entry::initialiseComponent();
    forms::FormFactory::add("FrmMaster", [] { return std::make_unique<TestRegister>(); });
    forms::FormFactory::add("frmChild", [] { return std::make_unique<TestChild>(); });
}

void restoreRegister() {
    reg::FrmMaster::registerForm();
}

}  // namespace siq::script::testing
