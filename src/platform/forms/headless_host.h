#pragma once
// The host without a screen: the scenario runner and the tests play the person.
// - Message boxes: a box asking a question (Yes/No, Yes/No/Cancel, OK/Cancel, ...) is
//   answered with the first queued answer whose text fragment the box's text contains;
//   with none it raises HostAbort. An OK-only box is acknowledged with OK (using a matching
//   queued answer if there is one). Every box is recorded.
// - RunModal: calls the pump for the next action until the form is no longer shown; a pump
//   returning false (no more actions) while the form is shown raises HostAbort.
// - SendKeys: keys wait until the current action returns, then act (focus moves for Tab).
// - PopupMenu, StartProgram and ShowReportPreview are recorded.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/ui_host.h"

namespace siq::forms {

// Ends a headless run. Deliberately not a std::exception: the screens' error traps catch
// std::exception and must not swallow it.
struct HostAbort {
    std::string message;
};

struct MsgBoxRecord {
    std::string text;
    std::string title;
    int buttons = 0;
    int icon = 0;
    int defaultButton = 0;
    int answer = 0;
};

struct PopupRecord {
    std::string form;
    std::string menu;
};

class HeadlessHost : public UiHost {
  public:
    // Runs the next action; returns false when there are no more.
    using Pump = std::function<bool()>;

    void setPump(Pump pump) { pump_ = std::move(pump); }
    // button: vbOK, vbCancel, vbYes, vbNo, ...
    void queueAnswer(std::string fragment, int button);
    size_t pendingAnswers() const { return answers_.size(); }

    const std::vector<MsgBoxRecord>& boxes() const { return boxes_; }
    void clearBoxes() { boxes_.clear(); }
    const std::vector<PopupRecord>& popups() const { return popups_; }
    const std::vector<std::string>& startedPrograms() const { return started_; }
    const std::vector<ReportPreview>& previews() const { return previews_; }

    int MsgBox(std::string_view text, int buttons, int icon, int defaultButton,
               std::string_view title) override;
    void RunModal(Form& form) override;
    void SendKeys(std::string_view keys) override;
    void PopupMenu(Form& form, Menu& menu) override;
    double StartProgram(std::string_view commandLine, int windowStyle) override;
    void ShowReportPreview(const ReportPreview& preview) override { previews_.push_back(preview); }
    void SetPointer(int pointer) override { pointer_ = pointer; }
    int Pointer() const override { return pointer_; }

    // Plays the keys queued by SendKeys (called when an action returns).
    void flushKeys();

  private:
    struct Answer {
        std::string fragment;
        int button;
    };
    std::deque<Answer> answers_;
    std::vector<MsgBoxRecord> boxes_;
    std::vector<PopupRecord> popups_;
    std::vector<std::string> started_;
    std::vector<ReportPreview> previews_;
    std::string pendingKeys_;
    bool flushing_ = false;
    Pump pump_;
    int pointer_ = 0;
};

// Name of a message box button ("OK", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore")
// and back (any letter case; 0 when unknown).
std::string buttonName(int button);
int buttonFromName(std::string_view name);

}  // namespace siq::forms
