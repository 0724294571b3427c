#pragma once
// FrmMaster: the quotation register, the first screen Show opens. It lists the shop's
// quotations, sorts and searches them, and starts new, edit, delete, print and refresh on the
// selected row. The editor calls UpdateRegisterRow and MarkRegisterRow after a save.
#include <optional>
#include <string>
#include <string_view>

#include "common/register_link.h"
#include "platform/forms/forms.h"
#include "register/register_print.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::editor {
class LoadedVersion;
class OpenedDocument;
}  // namespace siq::editor

namespace siq::reg {

class FrmMaster : public forms::Form, public RegisterRowsLink {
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
    forms::Menu mnuPrintBill{*this, "mnuPrintBill", &mnuPopup};
    forms::Menu mnuReprintBill{*this, "mnuReprintBill", &mnuPopup};

    // The cells of flexMaster's current row, for the editor, item entry and printing.
    RegisterSelection selectedRow() const override;
    // After a save: the document's row read again through the list statement narrowed by
    // the condition (e.g. "ihInvoiceId=12"); see register_rows.h.
    void UpdateRegisterRow(std::string_view condition, std::string_view documentId) override;
    // After a cancellation: the document's row shown cancelled and painted red.
    void MarkRegisterRow(std::string_view documentId) override;

    // The list statement built at load ("" for an invoice type other than "Q").
    const std::string& listStatement() const { return listStatement_; }
    // The user's rights text ("" when the user has no rights row).
    const std::string& FunctionRights() const { return functionRights_; }

    // Recomputes edit, delete and print for the selected row.
    void SetButtonStates();
    // One row selected: the selection shows the cell's own colour; several: cyan.
    void ApplySelectionColour();

  private:
    void layoutControls();
    void hookEvents();

    void Form_Load();
    void Form_Activate();
    void Form_KeyPress(int& keyAscii);
    void LoadContextValues();
    void ApplyRights();
    void cmdnew_Click();
    // Edit (register_edit.cpp)
    void CmdEdit_Click();
    void FillEditorHeader(editor::OpenedDocument& ed, const std::string& id,
                          editor::LoadedVersion& version);
    void PopulateItemDetails(editor::OpenedDocument& ed, const std::string& id,
                             editor::LoadedVersion& version);
    void PopulateOtherDetails(editor::OpenedDocument& ed, const std::string& id);
    void PopulateLocations(editor::OpenedDocument& ed, const std::string& id);
    void PopulateExpiries(editor::OpenedDocument& ed, const std::string& id);
    // Delete (register_delete.cpp)
    void CmdDelete_Click();
    bool MayCancel(const std::string& id);
    void RepaintCancelledRows();
    void Cmdprev_Click();
    void CmdClose_Click();
    void mnurefresh_Click();
    void mnuPrintBill_Click();    // register_print_bill.cpp
    void mnuReprintBill_Click();  // register_print_bill.cpp
    void cboColNames_Click();
    void optAscend_Click();
    void optDescend_Click();
    void txtsearch_KeyUp(int keyCode);
    void txtsearch_KeyPress(int& keyAscii);
    void flexMaster_KeyDown(int keyCode, int shift);
    void flexMaster_KeyUp(int keyCode);
    void flexMaster_DblClick();
    void flexMaster_MouseUp(int button);
    void flexMaster_MouseMove();

    std::optional<suite::CommonGen> objGen_;
    std::optional<suite::CommonDb> objDB_;
    std::string listStatement_;
    std::string functionRights_;
    Date fromDate_;
    ReportSession report_;    // kept while its preview is up
    bool enterDown_ = false;  // Enter opens the editor once per key press
};

}  // namespace siq::reg
