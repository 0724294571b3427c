#pragma once
// The window of a form: a widget per control, laid out from the screen's description
// (layout_description.h) or, for what it does not name, by the generic rules below, a menu bar for
// the form's visible top-level menus, and context menus for PopupMenu.
//
// Generic rules (per container, in tab order): a label followed by an input is a field row
// (label column, input column; an input with no label gets one from its name, with a free
// mnemonic letter); check and option buttons side by side; lists, grids, tab controls and
// multi-line boxes take the spare height; frames hold their own controls the same way;
// buttons go to one row at the bottom right. With more than six fields, two share a row.
//
// The window takes the size its layout asks for (at least the description's "size"), never more
// than the screen's free area nor kLargestWindow; what does not fit scrolls. The form's own
// Width and Height are not used: they were measured for another toolkit's fonts.
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class QGridLayout;
class QScrollArea;
class QMenu;
class QMenuBar;
class QAction;

namespace siq::forms {
class Control;
class Form;
class Menu;
}  // namespace siq::forms

namespace siq::forms_qt {

class Binding;
class ControlView;
struct LayoutLine;

class FormWindow : public QWidget {
  public:
    FormWindow(forms::Form& form, Binding& binding);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    ControlView* viewOf(const forms::Control& control) const;
    const std::vector<std::unique_ptr<ControlView>>& views() const { return views_; }
    void sync();
    // Shown (not minimised), on top of the others and holding the keyboard.
    void bringToFront();
    // A context menu for a menu title, shown at the mouse; returns when it is dismissed
    // (its entries' Click run through the binding).
    void popup(forms::Menu& menu);
    // The entries of the menu bar and of the last popup, for the scripted driver.
    QAction* actionOf(const forms::Menu& menu) const;
    // The window's size on a screen area: what its layout asks for (at least the description's
    // size), bounded by the area and by kLargestWindow; the content scrolls when it is cut.
    QSize sizeFor(QSize screenArea) const;
    // The scrolled content: its minimum size is what the window needs to show all unscrolled.
    QWidget* content() const { return content_; }
    // Controls the screen's description leaves to the generic rules.
    const std::vector<forms::Control*>& undescribed() const { return undescribed_; }

    // The largest window: a 1366x768 screen less a task bar and the window's own frame.
    static constexpr QSize kLargestWindow{1340, 700};

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Placement;
    void layoutContainer(const std::string& key, QWidget* host);
    void placeLine(QGridLayout* grid, int& row, const LayoutLine& line, int columns,
                   std::set<forms::Control*>& placed);
    QLabel* labelFor(const std::string& text, ControlView* buddy);
    void fillMenu(QMenu* menu, forms::Menu& title);
    void takeMnemonics();
    QSize describedSize() const;
    std::string containerKey(const forms::Control& c) const;
    forms::Control* named(const std::string& name) const;
    QString mnemonicLabel(const std::string& name);

    forms::Form& form_;
    Binding& binding_;
    QPointer<QObject> bindingAlive_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::map<const forms::Control*, ControlView*> byControl_;
    std::vector<std::pair<QLabel*, ControlView*>> fieldLabels_;
    std::vector<std::tuple<QGridLayout*, int, ControlView*>> growRows_;
    std::map<const forms::Menu*, QAction*> actions_;
    QMenuBar* menuBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    std::vector<forms::Control*> undescribed_;
    std::set<QChar> mnemonics_;
    bool sized_ = false;
};

}  // namespace siq::forms_qt
