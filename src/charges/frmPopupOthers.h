#pragma once
// frmPopupOthers: enters a new other charge of the editor's document or changes one, writing
// straight into the editor's lvwOthers and its charge total. It stays open after each line and
// steps through the editor's charge lines with first, previous, next and last.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/forms/forms.h"
#include "suite/common_db.h"
#include "suite/common_gen.h"

namespace siq::editor {
class LineEntryHost;
}

namespace siq::charges {

class frmPopupOthers : public forms::Form {
  public:
    frmPopupOthers();

    // Makes the screen creatable by name ("frmPopupOthers") on every thread.
    static void registerForm();

    forms::Label lblAccount{*this, "lblAccount"};
    forms::ComboBox cboAccount{*this, "cboAccount"};
    forms::Label lblDesc{*this, "lblDesc"};
    forms::TextBox txtDesc{*this, "txtDesc"};
    forms::Label lblAmount{*this, "lblAmount"};
    forms::TextBox txtAmount{*this, "txtAmount"};
    forms::CommandButton cmdFirst{*this, "cmdFirst"};
    forms::CommandButton Cmdprev{*this, "Cmdprev"};
    forms::CommandButton cmdNext{*this, "cmdNext"};
    forms::CommandButton cmdLast{*this, "cmdLast"};
    forms::CommandButton cmdOk{*this, "cmdOk"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // Replaces the editor's selected charge line with the screen's values.
    void EditCurrentRow();

  private:
    void layoutControls();
    void hookEvents();
    void Form_Load();
    void Form_Activate();
    void cmdOk_Click();
    // Which buttons a navigation step leaves enabled.
    struct Buttons {
        bool firstAndPrevious;
        bool nextAndLast;
    };
    // From the selected line's index and the line count: the line to load and the buttons.
    using Step = std::function<std::pair<int, Buttons>(int selected, int count)>;
    void Navigate(const char* routine, const Step& step);
    void LoadLine(int index);
    void SetNavigation(Buttons buttons);
    bool ValidateCharge();
    void NextChargeNumber();
    bool fnAccountNotInList(long accountId);
    void AddChargeLine();
    void UpdateOtherTotal();
    void ClearFields();
    editor::LineEntryHost& theEditor();

    std::optional<suite::CommonGen> objGen_;
    std::optional<suite::CommonDb> objDB_;
    int16_t nextLineNumber_ = 1;
};

}  // namespace siq::charges
