/*
 * Builds the Qt window for one form and keeps it in step with the model. The constructor makes a
 * view for each control the screen's description does not hide, adds an optional menu bar, and
 * wraps the content in a scroll area. It then lays out the form, each frame and each tab page as a
 * grid, taking lines from the description first and placing every other control by generic rules.
 * Mnemonic letters are reserved before any layout, so generated labels never reuse a letter a
 * caption or described label already holds. Person actions (menu clicks, close, activation) reach
 * the model through binding_.person, and sync() copies model state back into widgets, menu
 * actions, the cursor and the first-time size.
 */
#include "platform/forms_qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cctype>

#include "platform/forms/forms.h"
#include "platform/forms/input.h"
#include "platform/forms_qt/binding.h"
#include "platform/forms_qt/control_view.h"
#include "platform/forms_qt/layout_description.h"

namespace siq::forms_qt {

namespace {

// How the generic rules place a control the description does not mention.
enum class Role { Label, Input, Toggle, Grow, Frame, Button };

// A control that matches none of these classes falls back to Input, which gets its own labelled
// field line.
Role roleOf(const forms::Control& c) {
    if (dynamic_cast<const forms::Label*>(&c)) return Role::Label;
    if (dynamic_cast<const forms::CommandButton*>(&c)) return Role::Button;
    if (dynamic_cast<const forms::CheckBox*>(&c) || dynamic_cast<const forms::OptionButton*>(&c))
        return Role::Toggle;
    if (dynamic_cast<const forms::Frame*>(&c)) return Role::Frame;
    if (dynamic_cast<const forms::ListView*>(&c) || dynamic_cast<const forms::FlexGrid*>(&c) ||
        dynamic_cast<const forms::TabControl*>(&c) || dynamic_cast<const forms::ListBox*>(&c))
        return Role::Grow;
    return Role::Input;
}

// Example: Name "txtQty" with Index 2 gives "txtQty(2)", and Index -1 gives "txtQty". This string
// is the key the description, the hidden set and containerKey use.
std::string controlName(const forms::Control& c) {
    return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
}

// "txtCustomerName" -> "Customer name": the prefix dropped, the words split.
std::string wordsOfName(const std::string& name) {
    // Skips the leading lower-case prefix. Example "txtIDNumber": at becomes 3, 'I' starts the
    // output, 'D' gets no space because neither neighbour is lower case, and 'N' gets a space and
    // is lowered because 'u' follows, giving "ID number".
    size_t at = 0;
    while (at < name.size() && std::islower(static_cast<unsigned char>(name[at]))) ++at;
    // A name with no upper-case letter, such as "name", keeps its whole text instead of coming out
    // empty.
    if (at == name.size()) at = 0;
    std::string out;
    for (size_t i = at; i < name.size(); ++i) {
        const char ch = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(ch));
        const bool nextLower =
            i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
        const bool prevLower = i > at && std::islower(static_cast<unsigned char>(name[i - 1]));
        // A space goes before an upper-case letter that starts a word. The letter is lowered only
        // when a lower-case letter follows, so acronyms stay upper case.
        if (upper && i > at && (prevLower || nextLower)) out += ' ';
        out += out.empty() ? ch : static_cast<char>(upper && nextLower ? std::tolower(ch) : ch);
    }
    return out;
}

// The caption a control shows, "" for one without.
std::string captionOf(const forms::Control& c) {
    // Only these five classes carry captions. Every other control gives "", which mnemonicOf reads
    // as having no letter.
    if (auto* b = dynamic_cast<const forms::CommandButton*>(&c)) return b->Caption();
    if (auto* b = dynamic_cast<const forms::CheckBox*>(&c)) return b->Caption();
    if (auto* b = dynamic_cast<const forms::OptionButton*>(&c)) return b->Caption();
    if (auto* f = dynamic_cast<const forms::Frame*>(&c)) return f->Caption();
    if (auto* l = dynamic_cast<const forms::Label*>(&c)) return l->Caption();
    return {};
}

// The letter after a single "&", lower case; 0 for none.
QChar mnemonicOf(const std::string& text) {
    // Example: "Save && &Close" skips the escaped pair and returns 'c'. A '&' as the last
    // character is never read, because the loop stops one short of the end.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return QChar(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return QChar();
}

// Works on its copy of the text and converts ASCII case only.
std::string lowerAscii(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The controls a screen's description keeps out of sight, by lower-case name.
std::set<std::string> hiddenControls(const std::string& formName) {
    // Only the first group of each Hidden line is read. Names are lower-cased so that the
    // constructor's lowerAscii(controlName) lookup matches regardless of case.
    std::set<std::string> names;
    for (const auto& section : parseLayout(screenLayout(formName)))
        for (const auto& line : section.lines)
            if (line.kind == LayoutLine::Kind::Hidden)
                for (const auto& item : line.groups[0]) names.insert(lowerAscii(item.text));
    return names;
}

// The screens' top-level menus are context menus unless the description asks for a menu bar.
bool menuBarWanted(const std::string& formName) {
    // A plain, case-sensitive substring search over the raw description text.
    return screenLayout(formName).find("menubar") != std::string_view::npos;
}

}  // namespace

// bindingAlive_ lets the destructor see whether the binding is already gone.
FormWindow::FormWindow(forms::Form& form, Binding& binding)
    : QWidget(nullptr, Qt::Window), form_(form), binding_(binding), bindingAlive_(&binding) {
    setObjectName(QString::fromStdString(form.Name()));
    setWindowRole(objectName());  // which form a window shows, for tools on the display
    // A hidden control gets no view at all, so it is never laid out, synced or registered for
    // input.
    const std::set<std::string> outOfSight = hiddenControls(form.Name());
    for (forms::Control* c : form.controls()) {
        if (outOfSight.count(lowerAscii(controlName(*c)))) continue;
        // makeView may return null. Such controls stay out of byControl_, so viewOf gives null and
        // layout skips them.
        if (auto view = makeView(*c)) {
            byControl_[c] = view.get();
            views_.push_back(std::move(view));
        }
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 8, 10, 10);
    // The menu bar: top-level menus that are visible (a popup menu's title is hidden).
    for (forms::Control* c : form.controls())
        if (auto* m = dynamic_cast<forms::Menu*>(c);
            m && !m->parent() && m->Visible() && menuBarWanted(form.Name())) {
            // The bar is created on the first qualifying menu only. Without one, menuBar_ stays
            // null, which sizeFor checks.
            if (!menuBar_) {
                menuBar_ = new QMenuBar(this);
                root->setMenuBar(menuBar_);
            }
            QMenu* menu = menuBar_->addMenu(QString::fromStdString(m->Caption()));
            // Every entry lands in actions_, so later syncs update its caption and its enabled,
            // visible and checked state.
            fillMenu(menu, *m);
        }
    // A screen smaller than the layout scrolls instead of cutting off the bottom rows.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content stretches to fill the area when the window is larger than the layout, and
    // scrolls when it is smaller.
    scroll_->setWidgetResizable(true);
    content_ = new QWidget;
    scroll_->setWidget(content_);
    root->addWidget(scroll_);
    // This must run before any layoutContainer call, because generic labels take their letters
    // through mnemonicLabel.
    takeMnemonics();
    layoutContainer("form", content_);
    for (auto& view : views_)
        for (int page = 0;; ++page) {
            // Frames give page 0 only and are laid out under their bare name. Tab controls loop
            // over their pages under keys like "tabMain:1", matching containerKey. A null page
            // widget ends the loop.
            QWidget* host = view->pageWidget(page);
            const bool tabs = dynamic_cast<forms::TabControl*>(&view->control()) != nullptr;
            if (!host) break;
            layoutContainer(controlName(view->control()) + (tabs ? ":" + std::to_string(page) : ""),
                            host);
            // Stops after a non-tab container's single pass, or after the last of Tabs() pages.
            if (!tabs || page + 1 >= static_cast<forms::TabControl&>(view->control()).Tabs()) break;
        }
    for (auto& view : views_) {
        // Runs only after every container is laid out. The destructor reverses this registration
        // with forgetInputs.
        binding_.registerInputs(*view);
        view->connectPerson();
    }
}

FormWindow::~FormWindow() {
    // A window retired with deleteLater may outlive the binding (the desktop closed first).
    if (!bindingAlive_) return;
    // Gathers the same input widgets that registerInputs received, so the binding can drop them.
    std::vector<QObject*> widgets;
    for (auto& view : views_)
        for (QWidget* w : view->inputWidgets()) widgets.push_back(w);
    binding_.forgetInputs(widgets);
}

// Null for controls that are hidden or have no view.
ControlView* FormWindow::viewOf(const forms::Control& control) const {
    auto it = byControl_.find(&control);
    return it == byControl_.end() ? nullptr : it->second;
}

// Example: a control on page 1 of "tabMain" gives "tabMain:1", one in frame "fraX" with page -1
// gives "fraX", and one with no container gives "form".
std::string FormWindow::containerKey(const forms::Control& c) const {
    const forms::Control* box = c.container();
    if (!box) return "form";
    return controlName(*box) +
           (c.containerPage() >= 0 ? ":" + std::to_string(c.containerPage()) : "");
}

forms::Control* FormWindow::named(const std::string& name) const {
    return form_.control(name);
}

// Marks the first letter not yet reserved, then reserves it. Example: with 'c' taken,
// "txtCustomerName" gives "C&ustomer name". If every letter is taken, no '&' is added.
QString FormWindow::mnemonicLabel(const std::string& name) {
    QString text = QString::fromStdString(wordsOfName(name));
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i].toLower();
        if (ch.isLetter() && !mnemonics_.count(ch)) {
            mnemonics_.insert(ch);
            text.insert(i, '&');
            break;
        }
    }
    return text;
}

void FormWindow::takeMnemonics() {
    // The letters the controls' own captions and the description's labels hold, so that a
    // label the generic rules make never takes one of them.
    for (forms::Control* c : form_.controls())
        if (QChar ch = mnemonicOf(captionOf(*c)); !ch.isNull()) mnemonics_.insert(ch);
    // Only label items count here, because the description's other items are control names.
    for (const auto& section : parseLayout(screenLayout(form_.Name())))
        for (const auto& line : section.lines)
            for (const auto& group : line.groups)
                for (const auto& item : group)
                    if (QChar ch = mnemonicOf(item.text); item.isLabel && !ch.isNull())
                        mnemonics_.insert(ch);
}

// The buddy makes the label's mnemonic move focus to the control. fieldLabels_ lets sync hide or
// disable the label along with its control.
QLabel* FormWindow::labelFor(const std::string& text, ControlView* buddy) {
    auto* label = new QLabel(QString::fromStdString(text));
    if (buddy) {
        label->setBuddy(buddy->focusTarget());
        fieldLabels_.push_back({label, buddy});
    }
    return label;
}

// Adds one description line at row and advances row, except for Hidden lines. placed keeps any
// control from being added twice.
void FormWindow::placeLine(QGridLayout* grid, int& row, const LayoutLine& line, int columns,
                           std::set<forms::Control*>& placed) {
    // The widgets of one group, labels tied to the control after them.
    auto widgetsOf = [&](const std::vector<LayoutItem>& items) {
        std::vector<QWidget*> out;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].isLabel) {
                ControlView* next = nullptr;
                // A label item is tied to the control only when a control item follows it
                // directly.
                if (i + 1 < items.size() && !items[i + 1].isLabel)
                    if (forms::Control* c = named(items[i + 1].text)) next = viewOf(*c);
                out.push_back(labelFor(items[i].text, next));
                continue;
            }
            forms::Control* c = named(items[i].text);
            ControlView* view = c ? viewOf(*c) : nullptr;
            // Names with no control, controls without a view, and controls already placed are
            // skipped silently.
            if (!view || placed.count(c)) continue;
            placed.insert(c);
            out.push_back(view->widget());
        }
        return out;
    };
    auto hbox = [](const std::vector<QWidget*>& widgets, bool right) {
        auto* box = new QHBoxLayout;
        box->setContentsMargins(0, 0, 0, 0);
        // The leading stretch pushes right-aligned rows such as buttons to the right. The count
        // check below offsets for that stretch item.
        if (right) box->addStretch(1);
        for (QWidget* w : widgets) {
            // a label inside a row starts a new pair: room before it
            if (qobject_cast<QLabel*>(w) && box->count() > (right ? 1 : 0)) box->addSpacing(10);
            box->addWidget(w);
        }
        return box;
    };
    switch (line.kind) {
        case LayoutLine::Kind::Field: {
            // Each group takes two grid columns: a right-aligned label, then its control or
            // controls.
            int column = 0;
            for (const auto& group : line.groups) {
                // The last pair of a short line takes the rest of the row.
                const int span = &group == &line.groups.back() ? columns - column - 1 : 1;
                // Example: with 4 columns and one group, column is 0 and span is 3, so the control
                // covers grid columns 1 to 3. An empty group leaves column where it was.
                if (group.empty()) continue;
                std::vector<LayoutItem> rest = group;
                QWidget* label = nullptr;
                // The label is either a text item or a Label control followed by another item. A
                // Label control used this way counts as placed.
                if (rest.front().isLabel) {
                    ControlView* next = nullptr;
                    if (rest.size() > 1)
                        if (forms::Control* c = named(rest[1].text)) next = viewOf(*c);
                    label = labelFor(rest.front().text, next);
                    rest.erase(rest.begin());
                } else if (forms::Control* c = named(rest.front().text);
                           c && roleOf(*c) == Role::Label && rest.size() > 1) {
                    label = viewOf(*c)->widget();
                    placed.insert(c);
                    if (forms::Control* next = named(rest[1].text))
                        if (ControlView* v = viewOf(*next))
                            static_cast<QLabel*>(label)->setBuddy(v->focusTarget());
                    rest.erase(rest.begin());
                }
                if (label) grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
                const auto widgets = widgetsOf(rest);
                if (widgets.size() == 1)
                    grid->addWidget(widgets[0], row, column + 1, 1, span);
                else
                    grid->addLayout(hbox(widgets, false), row, column + 1, 1, span);
                column += 2;
            }
            break;
        }
        case LayoutLine::Kind::Row:
            grid->addLayout(hbox(widgetsOf(line.groups[0]), false), row, 0, 1, columns);
            break;
        case LayoutLine::Kind::Grow: {
            const auto widgets = widgetsOf(line.groups[0]);
            if (widgets.size() == 1)
                grid->addWidget(widgets[0], row, 0, 1, columns);
            else
                grid->addLayout(hbox(widgets, false), row, 0, 1, columns);
            // The list row takes the spare height. sync sets the stretch to 0 when the list is
            // hidden.
            grid->setRowStretch(row, 1);
            // A hidden list gives its spare height back (see sync).
            if (!line.groups[0].empty())
                if (forms::Control* c = named(line.groups[0].back().text))
                    if (ControlView* v = viewOf(*c)) growRows_.push_back({grid, row, v});
            break;
        }
        case LayoutLine::Kind::Buttons:
            grid->addLayout(hbox(widgetsOf(line.groups[0]), true), row, 0, 1, columns);
            break;
        case LayoutLine::Kind::Hidden:
            return;  // no widgets (see the constructor)
    }
    // Each line placed uses exactly one grid row.
    ++row;
}

void FormWindow::layoutContainer(const std::string& key, QWidget* host) {
    // The container's controls, in tab order.
    std::vector<forms::Control*> mine;
    // Tab order decides the order of generic lines. Every control of this container is reparented
    // to host before any line is placed.
    for (forms::Control* c : form_.tabOrder())
        if (viewOf(*c) && containerKey(*c) == key) mine.push_back(c);
    for (forms::Control* c : mine) viewOf(*c)->widget()->setParent(host);

    std::vector<LayoutLine> lines;
    // Section names are compared without regard to case. Several sections for the same key are
    // joined in order.
    for (const auto& section : parseLayout(screenLayout(form_.Name())))
        if (QString::fromStdString(section.container)
                .compare(QString::fromStdString(key), Qt::CaseInsensitive) == 0)
            lines.insert(lines.end(), section.lines.begin(), section.lines.end());
    std::set<forms::Control*> placed;
    std::vector<LayoutLine> described;
    for (auto& line : lines) described.push_back(line);

    // What the description leaves out, by the generic rules.
    auto isPlacedByName = [&](forms::Control* c) {
        const std::string name = controlName(*c);
        for (const auto& line : lines)
            for (const auto& group : line.groups)
                for (const auto& item : group)
                    if (!item.isLabel &&
                        QString::fromStdString(item.text).compare(QString::fromStdString(name),
                                                                  Qt::CaseInsensitive) == 0)
                        return true;
        return false;
    };
    std::vector<LayoutLine> generic;
    std::vector<LayoutItem> buttons;
    std::vector<std::vector<LayoutItem>> fields;
    forms::Control* pendingLabel = nullptr;
    std::vector<LayoutItem> toggles;
    // Consecutive check boxes and option buttons share one row. Any other role ends the run.
    auto flushToggles = [&] {
        if (toggles.empty()) return;
        generic.push_back({LayoutLine::Kind::Row, {toggles}});
        toggles.clear();
    };
    // A Label control that no input follows gets a row of its own.
    auto flushLabel = [&] {
        if (!pendingLabel) return;
        generic.push_back(
            {LayoutLine::Kind::Row, {{LayoutItem{false, controlName(*pendingLabel)}}}});
        pendingLabel = nullptr;
    };
    std::vector<size_t> fieldLines;
    for (forms::Control* c : mine) {
        if (isPlacedByName(c)) continue;
        // Records every control the generic rules place.
        undescribed_.push_back(c);
        const std::string name = controlName(*c);
        const Role role = roleOf(*c);
        if (role != Role::Toggle) flushToggles();
        switch (role) {
            case Role::Label:
                flushLabel();
                pendingLabel = c;
                break;
            case Role::Input: {
                std::vector<LayoutItem> group;
                // With a preceding Label control, its name becomes the label item and is placed
                // through the Label-control branch of placeLine. Otherwise a generated caption
                // with a mnemonic is used.
                group.push_back(pendingLabel
                                    ? LayoutItem{false, controlName(*pendingLabel)}
                                    : LayoutItem{true, mnemonicLabel(c->Name()).toStdString()});
                group.push_back({false, name});
                pendingLabel = nullptr;
                fieldLines.push_back(generic.size());
                generic.push_back({LayoutLine::Kind::Field, {group}});
                break;
            }
            case Role::Toggle:
                flushLabel();
                toggles.push_back({false, name});
                break;
            case Role::Grow:
                flushLabel();
                generic.push_back({LayoutLine::Kind::Grow, {{LayoutItem{false, name}}}});
                break;
            case Role::Frame:
                flushLabel();
                generic.push_back({LayoutLine::Kind::Row, {{LayoutItem{false, name}}}});
                break;
            case Role::Button:
                flushLabel();
                buttons.push_back({false, name});
                break;
        }
    }
    flushToggles();
    flushLabel();
    // Many fields: two to a row (consecutive field lines merged).
    if (fieldLines.size() > 6) {
        std::vector<LayoutLine> merged;
        for (size_t i = 0; i < generic.size(); ++i) {
            if (generic[i].kind == LayoutLine::Kind::Field && i + 1 < generic.size() &&
                generic[i + 1].kind == LayoutLine::Kind::Field) {
                LayoutLine both = generic[i];
                both.groups.push_back(generic[i + 1].groups[0]);
                merged.push_back(both);
                ++i;
            } else {
                merged.push_back(generic[i]);
            }
        }
        generic = std::move(merged);
    }
    // On the form itself, buttons form a right-aligned Buttons line pinned to the bottom. Inside a
    // frame or tab page they form a plain row.
    if (!buttons.empty())
        generic.push_back(
            {key == "form" ? LayoutLine::Kind::Buttons : LayoutLine::Kind::Row, {buttons}});

    // Described lines first, then the rest; a described button row stays last.
    std::vector<LayoutLine> all;
    std::vector<LayoutLine> described_buttons;
    // Described Buttons lines move after all generic lines.
    for (auto& line : described)
        (line.kind == LayoutLine::Kind::Buttons ? described_buttons : all).push_back(line);
    all.insert(all.end(), generic.begin(), generic.end());
    all.insert(all.end(), described_buttons.begin(), described_buttons.end());

    // Two columns per group of the widest field line, with at least 2. Only control columns (1, 3,
    // ...) stretch, so labels keep their natural width.
    int columns = 2;
    for (const auto& line : all)
        if (line.kind == LayoutLine::Kind::Field)
            columns = std::max(columns, static_cast<int>(line.groups.size()) * 2);
    auto* grid = new QGridLayout(host);
    if (key != "form")
        grid->setContentsMargins(8, 6, 8, 6);
    else
        grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    for (int c = 1; c < columns; c += 2) grid->setColumnStretch(c, 1);
    int row = 0;
    bool grows = false;
    for (const auto& line : all) {
        // When no Grow line came before the buttons, an empty stretching row pushes them to the
        // window's bottom.
        if (line.kind == LayoutLine::Kind::Buttons && key == "form" && !grows) {
            grid->setRowStretch(row, 1);  // nothing grows: the buttons stay at the bottom
            ++row;
        }
        grows = grows || line.kind == LayoutLine::Kind::Grow;
        placeLine(grid, row, line, columns, placed);
    }
    // In a frame or tab page with nothing growing, a trailing stretch row keeps the lines packed
    // at the top.
    if (!grows && key != "form") grid->setRowStretch(row, 1);
}

// A "-" caption becomes a separator and an item with children becomes a submenu, filled
// recursively. Other items become actions that send forms::input::menu as a person action.
void FormWindow::fillMenu(QMenu* menu, forms::Menu& title) {
    for (forms::Menu* item : title.items()) {
        if (item->Caption() == "-") {
            actions_[item] = menu->addSeparator();
            continue;
        }
        if (!item->items().empty()) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item->Caption()));
            actions_[item] = sub->menuAction();
            fillMenu(sub, *item);
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item->Caption()));
        actions_[item] = action;
        forms::Menu* entry = item;
        // The entry pointer is captured by value, and the lambda runs later when the person
        // clicks.
        QObject::connect(action, &QAction::triggered, this, [this, entry] {
            binding_.person([entry] { forms::input::menu(*entry); });
        });
    }
}

QAction* FormWindow::actionOf(const forms::Menu& menu) const {
    auto it = actions_.find(&menu);
    return it == actions_.end() ? nullptr : it->second;
}

// Builds a temporary menu on the stack. Entries left by an earlier popup, whose action is null or
// has no parent, are dropped from actions_ first.
void FormWindow::popup(forms::Menu& title) {
    QMenu menu(this);
    for (auto it = actions_.begin(); it != actions_.end();) {
        // entries of an earlier popup
        if (!it->second || it->second->parent() == nullptr)
            it = actions_.erase(it);
        else
            ++it;
    }
    fillMenu(&menu, title);
    // Syncs first, so the new actions show the model's current enabled, visible and checked state.
    sync();
    QPoint at = QCursor::pos();
    // When the binding asks for it, the menu opens over the focus widget, a third across and
    // halfway down. Its first usable action is made active for the keyboard. Otherwise the menu
    // opens at the mouse cursor.
    if (QWidget* focus = QApplication::focusWidget(); binding_.menuAtFocus() && focus) {
        at = focus->mapToGlobal(QPoint(focus->width() / 3, focus->height() / 2));
        for (QAction* a : menu.actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                menu.setActiveAction(a);
                break;
            }
    }
    // exec blocks until the menu closes.
    menu.exec(at);
    // The top-level entries are removed because the menu owning their actions is destroyed at the
    // end of this scope.
    for (forms::Menu* item : title.items()) actions_.erase(item);
}

// Touches only views marked dirty, each label or row following its control.
void FormWindow::sync() {
    const QString caption = QString::fromStdString(form_.Caption());
    if (windowTitle() != caption) setWindowTitle(caption);
    // Only the controls that told of a change (their labels and rows follow them).
    for (auto& [grid, row, view] : growRows_) {
        // A hidden list gives stretch 0, so the other rows take its height.
        const int stretch = view->control().Visible() ? 1 : 0;
        if (view->dirty() && grid->rowStretch(row) != stretch) grid->setRowStretch(row, stretch);
    }
    for (auto& [label, view] : fieldLabels_) {
        if (!view->dirty()) continue;
        const bool visible = view->control().Visible();
        // setVisible is called only when the label's state differs from the control's.
        if (label->isHidden() == visible) label->setVisible(visible);
        if (label->isEnabled() != view->control().Enabled())
            label->setEnabled(view->control().Enabled());
    }
    for (auto& view : views_)
        if (view->dirty()) view->sync();
    for (auto& [menu, action] : actions_) {
        if (!action) continue;
        if (!action->isSeparator() && action->text() != QString::fromStdString(menu->Caption()))
            action->setText(QString::fromStdString(menu->Caption()));
        action->setEnabled(menu->Enabled());
        action->setVisible(menu->Visible());
        // An item is checkable only while checked, so an unchecked item shows no check mark.
        action->setCheckable(menu->Checked());
        action->setChecked(menu->Checked());
    }
    // The hourglass pointer maps to the wait cursor, and the cursor changes only on a mismatch.
    const bool busy = form_.MousePointer() == forms::vbHourglass;
    if (busy != (cursor().shape() == Qt::WaitCursor)) {
        if (busy)
            setCursor(Qt::WaitCursor);
        else
            unsetCursor();
    }
    // Sizing happens once, on the first sync. It uses the window's screen or else the primary
    // screen, and falls back to kLargestWindow when neither exists.
    if (!sized_) {
        sized_ = true;
        QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
        resize(sizeFor(shownOn ? shownOn->availableGeometry().size() : kLargestWindow));
    }
}

// The widths are checked in order. Example: room 800x600, wanted 700x650, margins 20x18 and bar
// 16: 668 > 600 adds the bar to the width (716); 736 <= 800 adds nothing; the result 736x668 is
// bounded to 736x600.
QSize FormWindow::sizeFor(QSize screenArea) const {
    const QSize room = screenArea.boundedTo(kLargestWindow);
    QSize wanted = content_->sizeHint().expandedTo(describedSize());
    const QMargins m = layout()->contentsMargins();
    QSize frame(m.left() + m.right(), m.top() + m.bottom());
    if (menuBar_) frame.rheight() += menuBar_->sizeHint().height();
    // A scroll bar in one direction takes room from the other.
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    if (wanted.height() + frame.height() > room.height()) wanted.rwidth() += bar;
    if (wanted.width() + frame.width() > room.width()) wanted.rheight() += bar;
    return (wanted + frame).boundedTo(room);
}

// The description's preferred size. sizeFor takes the larger of it and the content hint in each
// direction.
QSize FormWindow::describedSize() const {
    const PreferredSize size = preferredSize(screenLayout(form_.Name()));
    return {size.width, size.height};
}

// Restores a minimized window and shows a hidden one before raising and activating it.
void FormWindow::bringToFront() {
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible()) show();
    raise();
    activateWindow();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the form decides (QueryUnload); the binding closes the window after
    // Close requests are dropped while syncing or while the form is loading. Otherwise the form's
    // own close handling runs as a person action.
    if (binding_.syncing() || form_.loading()) return;
    forms::Form* f = &form_;
    binding_.person([f] { forms::input::close(*f); });
}

void FormWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Reacts only when this window becomes active.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    // Skips activation caused by the program itself: syncing, a scripted run, or a person action
    // in progress.
    if (binding_.syncing() || binding_.scripted() || binding_.inPerson()) return;
    // The person brought this window to the front: it becomes the active form.
    if (form_.shown() && forms::activeForm() != &form_) {
        forms::Form* f = &form_;
        binding_.person([f] { f->Show(forms::vbModeless); });
    }
}

}  // namespace siq::forms_qt
