#pragma once
// FrmFetch: the searchable item list that item entry opens from its fetch button. It lists the
// shop's active items with their packings, narrowed by one field, sorted and searched as the
// register's list, and hands the chosen item and packing back to item entry as a barcode.
//
// Split by concern: FrmFetch.cpp (controls, load, activation, filtering), FrmFetch_sort.cpp
// (sorting and searching), FrmFetch_choose.cpp (choosing and closing).
#include <optional>
#include <string>

#include "platform/forms/forms.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::lookup {

class FrmFetch : public forms::Form {
  public:
    FrmFetch();

    // Makes the lookup creatable by name ("FrmFetch") on every thread.
    static void registerForm();

    forms::FlexGrid flexMaster{*this, "flexMaster"};
    forms::ComboBox cboFetch{*this, "cboFetch"};
    forms::TextBox txtFetch{*this, "txtFetch"};
    forms::ComboBox cboColNames{*this, "cboColNames"};
    forms::OptionButton optAscend{*this, "optAscend"};
    forms::OptionButton optDescend{*this, "optDescend"};
    forms::ComboBox cboSearch{*this, "cboSearch"};
    forms::TextBox txtsearch{*this, "txtsearch"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton CmdClose{*this, "CmdClose"};

  private:
    void layoutControls();
    void fillChoiceLists();
    void hookEvents();

    void Form_Load();
    void Form_Activate();
    void txtFetch_KeyPress(int& keyAscii);
    void FilterItems();

    void optAscend_Click();
    void optDescend_Click();
    void cboColNames_Click();
    void txtsearch_KeyUp(int keyCode);
    void txtsearch_KeyPress(int& keyAscii);

    void cmdOk_Click();
    void flexMaster_KeyDown(int keyCode);
    void flexMaster_DblClick();
    void ChooseItem();
    void CmdClose_Click();

    std::optional<suite::CommonGen> objGen_;
    std::optional<suite::CommonDb> objDB_;
    std::string itemStatement_;
};

}  // namespace siq::lookup
