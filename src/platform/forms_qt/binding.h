#pragma once
// The desktop binding: a window for every shown form, a widget for every control, kept in step
// with the forms (sync: after every action of the person, and when a control tells of a change;
// only the views of changed controls are touched, so an idle desktop does no work), and the
// person's input turned into the controls' events through the input simulation, so the events
// come in the original's order whatever the toolkit does.
#include <QElapsedTimer>
#include <QObject>

class QEventLoop;
class QKeyEvent;
class QMouseEvent;
#include <QPointer>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace siq::forms {
class Control;
class Form;
}  // namespace siq::forms

namespace siq::forms_qt {

class ControlView;
class FormWindow;

class Binding : public QObject {
  public:
    Binding();
    ~Binding() override;

    // The binding of this (the GUI) thread, nullptr when none.
    static Binding* current();

    // Windows follow the loaded forms: made for a form that is shown, shown, hidden, closed
    // when the form is unloaded; every widget shows its control's properties.
    void sync();
    // A sync once the current event is handled (many requests, one sync).
    void requestSync();
    // A control told of a change: its view is synced next time.
    void changed(const forms::Control& control);
    // The event loop ends once no form is shown after an action (the application's run).
    void quitWhenNoneShown(bool on) { quitWhenNoneShown_ = on; }
    FormWindow* windowFor(forms::Form& form, bool create);
    ControlView* viewOf(const forms::Control& control) const;

    // Runs something the person did. Exceptions are kept for the scripted driver
    // (takeFailure), never thrown through the toolkit; keys sent meanwhile are played after.
    void person(const std::function<void()>& action);
    bool inPerson() const { return depth_ > 0; }
    std::exception_ptr takeFailure();

    // SendKeys: real key events to the focused control once the person's action returns.
    void sendKeys(std::string_view keys);
    // evenInAction: a modal loop plays them while the action that showed it is still running.
    void flushKeys(bool evenInAction = false);

    // Scripted: keys are played by the driver, windows are not activated by the toolkit.
    void setScripted(bool scripted) { scripted_ = scripted; }
    bool scripted() const { return scripted_; }
    bool syncing() const { return syncing_ > 0; }
    // A context menu asked for by the keyboard opens at the focused control, not the mouse.
    bool menuAtFocus() const { return menuAtFocus_ > 0; }

    // The widgets whose input is the view's control's (again when a view makes a new one).
    void registerInputs(ControlView& view);
    void forgetInputs(const std::vector<QObject*>& widgets);

    // A key reached the program (timed on SIQ_DESKTOP_TIMING until the windows show its effect).
    void keyArrived(const std::string& name);
    // On SIQ_DESKTOP_TIMING: "siq-gui: <form> <what> at <ms since the epoch>" on stderr, for a
    // bench that started the program to compare with its own clock.
    void reportMoment(const forms::Form& form, const char* what) const;

    // A form still in its Load, to be shown modally after: its window shown modal and
    // painted as the form stands, no input taken; it stays up until Load has returned.
    void paintWhileLoading(forms::Form& form);

    // Whether any form is shown (the application ends when none is).
    bool anyShown() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        std::weak_ptr<forms::Form> form;
        std::unique_ptr<FormWindow> window;
    };
    void prune();
    bool routeKey(ControlView& view, QKeyEvent* e);
    bool routeMouse(ControlView& view, QObject* watched, QMouseEvent* e);
    void playKey(int shift, int code, const std::string& ch);
    void selectNumberOnArrival();
    bool escapeCloses(forms::Form& form) const;
    void closeByEscape(forms::Form& form);
    void reportKeyTime();

  public:
    // Modal loops end when their form is no longer shown (checked at every sync).
    void addModalLoop(forms::Form& form, QEventLoop& loop);
    void removeModalLoop(QEventLoop& loop);

  private:
    // A modal loop runs inside the person's action that showed the form (at depth): actions
    // in the loop are done when they are back at that depth.
    struct ModalLoop {
        forms::Form* form;
        QEventLoop* loop;
        int depth;
    };
    std::vector<ModalLoop> modalLoops_;
    int restingDepth() const { return modalLoops_.empty() ? 0 : modalLoops_.back().depth; }
    forms::Form* activeShown_ = nullptr;
    const forms::Control* arrivedAt_ = nullptr;  // compared only, never used
    int flushing_ = 0;

    std::map<forms::Form*, Entry> windows_;
    std::map<QObject*, ControlView*> inputs_;
    std::map<QObject*, forms::Form*> unpainted_;  // windows not yet painted (when timing)
    int depth_ = 0;
    int syncing_ = 0;
    int menuAtFocus_ = 0;
    // SIQ_DESKTOP_TIMING: the time from a key to the windows shown after it, on stderr.
    bool timing_ = false;
    QElapsedTimer keyClock_;
    std::string timedKey_;
    bool scripted_ = false;
    bool flushQueued_ = false;
    bool syncQueued_ = false;
    bool quitWhenNoneShown_ = false;
    QObject* dblClickOn_ = nullptr;  // the release after a double click is its last MouseUp
    std::string pendingKeys_;
    std::exception_ptr failure_;
};

}  // namespace siq::forms_qt
