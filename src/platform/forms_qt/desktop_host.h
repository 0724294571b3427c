#pragma once
// The UiHost of the desktop: message boxes, modal windows with their own event loop, the
// hourglass, SendKeys as real key events, context menus, and programs started detached.
// Scripted (the scenario runner plays the person): answers come from the headless host's
// queue and are clicked on the real box, modal windows ask the runner for the next line
// instead of waiting, context menus and started programs are recorded there.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/forms/ui_host.h"

namespace siq::forms {
class HeadlessHost;
}

namespace siq::forms_qt {

class Binding;

class DesktopHost : public forms::UiHost {
  public:
    explicit DesktopHost(Binding& binding);
    ~DesktopHost() override;

    void setScript(forms::HeadlessHost* script, std::function<bool()> pump);

    int MsgBox(std::string_view text, int buttons, int icon, int defaultButton,
               std::string_view title) override;
    void RunModal(forms::Form& form) override;
    void SendKeys(std::string_view keys) override;
    void PopupMenu(forms::Form& form, forms::Menu& menu) override;
    double StartProgram(std::string_view commandLine, int windowStyle) override;
    // Report previews and text files in the desktop's own viewer windows (scripted: recorded
    // by the script as well, and shown without taking the focus from the screens).
    void ShowReportPreview(const forms::ReportPreview& preview) override;
    void ShowTextFile(const forms::TextFile& file) override;
    // Only a form about to be shown modally and only when not scripted: a scripted run
    // sees its windows as before.
    bool PaintsWhileLoading(const forms::Form& form) const override;
    void PaintWhileLoading(forms::Form& form) override;
    void SetPointer(int pointer) override;
    // The viewer windows still open.
    std::vector<QWidget*> viewers() const;
    int Pointer() const override { return pointer_; }

  private:
    Binding& binding_;
    forms::HeadlessHost* script_ = nullptr;
    std::function<bool()> pump_;
    int pointer_ = 0;
    bool overridden_ = false;
    std::vector<QPointer<QWidget>> viewers_;

    void showViewer(QWidget* window);
};

}  // namespace siq::forms_qt
