#pragma once
// A small register and a child screen standing in for the real ones, so scenario lines can
// reach every kind of control. Each handler leaves a trace in lblStatus.
#include "platform/forms/forms.h"

namespace siq::script::testing {

class TestRegister : public forms::Form {
  public:
    TestRegister();

    forms::TextBox txtName{*this, "txtName"};
    forms::ComboBox cboShop{*this, "cboShop"};
    forms::ListView lvwLines{*this, "lvwLines"};
    forms::FlexGrid flxGrid{*this, "flxGrid"};
    forms::CheckBox chkKeep{*this, "chkKeep"};
    forms::CommandButton cmdAsk{*this, "cmdAsk"};
    forms::CommandButton cmdInfo{*this, "cmdInfo"};
    forms::CommandButton cmdOpen{*this, "cmdOpen"};
    forms::CommandButton cmdWrite{*this, "cmdWrite"};
    forms::CommandButton CmdClose{*this, "CmdClose"};
    forms::Label lblStatus{*this, "lblStatus"};
    forms::Label lblKey{*this, "lblKey"};
    forms::Label lblChanges{*this, "lblChanges"};
    forms::Label lblContext{*this, "lblContext"};
    forms::Menu mnuPopup{*this, "mnuPopup"};
    forms::Menu mnuRefresh{*this, "mnuRefresh", &mnuPopup};

  private:
    void fill();
    int changes_ = 0;
};

class TestChild : public forms::Form {
  public:
    TestChild();
    forms::TextBox txtQty{*this, "txtQty"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
};

// Registers both under "FrmMaster" and "frmChild" (after the component's own screens).
void installTestForms();
// Puts the component's own register back.
void restoreRegister();

}  // namespace siq::script::testing
