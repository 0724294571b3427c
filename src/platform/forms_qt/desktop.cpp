/*
 * Plays a person's actions on forms as real toolkit events. Each action syncs the Binding so the
 * control's widget exists, then sends synthetic mouse or key events to that widget, its focus
 * target, a row cell, a combo popup or a menu action. It falls back to the matching forms::input
 * call when there is no view, no toolkit key code or nothing to click. Impl holds the QApplication
 * (only when this object started it), the Binding and the DesktopHost built on that Binding. Every
 * action ends in act(), which rethrows any failure the Binding captured while the events were
 * handled.
 */
#include "platform/forms_qt/desktop.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

#include "platform/forms/forms.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "platform/forms_qt/binding.h"
#include "platform/forms_qt/control_view.h"
#include "platform/forms_qt/desktop_host.h"
#include "platform/forms_qt/form_window.h"
#include "platform/forms_qt/key_codes.h"

namespace siq::forms_qt {

namespace {

// Returns nullptr when an application already exists, so the caller owns one only when it was made
// here. argc and argv are static because QApplication keeps references to them for its whole life.
// It throws before constructing anything when all three display variables are empty.
QApplication* startToolkit() {
    if (QCoreApplication::instance()) return nullptr;  // the host made its own
    static int argc = 1;
    static char name[] = "siq";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        throw std::runtime_error("no display (set DISPLAY, or QT_QPA_PLATFORM=offscreen)");
    return new QApplication(argc, argv);
}

// The held-buttons mask is empty on a release and holds the pressed button otherwise, as a real
// release reports it. The global position is mapped from the widget point.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const QPointF p(at);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, p, w->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

struct Desktop::Impl {
    std::unique_ptr<QApplication> app;
    Binding binding;
    DesktopHost host{binding};

    Impl() {}
    // The order matters. The first sync makes widgets match the forms, processEvents delivers what
    // that produced, flushKeys plays keys queued meanwhile, and the second sync shows what those
    // keys changed. Only then is a captured failure rethrown.
    void settle() {
        binding.sync();
        QApplication::processEvents();
        binding.flushKeys();
        binding.sync();
        if (auto failure = binding.takeFailure()) std::rethrow_exception(failure);
    }
    // The widget of a control that has one now.
    ControlView* view(forms::Control& c) {
        // Syncing first gives a view to a control that was created or shown since the last sync. A
        // nullptr result sends callers to forms::input.
        binding.sync();
        return binding.viewOf(c);
    }
    // Runs a real-event action; what it raised comes back here.
    template <class Fn>
    bool act(Fn&& fn) {
        // A failure raised while the events were handled is held by the Binding. Taking it right
        // after the action makes it surface in the action's caller.
        const bool done = fn();
        if (auto failure = binding.takeFailure()) std::rethrow_exception(failure);
        return done;
    }
    void clickAt(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        // The press may unload the form and delete the widget. The QPointer is then null, and the
        // release is skipped.
        QPointer<QWidget> guard(w);
        mouse(w, QEvent::MouseButtonPress, button, at);
        if (guard) mouse(w, QEvent::MouseButtonRelease, button, at);
    }
    void keyTo(QWidget* w, int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
        // Same guard as clickAt: no release goes to a widget the press destroyed.
        QPointer<QWidget> guard(w);
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QApplication::sendEvent(w, &press);
        if (!guard) return;
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QApplication::sendEvent(w, &release);
    }
};

// The application exists before Impl's members are built. made is nullptr when the host made its
// own, and then the unique_ptr stays empty. Closing the last window does not end exec; exec ends
// through quitWhenNoneShown instead.
Desktop::Desktop() {
    QApplication* made = startToolkit();
    impl_ = std::make_unique<Impl>();
    impl_->app.reset(made);
    QApplication::setQuitOnLastWindowClosed(false);
}

// The script is cleared first. The application is moved out before impl_ is reset, so the Binding,
// the host and their widgets go while the QApplication still lives; it is destroyed last, when app
// leaves scope.
Desktop::~Desktop() {
    impl_->host.setScript(nullptr, nullptr);
    auto app = std::move(impl_->app);
    impl_.reset();
}

forms::UiHost& Desktop::host() {
    return impl_->host;
}

// With no form shown, nothing could end the loop, so it returns 0 at once. quitWhenNoneShown is on
// only while the loop runs.
int Desktop::exec() {
    impl_->binding.sync();
    if (!impl_->binding.anyShown()) return 0;
    impl_->binding.quitWhenNoneShown(true);
    const int status = QApplication::exec();
    impl_->binding.quitWhenNoneShown(false);
    return status;
}

void Desktop::script(forms::HeadlessHost* script, std::function<bool()> pump) {
    impl_->host.setScript(script, std::move(pump));
}

void Desktop::settle() {
    impl_->settle();
}

// A list gets its click at (1,1), its frame corner, so that no row is hit. Other controls are
// clicked at their centre. Once the events are sent the result is true.
bool Desktop::click(forms::Control& c) {
    if (auto* m = dynamic_cast<forms::Menu*>(&c)) return menu(*m);
    ControlView* v = impl_->view(c);
    if (!v) return impl_->act([&] { return forms::input::click(c); });
    const bool list = dynamic_cast<forms::ListView*>(&c) || dynamic_cast<forms::FlexGrid*>(&c) ||
                      dynamic_cast<forms::ListBox*>(&c);
    // A list hears a click on itself, not on a row, at its frame.
    impl_->clickAt(v->widget(), list ? QPoint(1, 1) : v->widget()->rect().center());
    return impl_->act([] { return true; });
}

// For Native widgets the double click goes through forms::input. Otherwise it sends press,
// release, double-click and release, each step only while the widget still exists.
bool Desktop::dblClick(forms::Control& c) {
    ControlView* v = impl_->view(c);
    if (!v || v->mouse() == ControlView::Mouse::Native)
        return impl_->act([&] { return forms::input::dblClick(c); });
    const bool list = dynamic_cast<forms::ListView*>(&c) || dynamic_cast<forms::FlexGrid*>(&c) ||
                      dynamic_cast<forms::ListBox*>(&c);
    QWidget* w = v->widget();
    const QPoint at = list ? QPoint(1, 1) : w->rect().center();
    QPointer<QWidget> guard(w);
    mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at);
    if (guard) mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    if (guard) mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    if (guard) mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at);
    return impl_->act([] { return true; });
}

// For a grid, rowPoint sets at to the selected row's cell and returns that widget. If it returns
// nullptr, the click stays at the widget centre.
bool Desktop::rightClick(forms::Control& c) {
    ControlView* v = impl_->view(c);
    if (!v) return impl_->act([&] { return forms::input::rightClick(c); });
    QPoint at = v->widget()->rect().center();
    QWidget* target = v->widget();
    if (dynamic_cast<forms::FlexGrid*>(&c))
        if (QWidget* cell = v->rowPoint(v->selectedRow(), at)) target = cell;
    impl_->clickAt(target, at, Qt::RightButton);
    return impl_->act([] { return true; });
}

// Shift+Tab is sent as Backtab, as the toolkit reports it. Keys with no toolkit code go straight
// through forms::input.
bool Desktop::key(forms::Control& c, int keyCode, int shift) {
    ControlView* v = impl_->view(c);
    int qtKey = qtKeyOf(keyCode);
    if (keyCode == forms::vbKeyTab && (shift & forms::vbShiftMask)) qtKey = Qt::Key_Backtab;
    if (!v || qtKey == Qt::Key_unknown)
        return impl_->act([&] { return forms::input::key(c, keyCode, shift); });
    impl_->keyTo(v->focusTarget(), qtKey, modifiersOf(shift), QString());
    return impl_->act([] { return true; });
}

// keep holds the form for the whole loop, so c.form() can still be asked after a key unloads it.
bool Desktop::type(forms::Control& c, std::string_view text) {
    ControlView* v = impl_->view(c);
    if (!v) return impl_->act([&] { return forms::input::type(c, text); });
    auto keep = c.form().keepAlive();
    QPointer<QWidget> target = v->focusTarget();
    const QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (qsizetype i = 0; i < all.size(); ++i) {
        // As a person would: typing stops when the form goes or the focus moves away.
        if (!target || !c.form().loaded() || (i > 0 && !c.hasFocus())) break;
        const QString ch = all.mid(i, 1);
        const QChar q = ch[0];
        int qtKey = Qt::Key_unknown;
        // ASCII letters and digits use their upper-case code as the key: 'a' is Key_A with no
        // modifier, and 'A' is Key_A with Shift. Other characters go as Key_unknown carrying their
        // text. The failure check after each key stops typing at the first error.
        if (q.isLetterOrNumber() && q.unicode() < 128) qtKey = q.toUpper().unicode();
        if (q == ' ') qtKey = Qt::Key_Space;
        impl_->keyTo(target, qtKey, q.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, ch);
        if (auto failure = impl_->binding.takeFailure()) std::rethrow_exception(failure);
    }
    return true;
}

// activateWindow may not take effect, for example offscreen. So when c still lacks focus, the
// FocusIn is sent by hand. The result is whether c has the focus afterwards.
bool Desktop::focus(forms::Control& c) {
    ControlView* v = impl_->view(c);
    if (!v || !c.canFocus()) return impl_->act([&] { return forms::input::focus(c); });
    QWidget* target = v->focusTarget();
    target->window()->activateWindow();
    target->setFocus(Qt::MouseFocusReason);
    if (!c.hasFocus()) {
        // The window is not active on this screen yet: the focus event as the toolkit sends it.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(target, &in);
    }
    return impl_->act([&] { return c.hasFocus(); });
}

bool Desktop::leave(forms::Control& c) {
    ControlView* v = impl_->view(c);
    // An unfocused control returns false with no events. Leaving is a Tab press on the focus
    // target.
    if (!c.hasFocus()) return false;
    if (!v) return impl_->act([&] { return forms::input::leave(c); });
    impl_->keyTo(v->focusTarget(), Qt::Key_Tab, Qt::NoModifier, QString());
    return impl_->act([] { return true; });
}

bool Desktop::row(forms::Control& c, int n) {
    ControlView* v = impl_->view(c);
    // List controls number items from 0, while views count rows from 1: n = 0 becomes row 1. When
    // rowPoint finds nothing to click, the call falls back to forms::input::row with the unshifted
    // n.
    const int shown = dynamic_cast<forms::ListControl*>(&c) ? n + 1 : n;  // views count from 1
    QPoint at;
    QWidget* target = v ? v->rowPoint(shown, at) : nullptr;
    if (!target) return impl_->act([&] { return forms::input::row(c, n); });
    impl_->clickAt(target, at);
    return impl_->act([] { return true; });
}

bool Desktop::pick(forms::ListControl& c, int index) {
    // A negative index returns false. Other lists go through row(), which adds the one. For a
    // combo, the popup is opened, the entry is scrolled into view and its rect centre is clicked.
    // If the popup is not visible or the rect is empty, the popup is closed and the call falls
    // back.
    if (index < 0) return false;
    ControlView* v = impl_->view(c);
    auto* combo = v ? qobject_cast<QComboBox*>(v->widget()) : nullptr;
    if (!combo) return v ? row(c, index) : impl_->act([&] { return forms::input::row(c, index); });
    if (!c.canFocus()) return false;
    // The list opened and the entry clicked.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    list->scrollTo(list->model()->index(index, 0));
    const QRect r = list->visualRect(list->model()->index(index, 0));
    if (!combo->view()->isVisible() || r.isEmpty()) {
        combo->hidePopup();
        return impl_->act([&] { return forms::input::row(c, index); });
    }
    impl_->clickAt(list->viewport(), r.center());
    if (combo->view()->isVisible()) combo->hidePopup();
    return impl_->act([] { return true; });
}

bool Desktop::menu(forms::Menu& m) {
    impl_->binding.sync();
    // A missing, disabled or hidden action falls back to forms::input::menu. Otherwise trigger()
    // runs the action as a menu choice would.
    FormWindow* w = impl_->binding.windowFor(m.form(), false);
    QAction* action = w ? w->actionOf(m) : nullptr;
    if (!action || !action->isEnabled() || !action->isVisible())
        return impl_->act([&] { return forms::input::menu(m); });
    action->trigger();
    return impl_->act([] { return true; });
}

// close() on the window sends its close event. A missing or hidden window falls back to
// forms::input::close.
bool Desktop::close(forms::Form& f) {
    impl_->binding.sync();
    FormWindow* w = impl_->binding.windowFor(f, false);
    if (!w || !w->isVisible()) return impl_->act([&] { return forms::input::close(f); });
    w->close();
    return impl_->act([] { return true; });
}

// processEvents lets pending paints land before grab. The result is what save returns.
bool Desktop::picture(forms::Form& form, const std::string& path) {
    impl_->binding.sync();
    FormWindow* w = impl_->binding.windowFor(form, false);
    if (!w || !w->isVisible()) return false;
    QApplication::processEvents();
    return w->grab().save(QString::fromStdString(path), "PNG");
}

// Each file is named after the viewer's objectName; a failed save is not reported.
void Desktop::pictureViewers(const std::string& folder) {
    QApplication::processEvents();
    for (QWidget* w : impl_->host.viewers())
        w->grab().save(QString::fromStdString(folder) + "/" + w->objectName() + ".png", "PNG");
}

}  // namespace siq::forms_qt
