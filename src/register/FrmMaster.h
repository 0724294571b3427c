#pragma once
// FrmMaster: the quotation register, the first screen Show opens.
#include "platform/forms/forms.h"

namespace siq::reg {

class FrmMaster : public forms::Form {
  public:
    FrmMaster();

    // Makes the register creatable by name ("FrmMaster") on every thread.
    static void registerForm();

    forms::FlexGrid flexMaster{*this, "flexMaster"};
    forms::ComboBox cboColNames{*this, "cboColNames"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::ComboBox cboSearch{*this, "cboSearch"};
    forms::TextBox txtsearch{*this, "txtsearch"};
    forms::CommandButton cmdnew{*this, "cmdnew"};
    forms::CommandButton CmdEdit{*this, "CmdEdit"};
    forms::CommandButton CmdDelete{*this, "CmdDelete"};
    forms::CommandButton Cmdprev{*this, "Cmdprev"};
    forms::CommandButton CmdClose{*this, "CmdClose"};
    forms::CommandButton cmdUpdate{*this, "cmdUpdate"};
    forms::Menu mnuPopup{*this, "mnuPopup"};
    forms::Menu mnurefresh{*this, "mnurefresh", &mnuPopup};

  private:
    void CmdClose_Click();
};

}  // namespace siq::reg
