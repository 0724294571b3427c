#pragma once
// frmCancel: takes the reason for cancelling a document and cancels it in one transaction.
// The register sets the document id and shows it modally.
#include <cstdint>
#include <optional>

#include "editor/save_rechecks.h"
#include "platform/forms/forms.h"
#include "suite/common_db.h"

namespace siq::reg {

class frmCancel : public forms::Form {
  public:
    frmCancel();

    forms::TextBox txtcanreason{*this, "txtcanreason"};
    forms::CommandButton cmdOk{*this, "cmdOk"};

    int64_t invoiceId = 0;  // the document to cancel; set before Show
    // The document as it was when the person chose to delete it; set before Show.
    editor::OpenedVersion openedVersion;

  private:
    void Form_Load();
    void cmdOk_Click();
    void txtcanreason_KeyPress(int& keyAscii);
    void Form_QueryUnload(int& cancel, int unloadMode);
    // True when the dialog is done (cancelled, or refused for a despatched document). A document
    // another till changed meanwhile is refused with OK disabled, so that the window button
    // closes the dialog.
    bool CancelDocument();

    std::optional<suite::CommonDb> objDB_;
};

}  // namespace siq::reg
