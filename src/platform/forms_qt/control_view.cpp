/*
 * Builds and refreshes one toolkit widget for each form control. makeView picks a view class by
 * the control's dynamic type. Each view's sync copies the shared state (visibility, enabled,
 * tooltip) and then its own properties through syncOwn, writing only what differs and blocking the
 * widget's signals where setters would emit. Input coming back from a widget (caret and selection,
 * combo choice, tab change, date change, mnemonic click) is run as the person's action through the
 * Binding, and is dropped while the binding is syncing. Text positions are converted between the
 * control's byte offsets and the widget's characters, and grids are shown through a table model
 * that reads cells only when the view asks.
 */
#include "platform/forms_qt/control_view.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/forms/forms.h"
#include "platform/forms/input.h"
#include "platform/forms_qt/binding.h"

namespace siq::forms_qt {

namespace {

// A column never narrower than its heading (the screens' widths were set for another font).
int columnWidth(const QHeaderView* header, const QString& heading, int twips) {
    // The twips are converted at 15 per pixel, and the heading's measured width plus a margin wins
    // when it is larger: 900 twips gives 60 pixels, but a heading measuring 70 pixels makes the
    // column 88.
    return std::max(pixels(twips), header->fontMetrics().horizontalAdvance(heading) + 18);
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// "&Save" shows as a mnemonic on buttons and boxes; "&&" stays one ampersand.
void setIfDifferent(QLabel* w, const QString& text) {
    // Compared first, so a sync with nothing changed leaves the label as it is.
    if (w->text() != text) w->setText(text);
}

// Byte offsets of the screens' texts as character positions of the widget's.
int charsOf(const std::string& text, int bytes) {
    // The first bytes are decoded as UTF-8 and counted as QString units, with the count capped at
    // the text's length: for "éa", 2 bytes are 1 character, because "é" takes two bytes.
    return static_cast<int>(
        QString::fromUtf8(text.data(), std::min<int>(bytes, text.size())).size());
}
// The inverse of charsOf: the first characters are encoded again and their bytes counted, so for
// "éa", 1 character is 2 bytes.
int bytesOf(const QString& text, int chars) {
    return static_cast<int>(text.left(chars).toUtf8().size());
}

// The action runs only when a binding exists and is not syncing. Signals that a widget emits while
// sync writes to it therefore never come back as the person's input; they are dropped, not queued.
void person(const std::function<void()>& action) {
    if (Binding* b = Binding::current(); b && !b->syncing()) b->person(action);
}

// Any value other than the right or centre constant is shown left-aligned. Left and right are also
// centred vertically.
Qt::Alignment columnAlignment(int a) {
    if (a == forms::lvwColumnRight) return Qt::AlignRight | Qt::AlignVCenter;
    if (a == forms::lvwColumnCenter) return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Only the horizontal part of the grid's alignment is kept; top and bottom are shown centred
// vertically. General alignment looks at the cell's text: "  12.5 " parses as a number after
// trimming and goes right, while "12a" goes left. Left and unknown values go left.
Qt::Alignment flexAlignment(int a, const std::string& text) {
    switch (a) {
        case forms::flexAlignCenterTop:
        case forms::flexAlignCenterCenter:
        case forms::flexAlignCenterBottom:
            return Qt::AlignCenter;
        case forms::flexAlignRightTop:
        case forms::flexAlignRightCenter:
        case forms::flexAlignRightBottom:
            return Qt::AlignRight | Qt::AlignVCenter;
        case forms::flexAlignGeneral: {
            bool number = false;
            QString(qs(text)).trimmed().toDouble(&number);
            return number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        }
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// A colour the screens set themselves (not a system colour, not the control's default).
bool ownColor(int bgr, int plain) {
    // A negative value or one with the high bit set is not the screen's own colour, and neither is
    // the control's default: 0x80000005 gives false, and 0xFFFFFF with plain 0xFFFFFF gives false.
    return bgr >= 0 && (bgr & 0x80000000) == 0 && bgr != plain;
}

// When the control has no colour of its own, the default palette's colour for the role is used, so
// clearing a colour restores the default. The early return keeps setPalette from being called on
// every sync.
void setRole(QWidget* w, QPalette::ColorRole role, int bgr, int plain) {
    QPalette p = w->palette();
    const QColor want = ownColor(bgr, plain) ? colorOf(bgr) : QPalette().color(role);
    if (p.color(role) == want) return;
    p.setColor(role, want);
    w->setPalette(p);
}

// --- text box

class TextBoxView : public ControlView {
  public:
    // The kind of widget is decided once, from MultiLine when the view is made; syncOwn then works
    // with whichever widget was made.
    explicit TextBoxView(forms::TextBox& c)
        : ControlView(c, c.MultiLine() ? static_cast<QWidget*>(new QPlainTextEdit)
                                       : static_cast<QWidget*>(new QLineEdit)),
          box_(c) {
        if (auto* e = line()) e->setContextMenuPolicy(Qt::NoContextMenu);
        if (auto* e = plain()) {
            e->setContextMenuPolicy(Qt::NoContextMenu);
            e->setTabChangesFocus(true);
            // The height is capped at about three text lines.
            e->setMaximumHeight(e->fontMetrics().lineSpacing() * 3 + 12);
        }
    }
    Mouse mouse() const override { return Mouse::Native; }
    // A plain text edit takes its mouse input on its viewport, so both widgets are listed for the
    // binding to map back to this view.
    std::vector<QWidget*> inputWidgets() const override {
        if (auto* e = plain()) return {e, e->viewport()};
        return {widget()};
    }
    // Only the single-line box reports the caret. Both signals are needed because moving the caret
    // without selecting emits only cursorPositionChanged.
    void connectPerson() override {
        // Where the person puts the caret or selects with the mouse.
        if (auto* e = line())
            QObject::connect(e, &QLineEdit::selectionChanged, e, [this] { takeSelection(); });
        if (auto* e = line())
            QObject::connect(e, &QLineEdit::cursorPositionChanged, e, [this] { takeSelection(); });
    }

  protected:
    // A MaxLength of 0 or less allows 32767 characters. Any non-empty PasswordChar switches to the
    // toolkit's password echo, whatever the character. Alignment 1 is right, 2 is centre, and
    // anything else is left.
    void syncOwn() override {
        const QString text = qs(box_.Text());
        if (auto* e = line()) {
            QSignalBlocker block(e);
            if (e->text() != text) e->setText(text);
            e->setReadOnly(box_.Locked());
            e->setMaxLength(box_.MaxLength() > 0 ? box_.MaxLength() : 32767);
            e->setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
            e->setAlignment(box_.Alignment() == 1   ? Qt::AlignRight | Qt::AlignVCenter
                            : box_.Alignment() == 2 ? Qt::AlignCenter
                                                    : Qt::AlignLeft | Qt::AlignVCenter);
            // The byte selection becomes characters: for text "éab" with SelStart 2 and SelLength
            // 1, start is 1 and the end charsOf(3) is 2, so the length is 1. The widget is written
            // only when its selection or caret differs.
            const int start = charsOf(box_.Text(), box_.SelStart());
            const int length = charsOf(box_.Text(), box_.SelStart() + box_.SelLength()) - start;
            if (length > 0) {
                if (e->selectionStart() != start || e->selectedText().size() != length)
                    e->setSelection(start, length);
            } else if (e->cursorPosition() != start || e->hasSelectedText()) {
                e->setCursorPosition(start);
            }
            setRole(e, QPalette::Base, box_.BackColor(), 0xFFFFFF);
            setRole(e, QPalette::Text, box_.ForeColor(), 0);
        } else if (auto* p = plain()) {
            QSignalBlocker block(p);
            QString shown = text;
            shown.replace("\r\n", "\n");
            if (p->toPlainText() != shown) p->setPlainText(shown);
            p->setReadOnly(box_.Locked());
        }
    }

  private:
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget()); }
    QPlainTextEdit* plain() const { return qobject_cast<QPlainTextEdit*>(widget()); }
    // The positions are converted against the widget's text, so they match the control's bytes
    // only when both texts agree; otherwise nothing is taken. A caret with no selection gives
    // length 0. An unchanged selection returns early, so the widget echoing a sync does not become
    // an action.
    void takeSelection() {
        Binding* b = Binding::current();
        if (!b || b->syncing()) return;
        auto* e = line();
        const QString text = e->text();
        if (text != qs(box_.Text())) return;
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const int length = e->hasSelectedText() ? static_cast<int>(e->selectedText().size()) : 0;
        const int byteStart = bytesOf(text, start);
        const int byteLength = bytesOf(text, start + length) - byteStart;
        if (byteStart == box_.SelStart() && byteLength == box_.SelLength()) return;
        b->person([&] {
            box_.setSelStart(byteStart);
            box_.setSelLength(byteLength);
        });
    }
    forms::TextBox& box_;
};

// --- label, frame, buttons

class LabelView : public ControlView {
  public:
    // Plain text, so captions are never read as rich text.
    explicit LabelView(forms::Label& c) : ControlView(c, new QLabel), label_(c) {
        auto* l = static_cast<QLabel*>(widget());
        l->setTextFormat(Qt::PlainText);
    }

  protected:
    // Without a buddy the label shows no mnemonic, so "&&" is collapsed here to keep one
    // ampersand; a single "&" is left as it is. Alignment 1 is right, 2 is centre, and anything
    // else is left.
    void syncOwn() override {
        auto* l = static_cast<QLabel*>(widget());
        QString text = qs(label_.Caption());
        text.replace("\r\n", "\n");
        if (!l->buddy()) text.replace("&&", "&");
        setIfDifferent(l, text);
        l->setWordWrap(label_.WordWrap());
        l->setAlignment((label_.Alignment() == 1   ? Qt::AlignRight
                         : label_.Alignment() == 2 ? Qt::AlignHCenter
                                                   : Qt::AlignLeft) |
                        Qt::AlignVCenter);
        setRole(l, QPalette::WindowText, label_.ForeColor(), 0);
    }

  private:
    forms::Label& label_;
};

class FrameView : public ControlView {
  public:
    // Every page number gives the group box itself, so the frame's children are placed directly in
    // it.
    explicit FrameView(forms::Frame& c) : ControlView(c, new QGroupBox), frame_(c) {}
    QWidget* pageWidget(int) const override { return widget(); }
    Mouse mouse() const override { return Mouse::Native; }

  protected:
    void syncOwn() override {
        auto* g = static_cast<QGroupBox*>(widget());
        if (g->title() != qs(frame_.Caption())) g->setTitle(qs(frame_.Caption()));
    }

  private:
    forms::Frame& frame_;
};

class ButtonView : public ControlView {
  public:
    // Without auto-default, a focused button never becomes the default; only the control's Default
    // property sets it in syncOwn.
    explicit ButtonView(forms::CommandButton& c) : ControlView(c, new QPushButton), button_(c) {
        static_cast<QPushButton*>(widget())->setAutoDefault(false);
    }
    void connectPerson() override { pressedByMnemonic(button_); }

  protected:
    void syncOwn() override {
        auto* b = static_cast<QPushButton*>(widget());
        if (b->text() != qs(button_.Caption())) b->setText(qs(button_.Caption()));
        b->setDefault(button_.Default());
    }

  private:
    forms::CommandButton& button_;
};

// Tristate is on only while the value is grayed, so a click on a checked or unchecked box never
// cycles to the partial state.
class CheckView : public ControlView {
  public:
    explicit CheckView(forms::CheckBox& c) : ControlView(c, new QCheckBox), check_(c) {}
    void connectPerson() override { pressedByMnemonic(check_); }

  protected:
    void syncOwn() override {
        auto* b = static_cast<QCheckBox*>(widget());
        QSignalBlocker block(b);
        if (b->text() != qs(check_.Caption())) b->setText(qs(check_.Caption()));
        b->setTristate(check_.Value() == forms::vbGrayed);
        b->setCheckState(check_.Value() == forms::vbChecked  ? Qt::Checked
                         : check_.Value() == forms::vbGrayed ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
    }

  private:
    forms::CheckBox& check_;
};

class OptionView : public ControlView {
  public:
    explicit OptionView(forms::OptionButton& c) : ControlView(c, new QRadioButton), option_(c) {
        // The group is the controls' own (the buttons of one container).
        static_cast<QRadioButton*>(widget())->setAutoExclusive(false);
    }
    void connectPerson() override { pressedByMnemonic(option_); }

  protected:
    void syncOwn() override {
        auto* b = static_cast<QRadioButton*>(widget());
        QSignalBlocker block(b);
        if (b->text() != qs(option_.Caption())) b->setText(qs(option_.Caption()));
        b->setChecked(option_.Value());
    }

  private:
    forms::OptionButton& option_;
};

// --- combo box and list box

class ComboView : public ControlView {
  public:
    // NoInsert keeps Enter in the editable box from adding the typed text as an item. The width is
    // sized for at least 8 characters.
    explicit ComboView(forms::ComboBox& c) : ControlView(c, new QComboBox), combo_(c) {
        box()->setInsertPolicy(QComboBox::NoInsert);
        box()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box()->setMinimumContentsLength(8);
    }
    Mouse mouse() const override { return Mouse::Native; }
    std::vector<QWidget*> inputWidgets() const override {
        if (box()->lineEdit()) return {widget(), box()->lineEdit()};
        return {widget()};
    }
    // activated is emitted for the person's choice, not for setCurrentIndex in sync. The chosen
    // index goes to input::row as the person's action.
    void connectPerson() override {
        QObject::connect(box(), &QComboBox::activated, box(),
                         [this](int i) { person([&] { forms::input::row(combo_, i); }); });
    }

  protected:
    // Editability follows Style. A box that becomes editable gets a new line edit, which is
    // registered with the binding so its input reaches this view. The items are rebuilt only when
    // the count or any item's text differs.
    void syncOwn() override {
        QComboBox* b = box();
        QSignalBlocker block(b);
        const bool editable = combo_.Style() != forms::vbComboDropdownList;
        if (b->isEditable() != editable) {
            b->setEditable(editable);
            if (editable) {
                b->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
                if (Binding* binding = Binding::current())
                    binding->registerInputs(*this);  // the new editor
            }
        }
        bool same = b->count() == combo_.ListCount();
        for (int i = 0; same && i < b->count(); ++i) same = b->itemText(i) == qs(combo_.List(i));
        if (!same) {
            b->clear();
            for (int i = 0; i < combo_.ListCount(); ++i) b->addItem(qs(combo_.List(i)));
        }
        // A ListIndex of -1 leaves the box with no current item.
        if (b->currentIndex() != combo_.ListIndex()) b->setCurrentIndex(combo_.ListIndex());
        if (editable && b->lineEdit()->text() != qs(combo_.Text()))
            b->lineEdit()->setText(qs(combo_.Text()));
        if (editable) b->lineEdit()->setReadOnly(combo_.Locked());
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    forms::ComboBox& combo_;
};

class ListBoxView : public ControlView {
  public:
    explicit ListBoxView(forms::ListBox& c) : ControlView(c, new QListWidget), list_(c) {}
    std::vector<QWidget*> inputWidgets() const override {
        return {widget(), static_cast<QListWidget*>(widget())->viewport()};
    }
    // Rows are 1-based and 0 means no item under the point: a point on the third item gives 3.
    int rowAt(QWidget*, QPoint p) const override {
        auto* w = static_cast<QListWidget*>(widget());
        QListWidgetItem* item = w->itemAt(p);
        return item ? w->row(item) + 1 : 0;
    }
    // ListIndex -1 becomes 0, meaning no row selected.
    int selectedRow() const override { return list_.ListIndex() + 1; }
    // The row is scrolled into view, and the point is the centre of its rectangle in viewport
    // coordinates, which is why the viewport is returned. A row out of range returns nullptr and
    // leaves the point as it was.
    QWidget* rowPoint(int row, QPoint& at) const override {
        auto* w = static_cast<QListWidget*>(widget());
        if (row < 1 || row > w->count()) return nullptr;
        w->scrollToItem(w->item(row - 1));
        at = w->visualItemRect(w->item(row - 1)).center();
        return w->viewport();
    }

  protected:
    // As in the combo box, the items are rebuilt only when the count or a text differs, and
    // otherwise left in place.
    void syncOwn() override {
        auto* w = static_cast<QListWidget*>(widget());
        QSignalBlocker block(w);
        bool same = w->count() == list_.ListCount();
        for (int i = 0; same && i < w->count(); ++i) same = w->item(i)->text() == qs(list_.List(i));
        if (!same) {
            w->clear();
            for (int i = 0; i < list_.ListCount(); ++i) w->addItem(qs(list_.List(i)));
        }
        if (w->currentRow() != list_.ListIndex()) w->setCurrentRow(list_.ListIndex());
    }

  private:
    forms::ListBox& list_;
};

// --- list view

class ListViewView : public ControlView {
  public:
    // A tree with no root decoration serves as a flat, multi-column list with one selected row.
    explicit ListViewView(forms::ListView& c) : ControlView(c, new QTreeWidget), list_(c) {
        QTreeWidget* t = tree();
        t->setRootIsDecorated(false);
        t->setUniformRowHeights(true);
        t->setAllColumnsShowFocus(true);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setAlternatingRowColors(true);
        t->header()->setStretchLastSection(true);
        t->setMouseTracking(true);
        t->viewport()->setMouseTracking(true);
    }
    std::vector<QWidget*> inputWidgets() const override {
        return {widget(), tree()->viewport(), tree()->header()};
    }
    // Points on the header or frame give 0. Only the viewport maps to a 1-based row.
    int rowAt(QWidget* w, QPoint p) const override {
        if (w != tree()->viewport()) return 0;
        QTreeWidgetItem* item = tree()->itemAt(p);
        return item ? tree()->indexOfTopLevelItem(item) + 1 : 0;
    }
    // The selected item's Index is used directly as the 1-based row, the same numbering sync uses
    // with ListItems.Item.
    int selectedRow() const override {
        return list_.SelectedItem() ? list_.SelectedItem()->Index() : 0;
    }
    // The point sits 20 pixels into the row, or halfway across a narrower row, at its vertical
    // centre.
    QWidget* rowPoint(int row, QPoint& at) const override {
        QTreeWidget* t = tree();
        if (row < 1 || row > t->topLevelItemCount()) return nullptr;
        t->scrollToItem(t->topLevelItem(row - 1));
        QRect r = t->visualItemRect(t->topLevelItem(row - 1));
        at = QPoint(r.left() + std::min(20, r.width() / 2), r.center().y());
        return t->viewport();
    }

  protected:
    // Headers are 1-based and the tree keeps at least one column. The header labels are replaced
    // only when the column count or a text differs.
    void syncOwn() override {
        QTreeWidget* t = tree();
        QSignalBlocker block(t);
        const int columns = list_.ColumnHeaders.Count();
        QStringList headers;
        for (int c = 1; c <= columns; ++c) headers << qs(list_.ColumnHeaders.Item(c).Text());
        if (t->columnCount() != std::max(1, columns) || headerTexts() != headers) {
            t->setColumnCount(std::max(1, columns));
            t->setHeaderLabels(headers);
        }
        for (int c = 1; c <= columns; ++c) {
            const auto& h = list_.ColumnHeaders.Item(c);
            // A width of 0 or less hides the column. widths_ holds the last width set, so a column
            // the person resized keeps its size until the control's own width changes.
            const int width = columnWidth(t->header(), headers[c - 1], h.Width());
            t->setColumnHidden(c - 1, h.Width() <= 0);
            if (h.Width() > 0 && widths_.value(c - 1, -1) != width) {
                t->setColumnWidth(c - 1, width);
                widths_[c - 1] = width;
            }
            t->headerItem()->setTextAlignment(c - 1, columnAlignment(h.Alignment()));
        }
        // Rows are trimmed from the end or appended to match the count. Existing items are reused,
        // so only cells whose values differ are written.
        const int n = list_.ListItems.Count();
        while (t->topLevelItemCount() > n) delete t->takeTopLevelItem(t->topLevelItemCount() - 1);
        while (t->topLevelItemCount() < n) t->addTopLevelItem(new QTreeWidgetItem);
        const QColor plainText = t->palette().color(QPalette::Text);
        for (int i = 1; i <= n; ++i) {
            const forms::ListItem& item = list_.ListItems.Item(i);
            QTreeWidgetItem* row = t->topLevelItem(i - 1);
            // Column 0 uses the item's own colour, bold and tooltip. A sub-item overrides the
            // colour only when its colour is 0 or more and the tooltip only when its tooltip is
            // non-empty; bold from either one applies.
            for (int c = 0; c < std::max(1, columns); ++c) {
                const QString text = qs(item.column(c));
                if (row->text(c) != text) row->setText(c, text);
                int fore = item.ForeColor();
                bool bold = item.Bold();
                QString tip = qs(item.ToolTipText());
                if (const forms::ListSubItem* sub = c > 0 ? item.subItem(c) : nullptr) {
                    if (sub->ForeColor >= 0) fore = sub->ForeColor;
                    bold = bold || sub->Bold;
                    if (!sub->ToolTipText.empty()) tip = qs(sub->ToolTipText);
                }
                // A negative colour falls back to the palette's text colour.
                const QColor color = fore >= 0 ? colorOf(fore) : plainText;
                if (row->foreground(c).color() != color) row->setForeground(c, color);
                if (row->font(c).bold() != bold) {
                    QFont f = row->font(c);
                    f.setBold(bold);
                    row->setFont(c, f);
                }
                if (row->toolTip(c) != tip) row->setToolTip(c, tip);
                // Alignment is set only for columns that have a header, so with no headers column
                // 0 keeps its default.
                if (c < columns) {
                    const Qt::Alignment a =
                        columnAlignment(list_.ColumnHeaders.Item(c + 1).Alignment());
                    if (row->textAlignment(c) != static_cast<int>(a)) row->setTextAlignment(c, a);
                }
            }
        }
        // The current item and the selection both follow the control; when nothing is selected,
        // both are cleared.
        const int selected = selectedRow();
        QTreeWidgetItem* want = selected > 0 ? t->topLevelItem(selected - 1) : nullptr;
        if (t->currentItem() != want) t->setCurrentItem(want);
        if (want && !want->isSelected()) want->setSelected(true);
        if (!want) t->clearSelection();
        setRole(t, QPalette::Text, list_.ForeColor(), 0);
    }

  private:
    QTreeWidget* tree() const { return static_cast<QTreeWidget*>(widget()); }
    QStringList headerTexts() const {
        QStringList out;
        for (int c = 0; c < tree()->columnCount(); ++c) out << tree()->headerItem()->text(c);
        return out;
    }
    forms::ListView& list_;
    QMap<int, int> widths_;
};

// --- flex grid

// The grid's cells as a model: the view asks only for the cells it paints, so a register of a
// million rows costs no widget or item per cell.
class GridModel : public QAbstractTableModel {
  public:
    // rows_, cols_ and fixed_ are cached and changed only by follow(), so the view sees a new
    // shape only after a sync.
    explicit GridModel(forms::FlexGrid& grid) : grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols_;
    }
    // Model rows skip the fixed rows: with FixedRows 1, model row 0 is grid row 1. Bounds are
    // checked against the live grid, because the cached shape can lag behind it.
    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row() + fixed_, c = index.column();
        if (!index.isValid() || r >= grid_.Rows() || c >= grid_.Cols()) return {};
        switch (role) {
            case Qt::DisplayRole:
                return text(r, c);
            case Qt::BackgroundRole: {
                // A negative colour gives an empty variant, which leaves the view's default.
                const int back = grid_.cellBackColorAt(r, c);
                return back >= 0 ? QVariant(colorOf(back)) : QVariant();
            }
            case Qt::ForegroundRole: {
                const int fore = grid_.cellForeColorAt(r, c);
                return fore >= 0 ? QVariant(colorOf(fore)) : QVariant();
            }
            case Qt::TextAlignmentRole: {
                // A negative cell alignment falls back to the column's alignment.
                int align = grid_.cellAlignmentAt(r, c);
                if (align < 0) align = grid_.ColAlignment(c);
                return static_cast<int>(flexAlignment(align, std::string(grid_.cellText(r, c))));
            }
            default:
                return {};
        }
    }
    // With fixed rows, the headings are grid row 0's texts; without them, the headings are the
    // column numbers from 0.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        if (section >= grid_.Cols()) return {};
        return fixed_ > 0 ? text(0, section) : QString::number(section);
    }

    // After the grid changed: a new shape resets the view (true), else every cell is stale
    // (the view repaints only what it shows).
    bool follow() {
        // Rows exclude the fixed rows and are never negative: 1 row with 2 fixed gives 0.
        const int fixed = grid_.FixedRows();
        const int rows = std::max(0, grid_.Rows() - fixed), cols = grid_.Cols();
        if (rows != rows_ || cols != cols_ || fixed != fixed_) {
            beginResetModel();
            rows_ = rows;
            cols_ = cols;
            fixed_ = fixed;
            endResetModel();
            return true;
        }
        // The model cannot tell which cells changed, so the whole range is reported.
        if (rows > 0 && cols > 0) emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        if (cols > 0) emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        return false;
    }

  private:
    QString text(int r, int c) const {
        const std::string_view t = grid_.cellText(r, c);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }

    forms::FlexGrid& grid_;
    int rows_ = 0, cols_ = 0, fixed_ = 0;
};

class GridView : public ControlView {
  public:
    // The model is parented to the table, so it is deleted with it; model_ does not own it.
    explicit GridView(forms::FlexGrid& c)
        : ControlView(c, new QTableView), grid_(c), model_(new GridModel(c)) {
        QTableView* t = table();
        model_->setParent(t);
        t->setModel(model_);
        t->verticalHeader()->hide();
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Rows have a fixed height taken from the font, so row positions are found without
        // measuring each row.
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
        t->setMouseTracking(true);
        t->viewport()->setMouseTracking(true);
    }
    std::vector<QWidget*> inputWidgets() const override {
        return {widget(), table()->viewport(), table()->horizontalHeader()};
    }
    // The view row plus FixedRows gives the grid row: with FixedRows 1, view row 0 is grid row 1.
    // A point below the rows gives 0.
    int rowAt(QWidget* w, QPoint p) const override {
        if (w != table()->viewport()) return 0;
        const int r = table()->rowAt(p.y());
        return r < 0 ? 0 : r + grid_.FixedRows();
    }
    int selectedRow() const override { return grid_.Row(); }
    // The target column is the grid's Col. When that is out of range or hidden, the first visible
    // column is used instead. The point lies 4 pixels inside the cell's top-left corner.
    QWidget* rowPoint(int row, QPoint& at) const override {
        QTableView* t = table();
        const int r = row - grid_.FixedRows();
        if (r < 0 || r >= model_->rowCount()) return nullptr;
        const int cols = model_->columnCount();
        int col = std::max(0, grid_.Col());
        if (col >= cols || t->isColumnHidden(col)) col = 0;
        while (col < cols && t->isColumnHidden(col)) ++col;
        t->scrollTo(model_->index(r, std::min(col, cols - 1)));
        at = QPoint(t->columnViewportPosition(col) + 4, t->rowViewportPosition(r) + 4);
        return t->viewport();
    }

  protected:
    void syncOwn() override {
        QTableView* t = table();
        QSignalBlocker block(t);
        if (model_->follow()) widths_.clear();  // a reset header forgets its widths
        const int fixed = grid_.FixedRows();
        const int rows = model_->rowCount(), cols = model_->columnCount();
        for (int c = 0; c < cols; ++c) {
            const QString head = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const int twips = grid_.ColWidth(c);
            // ColWidth 0 hides the column. A negative width neither hides it nor sets a width, so
            // the toolkit's width stays.
            if (t->isColumnHidden(c) != (twips == 0)) t->setColumnHidden(c, twips == 0);
            const int width = columnWidth(t->horizontalHeader(), head, twips);
            if (twips > 0 && widths_.value(c, -1) != width) {
                t->setColumnWidth(c, width);
                widths_[c] = width;
            }
        }
        // The grid's Row minus the fixed rows is the view row: Row 0 with FixedRows 1 gives -1,
        // which clears the current index.
        const int current = grid_.Row() - fixed;
        if (current >= 0 && current < rows && cols > 0) {
            const int col = std::clamp(grid_.Col(), 0, cols - 1);
            const QModelIndex want = model_->index(current, col);
            if (t->currentIndex().row() != current) t->setCurrentIndex(want);
            if (!t->selectionModel()->isRowSelected(current, {})) t->selectRow(current);
        } else if (t->currentIndex().isValid()) {
            t->setCurrentIndex(QModelIndex());
        }
    }

  private:
    QTableView* table() const { return static_cast<QTableView*>(widget()); }
    forms::FlexGrid& grid_;
    GridModel* model_;
    QMap<int, int> widths_;
};

// --- tab control, date picker

class TabView : public ControlView {
  public:
    explicit TabView(forms::TabControl& c) : ControlView(c, new QTabWidget), tabs_(c) {}
    Mouse mouse() const override { return Mouse::Native; }
    // Pages are made on demand, one for each index up to the one asked for, so any page number has
    // a widget. They start with empty tab text, which syncOwn fills. pages_ is mutable because
    // this method is const.
    QWidget* pageWidget(int page) const override {
        QTabWidget* t = tabsWidget();
        while (static_cast<int>(pages_.size()) <= page) {
            auto* w = new QWidget;
            pages_.push_back(w);
            t->addTab(w, QString());
        }
        return pages_[page];
    }
    void connectPerson() override {
        // Indexes outside the tab count, and the tab the control already has, are ignored, so the
        // view following the control is not taken as a change.
        QObject::connect(tabsWidget(), &QTabWidget::currentChanged, tabsWidget(), [this](int i) {
            if (i >= 0 && i < tabs_.Tabs() && i != tabs_.Tab())
                person([&] { tabs_.guarded([&] { tabs_.setTab(i); }); });
        });
    }

  protected:
    // A page is ensured for each tab before its text, enabled state and visibility are set.
    void syncOwn() override {
        QTabWidget* t = tabsWidget();
        QSignalBlocker block(t);
        for (int i = 0; i < tabs_.Tabs(); ++i) {
            pageWidget(i);
            if (t->tabText(i) != qs(tabs_.TabCaption(i))) t->setTabText(i, qs(tabs_.TabCaption(i)));
            t->setTabEnabled(i, tabs_.TabEnabled(i));
            t->setTabVisible(i, tabs_.TabVisible(i));
        }
        if (t->currentIndex() != tabs_.Tab()) t->setCurrentIndex(tabs_.Tab());
    }

  private:
    QTabWidget* tabsWidget() const { return static_cast<QTabWidget*>(widget()); }
    forms::TabControl& tabs_;
    mutable std::vector<QWidget*> pages_;
};

// Date values count days from the day in the name: a value of 1 is Julian day 2415020, one day
// later.
constexpr qint64 kJulianOf18991230 = 2415019;

class DateView : public ControlView {
  public:
    // The date is shown as day/month/year, with a calendar popup.
    explicit DateView(forms::DatePicker& c) : ControlView(c, new QDateEdit), picker_(c) {
        auto* d = static_cast<QDateEdit*>(widget());
        d->setCalendarPopup(true);
        d->setDisplayFormat("dd/MM/yyyy");
    }
    Mouse mouse() const override { return Mouse::Native; }
    bool nativeKeys() const override { return true; }
    void connectPerson() override {
        auto* d = static_cast<QDateEdit*>(widget());
        QObject::connect(d, &QDateEdit::dateChanged, d, [this](QDate date) {
            // The Julian day minus the offset gives the control's day count. An equal value is
            // skipped, so the widget following a sync does not become an action.
            const Date value{static_cast<double>(date.toJulianDay() - kJulianOf18991230)};
            if (!(value == picker_.Value()))
                person([&] { picker_.guarded([&] { picker_.setValue(value); }); });
        });
    }

  protected:
    void syncOwn() override {
        auto* d = static_cast<QDateEdit*>(widget());
        QSignalBlocker block(d);
        // The day count is cut to a whole day by the cast, so any fraction in the value is not
        // shown.
        const QDate date =
            QDate::fromJulianDay(kJulianOf18991230 + static_cast<qint64>(picker_.Value().days));
        if (d->date() != date) d->setDate(date);
    }

  private:
    forms::DatePicker& picker_;
};

// A control kind added later: its name, so that it is at least seen.
class PlainView : public ControlView {
  public:
    // The widget is a label showing the control's name, and it is never updated.
    explicit PlainView(forms::Control& c) : ControlView(c, new QLabel(qs(c.Name()))) {}

  protected:
    void syncOwn() override {}
};

}  // namespace

// The object name is the control's Name, with "(Index)" appended when Index is 0 or more; an Index
// of -1 adds nothing.
ControlView::ControlView(forms::Control& control, QWidget* widget)
    : control_(control), widget_(widget) {
    widget_->setObjectName(QString::fromStdString(
        control.Name() +
        (control.Index() >= 0 ? "(" + std::to_string(control.Index()) + ")" : "")));
}

void ControlView::pressedByMnemonic(forms::Control& c) {
    // The mouse and Space reach the control through the binding; only the underlined
    // letter's shortcut clicks the widget itself. The widget shows the control's state again
    // whatever the click did to it.
    auto* button = qobject_cast<QAbstractButton*>(widget_);
    // Only button widgets get the mnemonic connection; for any other widget nothing is connected.
    if (!button) return;
    QObject::connect(button, &QAbstractButton::clicked, button, [this, &c, button] {
        if (Binding* b = Binding::current())
            b->keyArrived(QKeySequence::mnemonic(button->text()).toString().toStdString());
        markDirty();
        person([&] { forms::input::click(c); });
    });
}

namespace {
// A per-thread count of view syncs, read through syncCount.
thread_local long viewSyncs = 0;
}

long ControlView::syncCount() {
    return viewSyncs;
}

// Each widget property is written only on a mismatch. isHidden equal to Visible means the two
// differ: a visible control with a hidden widget gives true == true, so the widget is shown.
// WA_ForceDisabled is set on an explicitly disabled widget, so it matching Enabled also means they
// differ.
void ControlView::sync() {
    ++viewSyncs;
    dirty_ = false;
    if (widget_->isHidden() == control_.Visible()) widget_->setVisible(control_.Visible());
    if (widget_->testAttribute(Qt::WA_ForceDisabled) == control_.Enabled())
        widget_->setEnabled(control_.Enabled());
    const QString tip = QString::fromStdString(control_.ToolTipText());
    if (widget_->toolTip() != tip) widget_->setToolTip(tip);
    syncOwn();
}

// The control's dynamic type is tried in this order and the first match wins. A Menu gets no view
// at all, and any other kind gets a PlainView.
std::unique_ptr<ControlView> makeView(forms::Control& c) {
    if (auto* t = dynamic_cast<forms::TextBox*>(&c)) return std::make_unique<TextBoxView>(*t);
    if (auto* l = dynamic_cast<forms::Label*>(&c)) return std::make_unique<LabelView>(*l);
    if (auto* f = dynamic_cast<forms::Frame*>(&c)) return std::make_unique<FrameView>(*f);
    if (auto* b = dynamic_cast<forms::CommandButton*>(&c)) return std::make_unique<ButtonView>(*b);
    if (auto* k = dynamic_cast<forms::CheckBox*>(&c)) return std::make_unique<CheckView>(*k);
    if (auto* o = dynamic_cast<forms::OptionButton*>(&c)) return std::make_unique<OptionView>(*o);
    if (auto* cb = dynamic_cast<forms::ComboBox*>(&c)) return std::make_unique<ComboView>(*cb);
    if (auto* lb = dynamic_cast<forms::ListBox*>(&c)) return std::make_unique<ListBoxView>(*lb);
    if (auto* lv = dynamic_cast<forms::ListView*>(&c)) return std::make_unique<ListViewView>(*lv);
    if (auto* g = dynamic_cast<forms::FlexGrid*>(&c)) return std::make_unique<GridView>(*g);
    if (auto* tc = dynamic_cast<forms::TabControl*>(&c)) return std::make_unique<TabView>(*tc);
    if (auto* d = dynamic_cast<forms::DatePicker*>(&c)) return std::make_unique<DateView>(*d);
    if (dynamic_cast<forms::Menu*>(&c)) return nullptr;
    return std::make_unique<PlainView>(c);
}

// The low byte is red, the next is green and the third is blue: 0x0000FF is pure red. The high
// byte is ignored.
QColor colorOf(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Integer division truncates: 20 twips give 1 pixel, and 14 give 0.
int pixels(int twips) {
    return twips / 15;
}

}  // namespace siq::forms_qt
