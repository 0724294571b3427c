// The desktop binding with real widgets and real key and mouse events, offscreen.
#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

#include "platform/forms/forms.h"
#include "platform/forms_qt/binding.h"
#include "platform/forms_qt/control_view.h"
#include "platform/forms_qt/desktop.h"
#include "platform/forms_qt/form_window.h"

using namespace siq;
using namespace siq::forms;

namespace {

class PaintCounter : public QObject {
  public:
    explicit PaintCounter(int& paints) : paints_(paints) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints_;
        return false;
    }

  private:
    int& paints_;
};

// A small screen: three boxes where Enter moves on (as the screens do it), a list, a button.
class EntryForm : public Form {
  public:
    EntryForm() : Form("EntryForm") {
        setCaption("Entry");
        txtFirst.setTabIndex(0);
        txtThird.setTabIndex(1);  // the tab order is the form's, not the creation order
        txtSecond.setTabIndex(2);
        for (TextBox* box : {&txtFirst, &txtSecond, &txtThird})
            box->KeyPress = [](int& key) {
                if (key == vbKeyReturn) {
                    key = 0;
                    sendKeys("{TAB}");
                }
            };
        lvwLines.ColumnHeaders.Add(-1, "", "Item", 1500);
        lvwLines.ColumnHeaders.Add(-1, "", "Qty", 900, lvwColumnRight);
        lvwLines.ItemClick = [this](ListItem& item) { clicked = item.Index(); };
        lvwLines.MouseUp = [this](int button, int, float, float) { lastButtonUp = button; };
        cmdGo.setCaption("&Go");
        cmdGo.Click = [this] {
            if (onGo) onGo();
            ++goClicks;
        };
    }
    TextBox txtFirst{*this, "txtFirst"};
    TextBox txtSecond{*this, "txtSecond"};
    TextBox txtThird{*this, "txtThird"};
    ListView lvwLines{*this, "lvwLines"};
    CommandButton cmdGo{*this, "cmdGo"};
    int clicked = 0;
    int goClicks = 0;
    int lastButtonUp = 0;
    std::function<void()> onGo;
};

// Shown modally: Enter in a box moves on, as the screens' own boxes do.
class ModalEntryForm : public Form {
  public:
    ModalEntryForm() : Form("ModalEntryForm") {
        for (TextBox* box : {&txtA, &txtB})
            box->KeyPress = [](int& key) {
                if (key == vbKeyReturn) {
                    key = 0;
                    sendKeys("{TAB}");
                }
            };
    }
    TextBox txtA{*this, "txtA"};
    TextBox txtB{*this, "txtB"};
};

class DialogForm : public Form {
  public:
    DialogForm() : Form("DialogForm") {
        cmdClose.setCaption("&Close");
        cmdClose.Click = [this] { unload(*this); };
    }
    CommandButton cmdClose{*this, "cmdClose"};
};

// A register-sized grid: a hundred thousand rows of three columns.
class GridScreen : public Form {
  public:
    GridScreen() : Form("GridScreen") {
        grid.setCols(3);
        grid.setRows(kRows + 1);
        for (int c = 0; c < 3; ++c) grid.setTextMatrix(0, c, "Col" + std::to_string(c));
        for (int r = 1; r <= kRows; ++r) {
            grid.setTextMatrix(r, 0, std::to_string(r));
            grid.setTextMatrix(r, 1, "Customer " + std::to_string(kRows - r));
        }
    }
    static constexpr int kRows = 100000;
    FlexGrid grid{*this, "flexMaster"};
};

// What a form saw of its own window while it loaded, and the keys that reached it.
struct LoadSeen {
    bool painted = false, visible = false, modal = false, loaded = false;
    int keysWhileLoading = 0, keysAfter = 0;
};

// Fills a grid in its Load and has the host paint it part way, as the register does; then
// a key is pressed on the painted grid and something runs the event loop before Load ends.
class LoadingGridForm : public Form {
  public:
    explicit LoadingGridForm(LoadSeen& seen) : Form("LoadingGridForm"), seen_(seen) {
        grid.setCols(2);
        Load = [this] { load(); };
        grid.KeyDown = [this](int&, int) {
            ++(seen_.loaded ? seen_.keysAfter : seen_.keysWhileLoading);
        };
    }
    FlexGrid grid{*this, "flexMaster"};

  private:
    void load() {
        grid.setRows(101);
        for (int r = 1; r <= 100; ++r) grid.setTextMatrix(r, 0, std::to_string(r));
        seen_.painted = host().PaintsWhileLoading(*this);
        host().PaintWhileLoading(*this);
        auto* binding = forms_qt::Binding::current();
        if (QWidget* window = binding->windowFor(*this, false)) {
            seen_.modal = window->windowModality() == Qt::ApplicationModal;
            QWidget* table = binding->viewOf(grid)->focusTarget();
            grid.setTextMatrix(1, 1, "more");  // the fill goes on: a sync is asked for
            QCoreApplication::postEvent(table, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, {}));
            QCoreApplication::postEvent(table, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, {}));
            QApplication::processEvents();
            seen_.visible = window->isVisible();
        }
        seen_.loaded = true;  // rights, settings and selection would be applied here
    }
    LoadSeen& seen_;
};

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<forms_qt::Desktop> desktop_;
    std::unique_ptr<HostScope> scope_;

    forms_qt::Binding& binding() { return *forms_qt::Binding::current(); }
    QWidget* widgetOf(Control& c) {
        binding().sync();
        return binding().viewOf(c)->focusTarget();
    }
    EntryForm& shownEntry() {
        auto& f = get<EntryForm>();
        f.Show();
        binding().sync();
        QApplication::processEvents();
        return f;
    }
    // Runs check on the message box that code is about to show, then answers with key.
    int boxAnswered(const std::function<void(QMessageBox&)>& check, int flags) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            [&] {
                QVERIFY(box);
                check(*box);
            }();
            if (box && box->isVisible()) box->reject();  // a failed check still ends the box
        });
        return msgBox("Save the document?", flags, "Shop");
    }

  private slots:
    void init() {
        desktop_ = std::make_unique<forms_qt::Desktop>();
        scope_ = std::make_unique<HostScope>(desktop_->host());
    }
    void cleanup() {
        unloadAll();
        scope_.reset();
        desktop_.reset();
    }

    // The grid reaches the screen through a model the view asks for the cells it paints: its
    // texts, titles, changes, sorts and current row as the grid holds them.
    void gridIsShownThroughAModelOfItsCells() {
        auto& f = get<GridScreen>();
        f.Show();
        binding().sync();
        auto* view = qobject_cast<QTableView*>(binding().viewOf(f.grid)->widget());
        QVERIFY(view);
        QAbstractItemModel* model = view->model();
        QCOMPARE(model->rowCount(), GridScreen::kRows);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Col1"));
        QCOMPARE(model->index(0, 1).data().toString(), QString("Customer 99999"));
        QCOMPARE(model->index(GridScreen::kRows - 1, 0).data().toString(), QString("100000"));

        f.grid.setTextMatrix(2, 2, "changed");
        f.grid.setRow(3);
        f.grid.setCol(1);
        f.grid.setSort(flexSortStringAscending);  // on column 1: "Customer 0" first
        binding().sync();
        QCOMPARE(model->index(0, 0).data().toString(), QString("100000"));
        QCOMPARE(view->currentIndex().row(), 2);
        bool changedShown = false;
        for (int r = 0; r < model->rowCount() && !changedShown; ++r)
            changedShown = model->index(r, 2).data().toString() == "changed" &&
                           model->index(r, 0).data().toString() == "2";
        QVERIFY(changedShown);

        f.grid.setRows(11);
        binding().sync();
        QCOMPARE(model->rowCount(), 10);
    }

    // A form loaded to be shown modally is painted, modal, while it loads; keys reach it
    // only once Load has returned and it is shown.
    void aFormPaintedWhileLoadingTakesKeysOnlyOnceShown() {
        LoadSeen seen;
        FormFactory::add("LoadingGridForm",
                         [&seen] { return std::make_unique<LoadingGridForm>(seen); });
        Form& f = byNameToShowModal("LoadingGridForm");
        QVERIFY(seen.painted && seen.visible && seen.modal);
        QCOMPARE(seen.keysWhileLoading, 0);
        auto* grid = static_cast<LoadingGridForm*>(&f);
        QTimer::singleShot(0, [&] {
            QTest::keyClick(widgetOf(grid->grid), Qt::Key_Down);
            unload(f);
        });
        QTimer::singleShot(5000, [&] {
            if (findLoaded("LoadingGridForm")) unload(f);  // a failed check still ends it
        });
        f.Show(vbModal);
        QCOMPARE(seen.keysAfter, 1);

        // Loaded any other way, or scripted, it is painted only once shown.
        seen = LoadSeen{};
        byName("LoadingGridForm");
        QVERIFY(!seen.painted && !seen.visible);
    }

    void messageBoxHasTheOriginalsButtonsDefaultAndTitle() {
        const int answer = boxAnswered(
            [](QMessageBox& box) {
                QCOMPARE(box.windowTitle(), QString("Shop"));
                QCOMPARE(box.icon(), QMessageBox::Question);
                QCOMPARE(box.buttons().size(), 3);
                QVERIFY(box.button(QMessageBox::Yes) && box.button(QMessageBox::No) &&
                        box.button(QMessageBox::Cancel));
                QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
                QTest::keyClick(&box, Qt::Key_Return);  // Enter takes the default
            },
            vbYesNoCancel | vbQuestion | vbDefaultButton2);
        QCOMPARE(answer, vbNo);
    }

    void escapeIsCancelWhereThereIsOneAndNothingOnYesNo() {
        QCOMPARE(boxAnswered([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
                             vbOKCancel),
                 vbCancel);
        QCOMPARE(boxAnswered([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
                             vbOKOnly | vbInformation),
                 vbOK);
        const int answer = boxAnswered(
            [](QMessageBox& box) {
                QTest::keyClick(&box, Qt::Key_Escape);
                QVERIFY(box.isVisible());  // Yes/No has no way out but an answer
                QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
            },
            vbYesNo);
        QCOMPARE(answer, vbYes);
    }

    void modalWindowBlocksItsOwnerUntilItCloses() {
        EntryForm& owner = shownEntry();
        bool returned = false;
        bool inside = false;
        owner.onGo = [&] {
            if (std::exchange(inside, true)) return;  // a click that got through
            auto& dialog = get<DialogForm>();
            QTimer::singleShot(0, [&] {
                checkBlocked(owner, dialog, returned);
                if (findLoaded("DialogForm")) unload(dialog);  // a failed check still ends it
            });
            dialog.Show(vbModal);
            returned = true;
        };
        QTest::mouseClick(widgetOf(owner.cmdGo), Qt::LeftButton);
        QVERIFY(returned);
        QCOMPARE(owner.goClicks, 1);
        QVERIFY(!findLoaded("DialogForm"));
    }

  private:
    void checkBlocked(EntryForm& owner, DialogForm& dialog, bool& returned) {
        binding().sync();
        QWidget* ownerButton = widgetOf(owner.cmdGo);
        QWidget* dialogWindow = binding().windowFor(dialog, false);
        QVERIFY(dialogWindow && dialogWindow->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), dialogWindow);
        // The person clicks the owner's button through the window system: blocked.
        QWindow* ownerWindow = ownerButton->window()->windowHandle();
        QTest::mouseClick(ownerWindow, Qt::LeftButton, {},
                          ownerButton->mapTo(ownerButton->window(), ownerButton->rect().center()));
        QCOMPARE(owner.goClicks, 0);
        QVERIFY(!returned);
        QTest::mouseClick(widgetOf(dialog.cmdClose), Qt::LeftButton);
    }

  private slots:

    void focusFollowsTheTabOrderAndEnterMovesOn() {
        EntryForm& f = shownEntry();
        QTest::keyClicks(widgetOf(f.txtFirst), "ab");
        QCOMPARE(f.txtFirst.Text(), std::string("ab"));
        QCOMPARE(static_cast<QLineEdit*>(widgetOf(f.txtFirst))->text(), QString("ab"));
        QTest::keyClick(widgetOf(f.txtFirst), Qt::Key_Return);
        QApplication::processEvents();  // the {TAB} sent by the handler
        QCOMPARE(f.ActiveControl(), &f.txtThird);
        binding().sync();
        QCOMPARE(QApplication::focusWidget(), widgetOf(f.txtThird));
        QTest::keyClick(widgetOf(f.txtThird), Qt::Key_Tab);
        QCOMPARE(f.ActiveControl(), &f.txtSecond);
        QTest::keyClick(widgetOf(f.txtSecond), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.ActiveControl(), &f.txtThird);
    }

    void listViewShowsColumnsSelectionAndColour() {
        EntryForm& f = shownEntry();
        for (auto [name, qty] : {std::pair{"Rice", "2.000"}, {"Tea", "1.000"}}) {
            ListItem& item = f.lvwLines.ListItems.Add(-1, "", name);
            item.setSubItems(1, qty);
        }
        f.lvwLines.ListItems.Item(2).ListSubItems(1).ForeColor = 0x0000FF;  // red
        f.lvwLines.setSelectedItem(&f.lvwLines.ListItems.Item(2));
        auto* tree = qobject_cast<QTreeWidget*>(widgetOf(f.lvwLines));
        QVERIFY(tree);
        QCOMPARE(tree->headerItem()->text(0), QString("Item"));
        QCOMPARE(tree->headerItem()->text(1), QString("Qty"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        QCOMPARE(tree->topLevelItem(1)->text(1), QString("1.000"));
        QCOMPARE(tree->topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
        // The person clicks the first row: ItemClick with item 1, and the selection follows.
        const QRect first = tree->visualItemRect(tree->topLevelItem(0));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(f.clicked, 1);
        QCOMPARE(f.lvwLines.SelectedItem()->Index(), 1);
        binding().sync();
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    }

    // Nothing runs while nobody types: an idle window is neither synced nor painted again.
    void anIdleWindowIsLeftAlone() {
        QApplication::setCursorFlashTime(0);  // a caret that blinks repaints its box
        EntryForm& f = shownEntry();
        f.txtFirst.setAlignment(1);
        f.txtSecond.setText("12.50");
        QTest::qWait(300);
        const long syncs = forms_qt::ControlView::syncCount();
        int paints = 0;
        QWidget* window = binding().windowFor(f, false);
        PaintCounter counter(paints);
        for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(&counter);
        window->installEventFilter(&counter);
        QEventLoop idle;  // an event loop that waits, as the application's does
        QTimer::singleShot(500, &idle, &QEventLoop::quit);
        idle.exec();
        QVERIFY2(paints < 3, qPrintable(QString("%1 paints while idle").arg(paints)));
        QCOMPARE(forms_qt::ControlView::syncCount(), syncs);
    }

    // What the screens change by code shows without any action of the person's.
    void widgetsFollowTheControlsChanges() {
        EntryForm& f = shownEntry();
        auto* tree = qobject_cast<QTreeWidget*>(widgetOf(f.lvwLines));
        auto* second = qobject_cast<QLineEdit*>(widgetOf(f.txtSecond));
        f.txtSecond.setText("116.60");
        f.lvwLines.ListItems.Add(-1, "", "Rice").setSubItems(1, "2.000");
        QTRY_COMPARE(second->text(), QString("116.60"));
        QTRY_COMPARE(tree->topLevelItemCount(), 1);
        f.lvwLines.ListItems.Item(1).setSubItems(1, "3.000");
        QTRY_COMPARE(tree->topLevelItem(0)->text(1), QString("3.000"));
        f.lvwLines.ListItems.Item(1).setText("Tea");
        QTRY_COMPARE(tree->topLevelItem(0)->text(0), QString("Tea"));
        f.lvwLines.ColumnHeaders.Item(2).setText("Quantity");
        QTRY_COMPARE(tree->headerItem()->text(1), QString("Quantity"));
    }

    void altAndTheUnderlinedLetterPressesTheButton() {
        EntryForm& f = shownEntry();
        QTest::keyClick(widgetOf(f.txtFirst), Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(f.goClicks, 1);
    }

    // The keys a screen sends (Enter moving on) are played in a window shown modally too,
    // while the action that showed it still waits.
    void enterMovesOnInAWindowShownModally() {
        EntryForm& owner = shownEntry();
        std::string focusAfterEnters;
        owner.onGo = [&] {
            auto& dialog = get<ModalEntryForm>();
            QTimer::singleShot(0, [&] {
                for (TextBox* box : {&dialog.txtA, &dialog.txtB}) {
                    QTest::keyClick(widgetOf(*box), Qt::Key_Return);
                    QTest::qWait(50);
                    if (dialog.ActiveControl())
                        focusAfterEnters += dialog.ActiveControl()->Name() + " ";
                }
                unload(dialog);
            });
            dialog.Show(vbModal);
        };
        QTest::mouseClick(widgetOf(owner.cmdGo), Qt::LeftButton);
        QCOMPARE(owner.goClicks, 1);
        QCOMPARE(focusAfterEnters, std::string("txtB txtA "));
    }

    // Arriving in a box that holds a number selects it: what the person types replaces it.
    void typingOverANumberReplacesIt() {
        EntryForm& f = shownEntry();
        f.txtSecond.setText("1");
        QTest::keyClick(widgetOf(f.txtFirst), Qt::Key_Tab);  // to txtThird
        QTest::keyClick(widgetOf(f.txtThird), Qt::Key_Tab);  // to txtSecond, "1"
        QTest::qWait(20);
        QCOMPARE(f.ActiveControl(), &f.txtSecond);
        QTest::keyClicks(widgetOf(f.txtSecond), "2");
        QCOMPARE(f.txtSecond.Text(), std::string("2"));
        QTest::keyClicks(widgetOf(f.txtSecond), "5");
        QTest::keyClick(widgetOf(f.txtSecond), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widgetOf(f.txtSecond), "7");
        QCOMPARE(f.txtSecond.Text(), std::string("7"));
    }

    void menuKeyIsTheRightButton() {
        EntryForm& f = shownEntry();
        f.lvwLines.ListItems.Add(-1, "", "Rice");
        QTest::keyClick(widgetOf(f.lvwLines), Qt::Key_Menu);
        QCOMPARE(f.lastButtonUp, vbRightButton);
        f.lastButtonUp = 0;
        QTest::keyClick(widgetOf(f.lvwLines), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(f.lastButtonUp, vbRightButton);
    }

    void pointerIsTheHourglassDuringALongAction() {
        EntryForm& f = shownEntry();
        bool busyInside = false;
        f.onGo = [&] {
            setScreenPointer(vbHourglass);
            busyInside = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            setScreenPointer(vbDefault);
        };
        QTest::mouseClick(widgetOf(f.cmdGo), Qt::LeftButton);
        QVERIFY(busyInside);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(screenPointer(), vbDefault);
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
