#pragma once
// One widget kind per control kind. A view shows its control: sync() copies every property
// the person can see from the control to the widget (only what differs, signals blocked),
// once the control has told of a change (markDirty) or the view is new.
// What the person does to the widget comes back through the Binding as the control's events.
#include <QWidget>
#include <memory>
#include <vector>

namespace siq::forms {
class Control;
}

namespace siq::forms_qt {

class ControlView {
  public:
    ControlView(forms::Control& control, QWidget* widget);
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // The widget that takes the keyboard focus and the keys.
    virtual QWidget* focusTarget() const { return widget_; }
    // Widgets whose input events belong to this control (the widget, its viewport, its editor).
    virtual std::vector<QWidget*> inputWidgets() const { return {widget_}; }
    // Where the children of a frame or of tab page `page` go (nullptr: not a container).
    virtual QWidget* pageWidget(int /*page*/) const { return nullptr; }

    void sync();
    // How many times views of this thread have been synced (idle means it stays put).
    static long syncCount();
    // The control changed since the last sync.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }

    // How the person's mouse reaches the control.
    enum class Mouse { Click, Native };  // Native: the widget handles the mouse itself
    virtual Mouse mouse() const { return Mouse::Click; }
    // The list row under a point of an input widget (1-based item, grid row), 0 for none.
    virtual int rowAt(QWidget* /*w*/, QPoint /*p*/) const { return 0; }
    // The row the control has selected (same numbering), 0 for none.
    virtual int selectedRow() const { return 0; }
    // Where a person clicks to reach row n (widget coordinates of the returned widget).
    virtual QWidget* rowPoint(int /*row*/, QPoint& /*at*/) const { return nullptr; }
    // Whether keys go to the widget itself after the control's key events (a date picker).
    virtual bool nativeKeys() const { return false; }
    // The person changed the widget's own value (selection, date, page): tell the control.
    virtual void connectPerson() {}

  protected:
    virtual void syncOwn() = 0;
    // The button's underlined letter (Alt+letter) clicks the control c.
    void pressedByMnemonic(forms::Control& c);

  private:
    forms::Control& control_;
    QWidget* widget_;
    bool dirty_ = true;
};

// The view for a control, by its kind (nullptr for menus, which the window builds).
std::unique_ptr<ControlView> makeView(forms::Control& control);

// 0x00BBGGRR as the screens write colours.
QColor colorOf(int bgr);
// Twips as pixels.
int pixels(int twips);

}  // namespace siq::forms_qt
