// Focus rules, tab order, key preview, typing and the Default button.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "sample_form.h"

namespace siq::forms {
namespace {

using testing::SampleForm;
using Log = std::vector<std::string>;

int errorNumber(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const AutomationError& e) {
        return e.number();
    }
    return 0;
}

// Error 5 comes from each way a control can be unfocusable: its own Enabled or Visible, a hidden
// or disabled container, a tab page not shown, or being a label.
TEST(Focus, ControlsThatCannotTakeFocusRaiseError5) {
    SampleForm f;
    f.txtName.setEnabled(false);
    f.txtRate.setVisible(false);
    // Hiding the frame is enough to block txtInFrame, though the child's own Visible is never
    // cleared.
    f.fraBox.setVisible(false);
    EXPECT_EQ(errorNumber([&] { f.txtName.SetFocus(); }), 5);     // disabled
    EXPECT_EQ(errorNumber([&] { f.txtRate.SetFocus(); }), 5);     // hidden
    EXPECT_EQ(errorNumber([&] { f.txtInFrame.SetFocus(); }), 5);  // hidden container
    EXPECT_EQ(errorNumber([&] { f.txtInPage.SetFocus(); }), 5);   // page not shown
    EXPECT_EQ(errorNumber([&] { f.lblTitle.SetFocus(); }), 5);    // labels never
    f.fraBox.setVisible(true);
    // The frame is shown again but disabled, so the check below tests the container's Enabled rule
    // apart from its visibility.
    f.fraBox.setEnabled(false);
    EXPECT_EQ(errorNumber([&] { f.txtInFrame.SetFocus(); }), 5);  // disabled container
    f.fraBox.setEnabled(true);
    EXPECT_EQ(errorNumber([&] { f.txtInFrame.SetFocus(); }), 0);
    // txtInPage is on page 1; once that page is shown, the same call that failed above succeeds.
    f.SSTab.setTab(1);
    EXPECT_EQ(errorNumber([&] { f.txtInPage.SetFocus(); }), 0);
    EXPECT_EQ(f.ActiveControl(), &f.txtInPage);
    // The late-bound ActiveControl property returns the same control as the typed accessor,
    // checked through its Name.
    EXPECT_EQ(f.get("ActiveControl").toObject()->get("Name").toString(), "txtInPage");
}

TEST(Focus, ValidateCancelKeepsTheFocus) {
    SampleForm f;
    f.txtName.SetFocus();
    bool refuse = true;
    // refuse is captured by reference, so flipping it later changes what this handler answers.
    f.txtName.Validate = [&](bool& cancel) { cancel = refuse; };
    // The log is emptied here, so the checks below see only events raised after this point.
    f.take();
    // A cancelled Validate makes SetFocus return false and raise neither LostFocus nor GotFocus.
    EXPECT_FALSE(f.txtRate.SetFocus());
    EXPECT_EQ(f.ActiveControl(), &f.txtName);
    EXPECT_EQ(f.take(), Log{});
    // A control that does not cause validation gets the focus without asking.
    f.txtRate.setCausesValidation(false);
    EXPECT_TRUE(f.txtRate.SetFocus());
    // txtName loses focus before txtRate gets it.
    EXPECT_EQ(f.take(), (Log{"txtName.LostFocus", "txtRate.GotFocus"}));
    refuse = false;
}

class TabForm : public Form {
  public:
    TabForm() : Form("frmTab") {
        // txtLast is created last but takes index 0; the check at 88 shows txtFirst then moves to
        // 1.
        txtLast.setTabIndex(0);  // moves to the front; the others follow in creation order
        txtHidden.setVisible(false);
        txtDisabled.setEnabled(false);
        txtNoStop.setTabStop(false);
        fraHidden.setVisible(false);
        // txtInHidden is itself visible, but it sits in a hidden frame, so the tab walk must skip
        // it for its container.
        txtInHidden.setContainer(fraHidden);
        // Every control, label and frame included, logs its name on GotFocus, so the log records
        // the path of the focus. The controls and log are all built before the constructor body
        // runs, so the lambdas can use them.
        for (Control* c : controls()) c->GotFocus = [this, c] { log.push_back(c->Name()); };
    }
    TextBox txtFirst{*this, "txtFirst"};
    Label lblCaption{*this, "lblCaption"};
    TextBox txtDisabled{*this, "txtDisabled"};
    TextBox txtNoStop{*this, "txtNoStop"};
    TextBox txtHidden{*this, "txtHidden"};
    Frame fraHidden{*this, "fraHidden"};
    TextBox txtInHidden{*this, "txtInHidden"};
    TextBox txtSecond{*this, "txtSecond"};
    TextBox txtLast{*this, "txtLast"};
    std::vector<std::string> log;
};

TEST(Focus, TabMovesInTabIndexOrderSkippingWhatCannotTakeFocus) {
    TabForm f;
    EXPECT_EQ(f.txtLast.TabIndex(), 0);
    EXPECT_EQ(f.txtFirst.TabIndex(), 1);
    f.txtLast.SetFocus();
    // The first log entry comes from the SetFocus at 89. Three Tabs then go to txtFirst and
    // txtSecond and wrap to txtLast. They skip the label, the disabled box, the box without
    // TabStop, the hidden box, the hidden frame and the box inside that frame.
    for (int i = 0; i < 3; ++i) input::key(*f.ActiveControl(), vbKeyTab);
    EXPECT_EQ(f.log, (Log{"txtLast", "txtFirst", "txtSecond", "txtLast"}));
    // Shift+Tab walks the same order backwards, from txtLast to txtSecond.
    input::key(*f.ActiveControl(), vbKeyTab, vbShiftMask);
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);
}

TEST(Focus, EnterToTabThroughSendKeysMovesOnAfterTheHandlerReturns) {
    TabForm f;
    HeadlessHost host;
    HostScope scope(host);
    f.Show();
    std::vector<std::string> seen;
    f.txtFirst.KeyPress = [&](int& keyAscii) {
        if (keyAscii == vbKeyReturn) {
            // The queued TAB is not handled while this handler runs; the next line still sees
            // txtFirst active.
            sendKeys("{TAB}");
            // Zeroing keyAscii swallows the Enter, so no text is added (checked at 113).
            keyAscii = 0;
            seen.push_back(f.ActiveControl()->Name());  // still here: the key waits
        }
    };
    f.txtFirst.SetFocus();
    input::key(f.txtFirst, vbKeyReturn);
    EXPECT_EQ(seen, Log{"txtFirst"});
    // After the handler returns, the queued Tab moves on from txtFirst to txtSecond, the next
    // control that can take focus.
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);
    EXPECT_EQ(f.txtFirst.Text(), "");
}

TEST(Keys, KeyPreviewSeesKeysFirstAndZeroSwallows) {
    SampleForm f;
    Log order;
    // With KeyPreview on, the form's KeyDown and KeyPress handlers run before the text box's.
    f.setKeyPreview(true);
    f.KeyDown = [&](int& keyCode, int) {
        order.push_back("form.KeyDown " + std::to_string(keyCode));
        // Zeroing F10 in the form's KeyDown stops the box's KeyDown and both KeyPress handlers.
        // KeyUp still reaches the box, so the log holds only "form.KeyDown 121" and "txt.KeyUp
        // 121".
        if (keyCode == vbKeyF10) keyCode = 0;
    };
    f.KeyPress = [&](int& keyAscii) {
        order.push_back("form.KeyPress " + std::to_string(keyAscii));
        // Zeroing Enter in the form's KeyPress comes after the box's KeyDown has already run. Only
        // the box's KeyPress is skipped, and its KeyUp still follows.
        if (keyAscii == vbKeyReturn) keyAscii = 0;
    };
    f.txtName.KeyDown = [&](int& keyCode, int) {
        order.push_back("txt.KeyDown " + std::to_string(keyCode));
    };
    f.txtName.KeyPress = [&](int& a) { order.push_back("txt.KeyPress " + std::to_string(a)); };
    f.txtName.KeyUp = [&](int& keyCode, int) {
        order.push_back("txt.KeyUp " + std::to_string(keyCode));
    };

    input::key(f.txtName, vbKeyF10);
    EXPECT_EQ(order, (Log{"form.KeyDown 121", "txt.KeyUp 121"}));
    order.clear();
    input::key(f.txtName, vbKeyReturn);
    EXPECT_EQ(order,
              (Log{"form.KeyDown 13", "txt.KeyDown 13", "form.KeyPress 13", "txt.KeyUp 13"}));
    order.clear();
    input::key(f.txtName, vbKeyReturn, vbCtrlMask);  // Ctrl+Enter gives 10
    input::key(f.txtName, 'D', vbCtrlMask);          // Ctrl+D gives 4
    // KeyDown and KeyUp carry the key codes 13 and 68, while KeyPress carries 10 and 4. The form
    // zeroes only 13, so both characters reach the box.
    EXPECT_EQ(order, (Log{"form.KeyDown 13", "txt.KeyDown 13", "form.KeyPress 10",
                          "txt.KeyPress 10", "txt.KeyUp 13", "form.KeyDown 68", "txt.KeyDown 68",
                          "form.KeyPress 4", "txt.KeyPress 4", "txt.KeyUp 68"}));
    // The control characters reached the box's KeyPress, yet the text stays empty.
    EXPECT_EQ(f.txtName.Text(), "");
}

TEST(Keys, TypingGoesThroughTheKeyPressFilter) {
    SampleForm f;
    f.txtRate.KeyPress = [](int& keyAscii) {  // digits, one point, Backspace
        // Any character other than a digit, '.' or Backspace is set to 0, which drops it.
        if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != '.' && keyAscii != vbKeyBack)
            keyAscii = 0;
    };
    f.take();
    input::type(f.txtRate, "1a2.b5");
    // 'a' and 'b' are dropped, leaving "12.5".
    EXPECT_EQ(f.txtRate.Text(), "12.5");
    Log log = f.take();
    // One Change per accepted character, so 4 for "12.5"; the dropped letters raise none.
    EXPECT_EQ(std::count(log.begin(), log.end(), "txtRate.Change"), 4);
    // Backspace passes the filter and deletes the character before the caret.
    input::key(f.txtRate, vbKeyBack);
    EXPECT_EQ(f.txtRate.Text(), "12.");
    f.txtRate.setSelStart(0);
    f.txtRate.setSelLength(2);
    // The selection covers "12", and the typed "9" replaces it, giving "9.".
    input::type(f.txtRate, "9");
    EXPECT_EQ(f.txtRate.Text(), "9.");
    // While Locked, typing leaves the text unchanged.
    f.txtRate.setLocked(true);
    input::type(f.txtRate, "1");
    EXPECT_EQ(f.txtRate.Text(), "9.");
    f.txtRate.setLocked(false);
    f.txtRate.setMaxLength(3);
    f.txtRate.setSelStart(2);  // caret at the end
    // MaxLength 3 with "9." already there leaves room for one character: "1" goes in, while "2"
    // and "3" are dropped.
    input::type(f.txtRate, "123");
    EXPECT_EQ(f.txtRate.Text(), "9.1");
}

TEST(Keys, EnterClicksTheDefaultButtonEscTheCancelButton) {
    SampleForm f;
    f.cmdOk.setDefault(true);
    int keyPresses = 0;
    f.txtName.KeyPress = [&](int&) { ++keyPresses; };
    f.take();
    input::key(f.txtName, vbKeyReturn);
    // input::key first focused txtName, hence its GotFocus. The Enter then clicks the Default
    // button instead of reaching the box's KeyPress.
    EXPECT_EQ(f.take(), (Log{"txtName.GotFocus", "cmdOk.Click"}));
    EXPECT_EQ(keyPresses, 0);
    input::key(f.txtName, vbKeyEscape);  // no Cancel button: the key reaches the box
    EXPECT_EQ(keyPresses, 1);
    f.cmdOk.setEnabled(false);
    input::key(f.txtName, vbKeyReturn);
    // A disabled Default button no longer takes Enter, so the key reaches the box's KeyPress.
    EXPECT_EQ(keyPresses, 2);
}

TEST(Keys, EscIsTheCancelButtonsEvenWithTheFocusOnAButton) {
    SampleForm f;
    f.cmdOk.setCancel(true);
    f.cmdOk.setEnabled(true);
    f.take();
    // The button with the focus is the Cancel button itself, and Esc still clicks it.
    input::key(f.cmdOk, vbKeyEscape);
    EXPECT_EQ(f.take(), (Log{"cmdOk.GotFocus", "cmdOk.Click"}));
}

TEST(Input, ClickFocusesThenClicksAndCheckBoxToggles) {
    SampleForm f;
    f.take();
    // A click focuses the check box first, then raises Click; Value reads 1 after a single click.
    EXPECT_TRUE(input::click(f.chkCash));
    EXPECT_EQ(f.chkCash.Value(), 1);
    EXPECT_EQ(f.take(), (Log{"chkCash.GotFocus", "chkCash.Click"}));
    f.cmdOk.setEnabled(false);
    // A disabled target returns false and raises nothing, not even GotFocus.
    EXPECT_FALSE(input::click(f.cmdOk));
    EXPECT_EQ(f.take(), Log{});
}

TEST(Input, PickAndRowFireTheSelectionEvents) {
    SampleForm f;
    f.cboCustomer.AddItem("Ann");
    f.cboCustomer.AddItem("Bob");
    // ItemData is set on the second entry, "Bob", so pickData(7) below selects it.
    f.cboCustomer.setItemData(1, 7);
    f.lvwItems.ListItems.Add(-1, "", "a");
    f.lvwItems.ListItems.Add(-1, "", "b");
    f.flexMaster.setRows(4);
    f.take();
    EXPECT_TRUE(input::pickData(f.cboCustomer, 7));
    // Text matching ignores case: "ann" finds "Ann".
    EXPECT_TRUE(input::pick(f.cboCustomer, "ann"));
    // With no match, pick returns false and logs nothing, so the log holds only two combo Clicks.
    EXPECT_FALSE(input::pick(f.cboCustomer, "Zed"));
    EXPECT_TRUE(input::row(f.lvwItems, 2));
    EXPECT_TRUE(input::row(f.flexMaster, 3));
    // Moving focus to another control raises the old one's Validate and LostFocus before the new
    // GotFocus. The grid raises RowColChange and then SelChange for its row move.
    EXPECT_EQ(f.take(),
              (Log{"cboCustomer.GotFocus", "cboCustomer.Click", "cboCustomer.Click",
                   "cboCustomer.Validate", "cboCustomer.LostFocus", "lvwItems.GotFocus",
                   "lvwItems.ItemClick 2", "lvwItems.Validate", "lvwItems.LostFocus",
                   "flexMaster.GotFocus", "flexMaster.RowColChange", "flexMaster.SelChange"}));
    EXPECT_EQ(f.lvwItems.SelectedItem()->Text(), "b");
    EXPECT_EQ(f.flexMaster.Row(), 3);
}

TEST(Input, MenuChoiceNeedsEnabledEntries) {
    SampleForm f;
    f.mnuPopup.setVisible(false);  // a popup title hidden from the menu bar
    f.take();
    EXPECT_TRUE(input::menu(f.mnuEdit));
    f.mnuEdit.setEnabled(false);
    // A disabled entry returns false and logs no Click, so the log holds a single mnuEdit.Click.
    EXPECT_FALSE(input::menu(f.mnuEdit));
    EXPECT_EQ(f.take(), Log{"mnuEdit.Click"});
}

}  // namespace
}  // namespace siq::forms
