/*
 * Serves the forms UiHost with toolkit windows: message boxes, modal runs, popup menus, started
 * programs, viewer windows and the busy pointer. setScript attaches a HeadlessHost and marks the
 * Binding scripted. While a script is set, popup menus and program starts go to the script
 * instead. Message boxes still open, and the script's answer is clicked as real input. Modal runs
 * ask pump for each next action instead of entering an event loop. Viewer windows are held by
 * QPointer, so ones deleted elsewhere drop out of the list.
 */
#include "platform/forms_qt/desktop_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/form.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/headless_host.h"
#include "platform/forms_qt/binding.h"
#include "platform/forms_qt/form_window.h"
#include "platform/forms_qt/viewer_windows.h"

namespace siq::forms_qt {

namespace {

// kButtons is searched both ways: standardOf maps a result to a button, and resultOf maps a button
// back.
struct ButtonPair {
    int result;
    QMessageBox::StandardButton button;
};
constexpr ButtonPair kButtons[] = {
    {forms::vbOK, QMessageBox::Ok},         {forms::vbCancel, QMessageBox::Cancel},
    {forms::vbAbort, QMessageBox::Abort},   {forms::vbRetry, QMessageBox::Retry},
    {forms::vbIgnore, QMessageBox::Ignore}, {forms::vbYes, QMessageBox::Yes},
    {forms::vbNo, QMessageBox::No},
};

// Results come in button order. Any other style value gives OK alone.
std::vector<int> resultsOf(int buttons) {
    switch (buttons) {
        case forms::vbOKCancel:
            return {forms::vbOK, forms::vbCancel};
        case forms::vbAbortRetryIgnore:
            return {forms::vbAbort, forms::vbRetry, forms::vbIgnore};
        case forms::vbYesNoCancel:
            return {forms::vbYes, forms::vbNo, forms::vbCancel};
        case forms::vbYesNo:
            return {forms::vbYes, forms::vbNo};
        case forms::vbRetryCancel:
            return {forms::vbRetry, forms::vbCancel};
        default:
            return {forms::vbOK};
    }
}

// A result not in the table gives NoButton.
QMessageBox::StandardButton standardOf(int result) {
    for (const auto& b : kButtons)
        if (b.result == result) return b.button;
    return QMessageBox::NoButton;
}

// An unknown button gives 0, which MsgBox treats as no answer.
int resultOf(QMessageBox::StandardButton button) {
    for (const auto& b : kButtons)
        if (b.button == button) return b.result;
    return 0;
}

// An unknown icon value gives NoIcon.
QMessageBox::Icon iconOf(int icon) {
    switch (icon) {
        case forms::vbCritical:
            return QMessageBox::Critical;
        case forms::vbQuestion:
            return QMessageBox::Question;
        case forms::vbExclamation:
            return QMessageBox::Warning;
        case forms::vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Esc closes a box only when it has a Cancel button, or only OK, as the original's did.
class EscapeFilter : public QObject {
  public:
    using QObject::QObject;
    // Returning true swallows every Escape press, so Esc does nothing on that box. It is installed
    // only on boxes with several buttons and no Cancel.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

// A real press and release at the centre run the button's own click handling, so the box records
// it as clickedButton.
void clickButton(QAbstractButton* button) {
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &release);
}

}  // namespace

DesktopHost::DesktopHost(Binding& binding) : binding_(binding) {}

// data() is null for viewers already deleted elsewhere, and deleting nullptr does nothing.
DesktopHost::~DesktopHost() {
    for (auto& window : viewers_) delete window.data();
}

void DesktopHost::setScript(forms::HeadlessHost* script, std::function<bool()> pump) {
    script_ = script;
    pump_ = std::move(pump);
    // The Binding is scripted exactly while a script is set.
    binding_.setScripted(script != nullptr);
}

// The script is asked first and may stop the run there. scripted is 0 without a script. The box is
// built and shown either way.
int DesktopHost::MsgBox(std::string_view text, int buttons, int icon, int defaultButton,
                        std::string_view title) {
    // Scripted: the queued answer (or the run stops here, as headless).
    const int scripted = script_ ? script_->MsgBox(text, buttons, icon, defaultButton, title) : 0;
    binding_.sync();
    const std::vector<int> results = resultsOf(buttons);
    // Owned by the window the person sees, never by a hidden one (it would hide the box).
    QWidget* owner = nullptr;
    // The owner is the active form's window. If that window is hidden, the application's active
    // window is used, which may be null.
    if (forms::Form* active = forms::activeForm()) owner = binding_.windowFor(*active, false);
    if (owner && !owner->isVisible()) owner = QApplication::activeWindow();
    QString shown = QString::fromStdString(std::string(text));
    // Line ends are normalised so CRLF text shows single breaks.
    shown.replace("\r\n", "\n");
    QMessageBox box(iconOf(icon), QString::fromStdString(std::string(title)), shown,
                    QMessageBox::NoButton, owner);
    std::vector<QPushButton*> added;
    for (int r : results) added.push_back(box.addButton(standardOf(r)));
    // The index is clamped to the last added button. For example, vbDefaultButton3 on a YesNo box
    // gives index 2, which is clamped to 1, making No the default.
    const int defaultIndex = defaultButton == forms::vbDefaultButton3   ? 2
                             : defaultButton == forms::vbDefaultButton2 ? 1
                                                                        : 0;
    box.setDefaultButton(added[std::min<size_t>(defaultIndex, added.size() - 1)]);
    const bool hasCancel =
        std::find(results.begin(), results.end(), forms::vbCancel) != results.end();
    // A box with Cancel escapes to Cancel, and a single-button box escapes to that button. Any
    // other box ignores Esc.
    if (hasCancel)
        box.setEscapeButton(box.button(QMessageBox::Cancel));
    else if (results.size() == 1)
        box.setEscapeButton(added[0]);
    else
        box.installEventFilter(new EscapeFilter(&box));
    // The zero timer fires inside box.exec's loop, once the box is up, so the scripted answer is
    // clicked like a person's.
    if (scripted) {
        QAbstractButton* answer = box.button(standardOf(scripted));
        QTimer::singleShot(0, &box, [answer] { clickButton(answer); });
    }
    box.exec();
    auto* clicked = box.clickedButton();
    // When no button was clicked, the result is Cancel if the box has one, else its first result.
    int result = clicked ? resultOf(box.standardButton(clicked)) : 0;
    if (result == 0) result = hasCancel ? forms::vbCancel : results.front();
    return result;
}

void DesktopHost::RunModal(forms::Form& form) {
    // keep holds the form for the whole modal run.
    auto keep = form.keepAlive();
    // Modal before it is first mapped: a window hidden and shown again at once may stay
    // unmapped under a window manager while it holds the input.
    FormWindow* window = binding_.windowFor(form, true);
    if (!window) throw forms::HostAbort{"no window for " + form.Name()};
    // Modality is changed only on a window not already application-modal, hiding it first if it is
    // visible.
    if (window->windowModality() != Qt::ApplicationModal) {
        if (window->isVisible()) window->hide();
        window->setWindowModality(Qt::ApplicationModal);
    }
    binding_.sync();
    window->bringToFront();
    // Scripted: each round plays queued keys and syncs, and the run ends once the form is no
    // longer shown. Otherwise pump supplies the next action. A missing pump, or one returning
    // false, aborts with HostAbort.
    if (script_) {
        while (form.shown()) {
            binding_.flushKeys(true);
            binding_.sync();
            if (!form.shown()) break;
            if (!pump_ || !pump_())
                throw forms::HostAbort{"no more actions while " + form.Name() +
                                       " is shown modally"};
        }
    } else {
        // The nested loop is registered with the Binding. The zero timer plays queued keys once
        // the loop is running. The loop is entered only if the form is still shown, and it is
        // unregistered afterwards.
        QEventLoop loop;
        binding_.addModalLoop(form, loop);
        QTimer::singleShot(0, &binding_, [this] { binding_.flushKeys(true); });
        binding_.reportMoment(form, "taking input");
        if (form.shown()) loop.exec();
        binding_.removeModalLoop(loop);
    }
    // The window, if it still exists, goes back to non-modal so later shows of the form are not
    // modal.
    if (FormWindow* still = binding_.windowFor(form, false)) still->setWindowModality(Qt::NonModal);
}

void DesktopHost::SendKeys(std::string_view keys) {
    binding_.sendKeys(keys);
}

void DesktopHost::PopupMenu(forms::Form& form, forms::Menu& menu) {
    if (script_) {
        script_->PopupMenu(form, menu);
        return;
    }
    if (FormWindow* window = binding_.windowFor(form, false)) window->popup(menu);
}

double DesktopHost::StartProgram(std::string_view commandLine, int windowStyle) {
    if (script_) return script_->StartProgram(commandLine, windowStyle);
    // The command line is split as a shell would split it, and the first word is the program. An
    // empty line or a failed start raises FileNotFound. The pid comes back as a double.
    QStringList words = QProcess::splitCommand(QString::fromStdString(std::string(commandLine)));
    if (words.isEmpty()) throw AutomationError(err::FileNotFound, "Shell", "File not found");
    const QString program = words.takeFirst();
    qint64 pid = 0;
    if (!QProcess::startDetached(program, words, QString(), &pid))
        throw AutomationError(err::FileNotFound, "Shell", "File not found");
    return static_cast<double>(pid);
}

void DesktopHost::ShowReportPreview(const forms::ReportPreview& preview) {
    // A scripted run records the preview and still opens its window.
    if (script_) script_->ShowReportPreview(preview);
    showViewer(openReportPreview(preview));
}

void DesktopHost::ShowTextFile(const forms::TextFile& file) {
    // A scripted run records the text file and still opens the viewer window. Unscripted with a
    // named viewer, that program is started maximised and no window opens.
    if (script_) {
        script_->ShowTextFile(file);  // recorded as the program it would start
    } else if (file.viewerNamed) {
        StartProgram(file.viewerCommandLine, forms::vbMaximizedFocus);
        return;
    }
    showViewer(openTextFile(file));
}

void DesktopHost::showViewer(QWidget* window) {
    // Entries whose window is gone are pruned before the new one is added.
    std::erase_if(viewers_, [](const QPointer<QWidget>& w) { return w.isNull(); });
    viewers_.push_back(window);
    if (script_) {
        // Scripted viewers show without taking activation, so the focus stays with the forms being
        // played.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        return;
    }
    // Over a screen shown modally the viewer waits for its own Close: otherwise that screen
    // would block it, and the person could neither read nor close it.
    if (QApplication::activeModalWidget()) window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
}

std::vector<QWidget*> DesktopHost::viewers() const {
    std::vector<QWidget*> open;
    for (const auto& w : viewers_)
        if (w && w->isVisible()) open.push_back(w.data());
    return open;
}

// True only when unscripted, and the form is loading, modal on show and not yet shown.
bool DesktopHost::PaintsWhileLoading(const forms::Form& form) const {
    return !script_ && form.loading() && form.modalOnShow() && !form.shown();
}

void DesktopHost::PaintWhileLoading(forms::Form& form) {
    if (PaintsWhileLoading(form)) binding_.paintWhileLoading(form);
}

void DesktopHost::SetPointer(int pointer) {
    pointer_ = pointer;
    const bool busy = pointer == forms::vbHourglass;
    // overridden_ keeps at most one override cursor pushed, so repeated hourglass calls need one
    // restore. Any other pointer value restores it.
    if (busy && !overridden_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        overridden_ = true;
    } else if (!busy && overridden_) {
        QApplication::restoreOverrideCursor();
        overridden_ = false;
    }
}

}  // namespace siq::forms_qt
