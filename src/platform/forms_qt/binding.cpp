/*
 * Binds the forms model to Qt windows on the thread that creates it. Changes in the model, such as
 * a control's property or a form being shown or hidden, only mark views dirty and queue one
 * zero-delay sync. That sync prunes the windows of unloaded forms, makes, syncs, shows or hides
 * one FormWindow per loaded form, quits the modal loops whose form is no longer shown, and moves
 * Qt focus to the model's active control. In the other direction, an event filter on each
 * control's input widgets turns key, mouse and focus events into forms::input calls run through
 * person(). person() tracks nesting depth, keeps the first exception, and once back at resting
 * depth reports it and plays any keys queued by SendKeys.
 */
#include "platform/forms_qt/binding.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <iostream>

#include "platform/automation/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "platform/forms/send_keys.h"
#include "platform/forms_qt/control_view.h"
#include "platform/forms_qt/form_window.h"
#include "platform/forms_qt/key_codes.h"

namespace siq::forms_qt {

using forms::SentKey;
using forms::takeSentKey;

namespace {

// Binding::current returns this pointer. The property callbacks installed in windowFor read it at
// call time instead of capturing a binding.
thread_local Binding* currentBinding = nullptr;

// A scoped increment that is undone on every exit, including an exception. It serves as a re-entry
// flag for syncing_ and flushing_, and as a depth counter for depth_ and menuAtFocus_.
struct Counter {
    int& n;
    explicit Counter(int& count) : n(count) { ++n; }
    ~Counter() { --n; }
};

// routeKey swallows bare modifier presses; they reach the model only as the shift mask of the next
// key.
bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

}  // namespace

// Timing output to stderr is on whenever SIQ_DESKTOP_TIMING is set, whatever its value.
Binding::Binding() : timing_(qEnvironmentVariableIsSet("SIQ_DESKTOP_TIMING")) {
    // The most recently constructed binding becomes the current one.
    currentBinding = this;
    // Forms shown, hidden or closed by code (a modal loop ends with its form).
    forms::setFormObserver([this](forms::Form&) { requestSync(); });
}

Binding::~Binding() {
    forms::setFormObserver(nullptr);
    for (auto& [form, entry] : windows_) entry.window.reset();
    // Current is cleared only if no newer binding has taken it over.
    if (currentBinding == this) currentBinding = nullptr;
}

void Binding::requestSync() {
    // Any number of changes made before the event loop runs collapse into a single sync.
    if (syncQueued_) return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        syncQueued_ = false;
        // If the timer fires while a sync is already running, this request is dropped instead of
        // starting a nested sync.
        if (syncing_) return;
        sync();
        // With quitWhenNoneShown_ set, the application ends once no person action is running, no
        // modal loop is open and no loaded form is shown.
        if (quitWhenNoneShown_ && depth_ == 0 && modalLoops_.empty() && !anyShown())
            QApplication::quit();
    });
}

void Binding::keyArrived(const std::string& name) {
    // Only the first key after the last report starts the clock; keys arriving before that report
    // are timed as part of it.
    if (!timing_ || keyClock_.isValid()) return;
    keyClock_.start();
    timedKey_ = name;
}

// Once the windows have been painted after the key; when more is queued, the sync that
// follows reports instead.
void Binding::reportKeyTime() {
    // This is deferred one turn of the event loop so the report follows the painting the sync
    // caused.
    QTimer::singleShot(0, this, [this] {
        if (!keyClock_.isValid()) return;
        // The report waits while another sync is queued, or while keys remain that will be played
        // at resting depth, so the time covers the whole burst of keys.
        if (syncQueued_ || (!pendingKeys_.empty() && depth_ <= restingDepth())) return;
        std::cerr << "siq-gui: key " << timedKey_ << " shown in "
                  << static_cast<double>(keyClock_.nsecsElapsed()) / 1e6 << " ms\n";
        keyClock_.invalidate();
    });
}

void Binding::reportMoment(const forms::Form& form, const char* what) const {
    if (!timing_) return;
    std::cerr << "siq-gui: " << form.Name() << " " << what << " at "
              << QDateTime::currentMSecsSinceEpoch() << " ms\n";
}

void Binding::changed(const forms::Control& control) {
    // A control whose form has no window yet queues nothing, because windowFor syncs a new window
    // itself.
    if (ControlView* view = viewOf(control)) {
        view->markDirty();
        requestSync();
    }
}

Binding* Binding::current() {
    return currentBinding;
}

void Binding::prune() {
    const auto loaded = forms::loadedForms();
    for (auto it = windows_.begin(); it != windows_.end();) {
        auto form = it->second.form.lock();
        // A window stays only if its weak pointer still resolves to the same address and that
        // address is still among the loaded forms. A new form that reuses a freed address fails
        // the first test, because the old weak pointer has expired.
        const bool alive = form && form.get() == it->first &&
                           std::find(loaded.begin(), loaded.end(), it->first) != loaded.end();
        if (alive) {
            ++it;
            continue;
        }
        // The form is gone: its window goes without touching it again.
        FormWindow* window = it->second.window.release();
        std::vector<QObject*> widgets;
        for (auto& view : window->views())
            for (QWidget* w : view->inputWidgets()) {
                widgets.push_back(w);
                // Each widget is disconnected and unregistered first, so no signal or filtered
                // event from a dying widget reaches the gone form.
                w->disconnect();
            }
        forgetInputs(widgets);
        unpainted_.erase(window);
        window->hide();
        window->deleteLater();
        it = windows_.erase(it);
    }
}

namespace {

// "12", "116.60", "-3.5": a box a person types a number into.
bool holdsNumber(const std::string& text) {
    // Digits count, along with any mix of '.' and ',' and a leading '-'. At least one digit is
    // needed, so "-" or "." alone fails, while "1.2.3" passes.
    if (text.empty()) return false;
    bool digit = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (!(ch == '.' || ch == ',' || (i == 0 && ch == '-')))
            return false;
    }
    return digit;
}

}  // namespace

// A number box the focus has just come to holds its whole number selected, so what the
// person types replaces it (unless the screen placed the caret itself).
void Binding::selectNumberOnArrival() {
    forms::Form* form = forms::activeForm();
    forms::Control* c = form ? form->ActiveControl() : nullptr;
    // This runs once per arrival: later syncs on the same control leave it alone, so a selection
    // the person then changes is kept.
    if (c == arrivedAt_) return;
    arrivedAt_ = c;
    auto* box = dynamic_cast<forms::TextBox*>(c);
    // Nothing is done under scripted input, or when the caret or a selection is already set, so a
    // caret placed by the screen wins.
    if (scripted_ || !box || box->MultiLine() || box->Locked() || box->SelLength() > 0 ||
        box->SelStart() > 0 || !holdsNumber(box->Text()))
        return;
    box->setSelLength(static_cast<int>(box->Text().size()));
}

void Binding::sync() {
    // syncing_ marks the focus and mouse-move events this sync causes, so eventFilter does not
    // treat them as the person's own.
    Counter guard(syncing_);
    // This runs before the windows are synced below, so the new selection is painted in the same
    // pass.
    selectNumberOnArrival();
    prune();
    for (forms::Form* form : forms::loadedForms()) {
        auto keep = form->keepAlive();
        // A form without a keepAlive owner is skipped, just as windowFor would refuse to make a
        // window for it.
        if (!keep) continue;
        auto found = windows_.find(form);
        if (!form->shown()) {
            if (found == windows_.end()) continue;
            FormWindow* window = found->second.window.get();
            // A hidden form that is still in Load, and whose window paintWhileLoading put up,
            // stays visible and is kept up to date.
            if (form->loading() && window->isVisible())
                window->sync();  // painted while it loads
            else if (window->isVisible())
                window->hide();
            continue;
        }
        FormWindow* window = windowFor(*form, true);
        window->sync();
        if (!window->isVisible()) window->show();
    }
    for (auto& modal : modalLoops_)
        if (!modal.form->shown()) modal.loop->quit();
    if (keyClock_.isValid()) reportKeyTime();
    forms::Form* active = forms::activeForm();
    if (!active) return;
    auto found = windows_.find(active);
    if (found == windows_.end() || !found->second.window->isVisible()) return;
    FormWindow* window = found->second.window.get();
    // The window is brought forward only when the active form changes, not on every sync.
    if (activeShown_ != active) {
        activeShown_ = active;
        window->bringToFront();
    }
    if (forms::Control* c = active->ActiveControl())
        if (ControlView* view = window->viewOf(*c)) {
            QWidget* target = view->focusTarget();
            // Focus moves only to a widget that can take it and lacks it. OtherFocusReason is
            // among the reasons the FocusIn case ignores, so the move is not fed back to the
            // model.
            if (target->isVisible() && target->isEnabled() && QApplication::focusWidget() != target)
                target->setFocus(Qt::OtherFocusReason);
        }
}

FormWindow* Binding::windowFor(forms::Form& form, bool create) {
    auto found = windows_.find(&form);
    if (found != windows_.end()) return found->second.window.get();
    // With create false this is only a lookup.
    if (!create || !form.keepAlive()) return nullptr;
    Entry entry;
    entry.form = form.keepAlive();
    // The binding of the thread at the time of the change (the form may outlive this one).
    for (forms::Control* c : form.controls())
        c->propertyChanged = [](forms::Control& changed, std::string_view) {
            if (Binding* b = Binding::current()) b->changed(changed);
        };
    entry.window = std::make_unique<FormWindow>(form, *this);
    FormWindow* window = entry.window.get();
    // With timing on, the window is watched until its first Paint, which eventFilter reports once
    // before it stops watching.
    if (timing_) {
        unpainted_[window] = &form;
        window->installEventFilter(this);
    }
    windows_.emplace(&form, std::move(entry));
    // A new window is synced once here; the caller decides whether to show it.
    window->sync();
    return window;
}

void Binding::paintWhileLoading(forms::Form& form) {
    FormWindow* window = windowFor(form, true);
    // Nothing is done for a form without a keepAlive owner, or when its window is already up.
    if (!window || window->isVisible()) return;
    {
        // syncing_ is raised so the focus events caused by showing the window are not taken as the
        // person's.
        Counter guard(syncing_);
        window->sync();
        window->setWindowModality(Qt::ApplicationModal);  // before it is first mapped
        window->show();
        window->raise();
    }
    // Until the window system has mapped it; the person's keys and clicks wait in their queue
    // until the form is shown and its loop runs.
    constexpr auto kInputWaits = QEventLoop::ExcludeUserInputEvents;
    QElapsedTimer waited;
    waited.start();
    // This waits at most about 2 seconds for the window to be exposed, each round processing up to
    // 5 ms of non-input events and then sleeping 0.5 ms.
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) &&
           waited.elapsed() < 2000) {
        QApplication::processEvents(kInputWaits, 5);
        QThread::usleep(500);
    }
    // repaint paints at once rather than scheduling it. The last processEvents then flushes what
    // remains, still without user input.
    window->repaint();
    QApplication::processEvents(kInputWaits);
}

ControlView* Binding::viewOf(const forms::Control& control) const {
    // The result is null when the control's form has no window.
    auto found = windows_.find(&control.form());
    return found == windows_.end() ? nullptr : found->second.window->viewOf(control);
}

bool Binding::anyShown() const {
    for (forms::Form* form : forms::loadedForms())
        if (form->shown()) return true;
    return false;
}

void Binding::person(const std::function<void()>& action) {
    {
        // depth_ counts nested person calls, because an action can re-enter through a modal loop
        // run inside it.
        Counter depth(depth_);
        try {
            action();
        } catch (...) {
            // Only the first failure is kept until it is taken or reported; later ones are
            // dropped.
            if (!failure_) failure_ = std::current_exception();
        }
    }
    requestSync();  // what the action changed beyond the controls (focus, forms shown)
    // Nested calls stop here, so reporting and key flushing happen only once the depth is back at
    // restingDepth().
    if (depth_ > restingDepth()) return;
    // In scripted mode the failure is kept for takeFailure; otherwise it is printed to stderr and
    // cleared.
    if (!scripted_ && failure_) {
        // A screen lets nothing escape its error traps; this is the binding's own fault.
        try {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        } catch (const AutomationError& e) {
            std::cerr << "siq-gui: " << e.description() << "\n";
        } catch (const std::exception& e) {
            std::cerr << "siq-gui: " << e.what() << "\n";
        } catch (...) {
            std::cerr << "siq-gui: unexpected error\n";
        }
    }
    // Keys the action sent are played from a fresh timer event, queued once however many actions
    // end before it fires.
    if (!scripted_ && !pendingKeys_.empty() && !flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            flushQueued_ = false;
            flushKeys();
        });
    }
}

std::exception_ptr Binding::takeFailure() {
    return std::exchange(failure_, nullptr);
}

void Binding::sendKeys(std::string_view keys) {
    // Keys are only queued here; flushKeys plays them.
    pendingKeys_ += keys;
}

void Binding::flushKeys(bool evenInAction) {
    // after the action that sent them (an action that showed a modal form waits in its loop)
    if ((depth_ > restingDepth() && !evenInAction) || flushing_) return;
    // flushing_ blocks re-entry. Keys sent by a played key's action are appended to pendingKeys_
    // and picked up by this same loop.
    Counter flushing(flushing_);
    while (!pendingKeys_.empty()) {
        // takeSentKey removes one key from the front, so the loop ends when the text is used up.
        const SentKey sent = takeSentKey(pendingKeys_);
        playKey(sent.shift, sent.code, sent.text);
    }
}

// One key of SendKeys, as the toolkit delivers a key: to the focused control's widget.
void Binding::playKey(int shift, int code, const std::string& ch) {
    forms::Form* form = forms::activeForm();
    if (!form) {
        // With no active form, every queued key is dropped.
        pendingKeys_.clear();
        return;
    }
    // The sync runs first so that focus and views match the model before the key is aimed.
    sync();
    forms::Control* target = form->ActiveControl();
    ControlView* view = target ? viewOf(*target) : nullptr;
    if (!view) {
        // When the focused control has no view, Tab and Shift+Tab still move focus through the
        // model; any other key is dropped.
        if (code == forms::vbKeyTab)
            person([&] { forms::input::tab(*form, (shift & forms::vbShiftMask) != 0); });
        return;
    }
    QWidget* widget = view->focusTarget();
    int key = code ? qtKeyOf(code) : Qt::Key_unknown;
    // Shift+Tab is sent as Qt's Backtab key.
    if (code == forms::vbKeyTab && (shift & forms::vbShiftMask)) key = Qt::Key_Backtab;
    const QString text = ch.empty() ? QString() : QString::fromStdString(ch);
    QKeyEvent press(QEvent::KeyPress, key, modifiersOf(shift), text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiersOf(shift), text);
    // The events are sent straight to the widget, so they pass through eventFilter and routeKey
    // like a real key.
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

void Binding::registerInputs(ControlView& view) {
    for (QWidget* w : view.inputWidgets()) {
        // Each input widget maps back to its view so eventFilter can find the control.
        inputs_[w] = &view;
        w->installEventFilter(this);
    }
}

void Binding::forgetInputs(const std::vector<QObject*>& widgets) {
    for (QObject* w : widgets) {
        // A pending double-click on a widget being forgotten is cleared.
        if (dblClickOn_ == w) dblClickOn_ = nullptr;
        inputs_.erase(w);
        w->removeEventFilter(this);
    }
}

void Binding::addModalLoop(forms::Form& form, QEventLoop& loop) {
    // The loop is stored with the person depth at which it was entered.
    modalLoops_.push_back({&form, &loop, depth_});
}

void Binding::removeModalLoop(QEventLoop& loop) {
    std::erase_if(modalLoops_, [&](const auto& entry) { return entry.loop == &loop; });
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        if (auto first = unpainted_.find(watched); first != unpainted_.end()) {
            reportMoment(*first->second, "painted");
            watched->removeEventFilter(this);
            unpainted_.erase(first);
            return false;
        }
    auto found = inputs_.find(watched);
    // Events of unregistered widgets pass through untouched.
    if (found == inputs_.end()) return false;
    ControlView& view = *found->second;
    forms::Control& c = view.control();
    // Input is eaten while the form loads, but paint, focus and all other events go on.
    if (c.form().loading()) {
        // Painted while it loads: nothing acts on it before its Load has returned.
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }
    // Tracing is read once per process, and when on it prints every event except paint and mouse
    // moves.
    static const bool trace = qEnvironmentVariableIsSet("SIQ_DESKTOP_TRACE");
    if (trace && event->type() != QEvent::Paint && event->type() != QEvent::MouseMove)
        std::cerr << "event " << event->type() << " on " << c.form().Name() << "." << c.Name()
                  << (event->type() == QEvent::FocusIn
                          ? " reason " + std::to_string(static_cast<QFocusEvent*>(event)->reason())
                          : std::string())
                  << " model focus "
                  << (c.form().ActiveControl() ? c.form().ActiveControl()->Name() : "-") << "\n";
    switch (event->type()) {
        case QEvent::KeyPress:
            return routeKey(view, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            // KeyRelease is swallowed unless the widget handles keys natively.
            return !view.nativeKeys();
        case QEvent::ShortcutOverride: {
            // Every key but Alt's mnemonics belongs to the control.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & Qt::AltModifier) return false;
            event->accept();
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return routeMouse(view, watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: {
            // A mouse move is raised only when the control has a MouseMove handler and no sync is
            // running.
            if (!c.MouseMove || syncing_) return false;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Over a grid's inner widget the hovered row is recorded, and its MouseCol is kept.
            if (auto* grid = dynamic_cast<forms::FlexGrid*>(&c); grid && watched != view.widget()) {
                const QPoint p = mouse->position().toPoint();
                const int r = view.rowAt(static_cast<QWidget*>(watched), p);
                grid->setMouseCell(r, grid->MouseCol());
            }
            const int button = (mouse->buttons() & Qt::LeftButton) ? forms::vbLeftButton : 0;
            // Pixels are multiplied by 15 to give twips at 96 dpi: 10 px gives 150.
            const float x = static_cast<float>(mouse->position().x() * 15);
            const float y = static_cast<float>(mouse->position().y() * 15);
            person([&] { c.raiseMouseMove(button, shiftOf(mouse->modifiers()), x, y); });
            // Returning false lets the widget still get the move.
            return false;
        }
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only the person's own moves: the toolkit's (a window coming up, a widget
            // hidden) follow the controls' focus instead, and Tab is the controls' own.
            if (syncing_ || (reason != Qt::MouseFocusReason && reason != Qt::ShortcutFocusReason))
                return false;
            // Focus goes to the model only when the model's focus is elsewhere.
            if (!c.hasFocus()) person([&] { forms::input::focus(c); });
            return false;
        }
        case QEvent::ContextMenu:
            // Qt's own context menu never opens; menus come from the right button in routeMouse
            // and the Menu key in routeKey.
            return true;
        default:
            return false;
    }
}

// A window waiting for an answer (shown modally over another) closes by Esc even when its
// screen gave Esc no meaning: by its Cancel or Close button, else as by its close button.
bool Binding::escapeCloses(forms::Form& form) const {
    // Esc closes the window only when at least two modal loops are open and this form owns the
    // innermost one.
    if (modalLoops_.size() < 2 || modalLoops_.back().form != &form) return false;
    for (forms::Control* c : form.controls())
        if (auto* b = dynamic_cast<forms::CommandButton*>(c); b && b->Cancel()) return false;
    return true;  // the screen's own Cancel button takes Esc itself
}

void Binding::closeByEscape(forms::Form& form) {
    // cmdCancel is tried before cmdClose. A button that cannot take focus is passed over, leaving
    // input::close.
    for (const char* name : {"cmdCancel", "cmdClose"})
        if (forms::Control* b = form.control(name); b && b->canFocus()) {
            forms::input::click(*b);
            return;
        }
    forms::input::close(form);
}

bool Binding::routeKey(ControlView& view, QKeyEvent* e) {
    forms::Control& c = view.control();
    const int key = e->key();
    // Returning true swallows the bare modifier.
    if (isModifierKey(key)) return true;
    const int code = keyCodeOf(key);
    const int shift = shiftOf(e->modifiers());
    keyArrived(QKeySequence(e->keyCombination()).toString().toStdString());
    // The keyboard's context menu: what the right button does, the menu at the focus.
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && shift == forms::vbShiftMask)) {
        // menuAtFocus_ stays raised for the whole right-click.
        Counter atFocus(menuAtFocus_);
        person([&] { forms::input::rightClick(c); });
        return true;
    }
    // Ctrl+A selects the whole text of a single-line box, after the key has gone to the model. It
    // does nothing if input::key returns false or the form is unloaded by then.
    if (key == Qt::Key_A && shift == forms::vbCtrlMask)
        if (auto* box = dynamic_cast<forms::TextBox*>(&c); box && !box->MultiLine()) {
            person([&] {
                if (!forms::input::key(c, code, shift) || !c.form().loaded()) return;
                box->setSelStart(0);
                box->setSelLength(static_cast<int>(box->Text().size()));
            });
            return true;
        }
    // F4 or Alt+Down opens a combo's list directly, without telling the model.
    if (auto* combo = qobject_cast<QComboBox*>(view.widget());
        combo && (key == Qt::Key_F4 || ((shift & forms::vbAltMask) && key == Qt::Key_Down))) {
        combo->showPopup();
        return true;
    }
    if (view.nativeKeys()) {
        // A widget that handles keys itself keeps every key except Tab, Enter, Esc and F1 to F12,
        // which go to the model.
        const bool ours = code == forms::vbKeyTab || code == forms::vbKeyReturn ||
                          code == forms::vbKeyEscape ||
                          (code >= forms::vbKeyF1 && code <= forms::vbKeyF12);
        if (!ours) return false;
    }
    if (code == forms::vbKeyEscape && shift == 0 && escapeCloses(c.form())) {
        forms::Form& f = c.form();
        person([&] {
            forms::input::key(c, code, shift);
            // Esc closes the form only if, after the key events, it is still shown and still the
            // active form.
            if (f.shown() && forms::activeForm() == &f) closeByEscape(f);
        });
        return true;
    }
    const QString text = e->text();
    // Ctrl and Alt combinations are never typed as text.
    const bool printable =
        text.size() >= 1 && text[0].isPrint() && !(shift & (forms::vbCtrlMask | forms::vbAltMask));
    // Space goes as a key code rather than as typed text. A key with no code and no printable text
    // is swallowed without reaching the model.
    if (code == forms::vbKeySpace || !printable) {
        if (code) person([&] { forms::input::key(c, code, shift); });
    } else {
        const std::string typed = text.toStdString();
        person([&] { forms::input::type(c, typed); });
    }
    return true;
}

bool Binding::routeMouse(ControlView& view, QObject* watched, QMouseEvent* e) {
    forms::Control& c = view.control();
    const auto type = e->type();
    const QPoint at = e->position().toPoint();
    auto* grid = dynamic_cast<forms::FlexGrid*>(&c);
    if (e->button() == Qt::RightButton) {
        if (type == QEvent::MouseButtonPress) {
            if (grid && watched != view.widget()) {
                const int r = view.rowAt(static_cast<QWidget*>(watched), at);
                if (r > 0) grid->setMouseCell(r, grid->Col());
            }
            person([&] { forms::input::rightClick(c); });
        }
        // The right-button press and release are eaten unless the widget is native, and a text
        // box's are always eaten.
        return view.mouse() != ControlView::Mouse::Native || dynamic_cast<forms::TextBox*>(&c);
    }
    if (e->button() != Qt::LeftButton) return false;
    // For native widgets the left button passes through to the widget.
    if (view.mouse() == ControlView::Mouse::Native) {
        // A text box places the caret itself; the control still hears the click.
        if (type == QEvent::MouseButtonRelease && dynamic_cast<forms::TextBox*>(&c))
            person([&] { forms::input::click(c); });
        return false;
    }
    switch (type) {
        case QEvent::MouseButtonPress:
            // The press is eaten; the click acts on the release.
            return true;
        case QEvent::MouseButtonDblClick:
            // The widget is remembered so that the release after a double-click raises MouseUp
            // instead of a second click.
            dblClickOn_ = watched;
            person([&] {
                // DblClick is raised only for a control that can take focus now or never takes
                // focus.
                if (c.canFocus() || !c.focusable()) c.raiseDblClick();
            });
            return true;
        case QEvent::MouseButtonRelease: {
            if (dblClickOn_ == watched) {
                dblClickOn_ = nullptr;
                person([&] { c.raiseMouseUp(forms::vbLeftButton, shiftOf(e->modifiers()), 0, 0); });
                return true;
            }
            const int row = view.rowAt(static_cast<QWidget*>(watched), at);
            // A positive row is a hit. List controls count rows from 1, so row 3 becomes index 2,
            // while other controls keep the row as it is.
            const int n = dynamic_cast<forms::ListControl*>(&c) ? row - 1 : row;  // 0-based
            if (row > 0)
                person([&] { forms::input::row(c, n); });
            else
                person([&] { forms::input::click(c); });
            return true;
        }
        default:
            return false;
    }
}

}  // namespace siq::forms_qt
