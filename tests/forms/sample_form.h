/*
 * Builds a test form whose constructor sends the generic events of the controls it registers, plus
 * grid, list view and form events, into one string log that a test drains with take(). Entries
 * read "<control name>.<event>", so both txtQty array members log under the same name and differ
 * only by the index set on them.
 */
#pragma once
// A small screen with one control of each kind; every event it sees goes to `log`.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace siq::forms::testing {

class SampleForm : public Form {
  public:
    SampleForm() : Form("frmSample") {
        // Members are constructed before this body runs, so the controls declared below already
        // exist when the loop hooks them.
        for (Control* c : controls()) hook(*c);
        // These are set after hook() and only add grid-specific events; the generic ones stay from
        // the loop.
        flexMaster.RowColChange = [this] { log.push_back("flexMaster.RowColChange"); };
        flexMaster.SelChange = [this] { log.push_back("flexMaster.SelChange"); };
        lvwItems.ItemClick = [this](ListItem& item) {
            // Logs the item's index, for example "lvwItems.ItemClick 2" for the second item.
            log.push_back("lvwItems.ItemClick " + std::to_string(item.Index()));
        };
        Load = [this] { log.push_back("Form_Load"); };
        Activate = [this] { log.push_back("Form_Activate"); };
        // The int argument is left as it came, so the handler only records the event.
        Unload = [this](int&) { log.push_back("Form_Unload"); };
        txtInPage.setContainer(SSTab, 1);
        txtInFrame.setContainer(fraBox);
        optInFrame.setContainer(fraBox);
        cboCustomer.setStyle(vbComboDropdownList);
        txtQty0.setIndex(0);
        txtQty1.setIndex(1);
    }

    std::vector<std::string> take() {
        auto out = std::move(log);
        // A moved-from vector is valid but in an unspecified state, so clearing it is what
        // guarantees the next events start an empty log.
        log.clear();
        return out;
    }

    TextBox txtName{*this, "txtName"};
    TextBox txtRate{*this, "txtRate"};
    Label lblTitle{*this, "lblTitle"};
    CheckBox chkCash{*this, "chkCash"};
    OptionButton optAscend{*this, "optAscend"};
    OptionButton optDescend{*this, "optDescend"};
    ComboBox cboCustomer{*this, "cboCustomer"};
    ComboBox cboFree{*this, "cboFree"};
    ListBox lstNames{*this, "lstNames"};
    ListView lvwItems{*this, "lvwItems"};
    FlexGrid flexMaster{*this, "flexMaster"};
    DatePicker dtpDue{*this, "dtpDue"};
    TabControl SSTab{*this, "SSTab", 2};
    TextBox txtInPage{*this, "txtInPage"};
    Frame fraBox{*this, "fraBox"};
    TextBox txtInFrame{*this, "txtInFrame"};
    OptionButton optInFrame{*this, "optInFrame"};
    CommandButton cmdOk{*this, "cmdOk"};
    Menu mnuPopup{*this, "mnuPopup"};
    Menu mnuEdit{*this, "mnuEdit", &mnuPopup};
    TextBox txtQty0{*this, "txtQty"};  // a control array
    TextBox txtQty1{*this, "txtQty"};

    // Public so a test can read it directly; take() both returns and empties it.
    std::vector<std::string> log;

  private:
    // The name is copied into each lambda, so a log entry keeps the name the control had when it
    // was hooked.
    void hook(Control& c) {
        const std::string n = c.Name();
        c.Click = [this, n] { log.push_back(n + ".Click"); };
        c.Change = [this, n] { log.push_back(n + ".Change"); };
        c.GotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
        c.LostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
        // The bool argument is left untouched; only the call is recorded.
        c.Validate = [this, n](bool&) { log.push_back(n + ".Validate"); };
    }
};

}  // namespace siq::forms::testing
