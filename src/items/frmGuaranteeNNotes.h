#pragma once
// frmGuaranteeNNotes: the small text dialog for a line's guarantee or its note.
#include "platform/forms/forms.h"

namespace siq::items {

class frmPopupItem;

class frmGuaranteeNNotes : public forms::Form {
  public:
    frmGuaranteeNNotes();

    forms::Label lblGuaranteeNNotes{*this, "lblGuaranteeNNotes"};
    forms::TextBox txtGuaranteeNNotes{*this, "txtGuaranteeNNotes"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // True: the text is the guarantee; false: the note.
    bool blnGuarantee = false;

  private:
    void Form_Activate();
    void cmdOk_Click();
};

// Loads the dialog for the item screen's guarantee (true) or note (false) and shows it modally.
void showGuaranteeNotes(frmPopupItem& item, bool guarantee);

}  // namespace siq::items
