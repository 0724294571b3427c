#pragma once
// frmGodownQTy: the quantity (and free quantity) the line takes from the selected row of the
// item screen's lvwGodown.
#include "platform/forms/forms.h"

namespace siq::items {

class frmPopupItem;

class frmGodownQTy : public forms::Form {
  public:
    frmGodownQTy();

    forms::Label lblPackingType{*this, "lblPackingType"};
    forms::Label lblBaseUnit{*this, "lblBaseUnit"};
    forms::TextBox txtqty{*this, "txtqty"};
    forms::Frame fraFree{*this, "fraFree"};
    forms::TextBox txtFreeQuantity{*this, "txtFreeQuantity"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};
    // Which stock place the quantity comes from: godown and location of the selected row.
    forms::Label lblLocation{*this, "lblLocation"};

    // The base quantity of txtqty in the item screen's packing and unit ("#0.00000").
    double ProcQtyConversion();

  private:
    void Form_Load();
    void Form_Activate();
    void txtqty_KeyPress(int& keyAscii);
    void cmdOk_Click();

    bool activated_ = false;
};

// Shows the godown quantity form for the item screen's selected lvwGodown row.
void showGodownQuantity(frmPopupItem& item);

}  // namespace siq::items
