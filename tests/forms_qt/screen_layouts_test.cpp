// Every screen's window as a clerk meets it (offscreen): it fits a 1366x768 screen with a task
// bar without scrolling, stays usable at 1024x768 (at most a vertical scroll bar), gives each
// Alt letter to one control, and labels everything with words of its own description.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

#include "charges/frmPopupOthers.h"
#include "editor/frmINV.h"
#include "items/frmGodownQTy.h"
#include "items/frmGuaranteeNNotes.h"
#include "items/frmPopupItem.h"
#include "lookup/FrmFetch.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless_host.h"
#include "platform/forms_qt/binding.h"
#include "platform/forms_qt/desktop_host.h"
#include "platform/forms_qt/form_window.h"
#include "platform/forms_qt/viewer_windows.h"
#include "printing/frmPrint.h"
#include "register/FrmMaster.h"
#include "register/frmCancel.h"
#include "returns/frmReturn.h"

using namespace siq;

namespace {

using Make = std::function<std::unique_ptr<forms::Form>()>;

template <class F>
Make make() {
    // Each call of the returned factory builds a fresh, default-constructed screen as a Form.
    return [] { return std::make_unique<F>(); };
}

const std::map<QString, Make>& screens() {
    // A function-local static, built once on first use; std::map keeps the names sorted, which
    // fixes the order of the data rows.
    static const std::map<QString, Make> all = {
        {"FrmMaster", make<reg::FrmMaster>()},
        {"frmINV", make<editor::frmINV>()},
        {"frmPopupItem", make<items::frmPopupItem>()},
        {"FrmFetch", make<lookup::FrmFetch>()},
        {"frmGodownQTy", make<items::frmGodownQTy>()},
        {"frmGuaranteeNNotes", make<items::frmGuaranteeNNotes>()},
        {"frmPopupOthers", make<charges::frmPopupOthers>()},
        {"frmCancel", make<reg::frmCancel>()},
        {"frmPrint", make<printing::frmPrint>()},
        {"frmReturn", make<returns::frmReturn>()},
    };
    return all;
}

// The texts a person reads on the window, with the widget's kind.
std::vector<QString> shownTexts(QWidget& window) {
    std::vector<QString> texts;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // isVisibleTo judges against the window itself, so texts are gathered the same way before
        // and after the window is shown.
        if (!w->isVisibleTo(&window)) continue;
        // The casts are independent checks, so one widget adds each text kind it matches; a tab
        // widget adds one text per tab.
        if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.push_back(button->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) texts.push_back(box->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i));
    }
    return texts;
}

}  // namespace

class ScreenLayoutsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<forms_qt::Binding> binding_;
    std::unique_ptr<forms::Form> form_;
    std::unique_ptr<forms_qt::FormWindow> window_;

    forms_qt::FormWindow& windowOf(const QString& name) {
        // The old window refers to the old form, so it must go before form_ is replaced.
        window_.reset();
        form_ = screens().at(name)();
        window_ = std::make_unique<forms_qt::FormWindow>(*form_, *binding_);
        // Pushes the new form's control state into its widgets before any size or text is checked.
        window_->sync();
        return *window_;
    }
    QScrollArea* scrollOf(forms_qt::FormWindow& w) {
        // A scroll area puts its content in a viewport whose parent is the area itself, hence two
        // steps up; the cast gives null for any other layout.
        return qobject_cast<QScrollArea*>(w.content()->parentWidget()->parentWidget());
    }
    // The window sized for a screen area and shown: which scroll bars it needs.
    std::pair<bool, bool> scrollBarsAt(forms_qt::FormWindow& w, QSize area) {
        w.resize(w.sizeFor(area));
        w.show();
        // Lets layout and scroll bar visibility settle before they are read.
        QApplication::processEvents();
        QScrollArea* scroll = scrollOf(w);
        return {scroll->horizontalScrollBar()->isVisible(),
                scroll->verticalScrollBar()->isVisible()};
    }

  private slots:
    void initTestCase() { binding_ = std::make_unique<forms_qt::Binding>(); }
    void cleanupTestCase() {
        // Torn down in reverse of dependency: window, then the form it shows, then the binding
        // both use.
        window_.reset();
        form_.reset();
        binding_.reset();
    }

    void everyScreen_data() {
        QTest::addColumn<QString>("screen");
        // One row per screen, named by its key.
        for (const auto& [name, make] : screens()) QTest::newRow(name.toUtf8().constData()) << name;
    }

    void everyScreen() {
        QFETCH(QString, screen);
        forms_qt::FormWindow& w = windowOf(screen);

        // 1366x768 less a task bar: all of it shows, nothing scrolls.
        const QSize full = w.sizeFor({1366, 768});
        QVERIFY2(full.width() <= forms_qt::FormWindow::kLargestWindow.width() &&
                     full.height() <= forms_qt::FormWindow::kLargestWindow.height(),
                 "larger than 1340x700");
        const QSize small = w.sizeFor({1024, 768});
        // sizeFor must clamp to the area it is given.
        QVERIFY2(small.width() <= 1024 && small.height() <= 768, "larger than 1024x768");
        const auto [acrossFull, downFull] = scrollBarsAt(w, {1366, 768});
        // On failure, the message gives the content's minimum size, showing how much room it
        // needs.
        QVERIFY2(!acrossFull && !downFull,
                 qPrintable(QString("scrolls on a 1366x768 screen (needs %1x%2)")
                                .arg(w.content()->minimumSizeHint().width())
                                .arg(w.content()->minimumSizeHint().height())));
        // 1024x768: at most the rows scroll.
        const auto [acrossSmall, downSmall] = scrollBarsAt(w, {1024, 768});
        // A vertical scroll bar is allowed at 1024x768.
        Q_UNUSED(downSmall);
        const QSize least = w.content()->minimumSizeHint();
        QVERIFY2(!acrossSmall, qPrintable(QString("scrolls sideways on a 1024x768 screen (needs "
                                                  "%1x%2)")
                                              .arg(least.width())
                                              .arg(least.height())));

        // One control per Alt letter.
        std::map<int, QString> letters;
        for (const QString& text : shownTexts(w)) {
            const QKeySequence alt = QKeySequence::mnemonic(text);
            if (alt.isEmpty()) continue;
            // emplace refuses a key already present and returns the existing entry, so "&Go" and
            // "&Gross" both yield Alt+G and the check names both texts.
            const auto [it, fresh] = letters.emplace(alt[0].toCombined(), text);
            QVERIFY2(fresh, qPrintable("\"" + it->second + "\" and \"" + text + "\" share " +
                                       alt.toString()));
        }

        // Words, not control names: every control placed by the description, no text a name.
        QStringList undescribed;
        for (forms::Control* c : w.undescribed()) undescribed << QString::fromStdString(c->Name());
        QVERIFY2(undescribed.isEmpty(),
                 qPrintable("left to the generic rules: " + undescribed.join(", ")));
        // Taken by value so it can be edited: "&Name:" becomes "Name" before the comparison.
        for (QString text : shownTexts(w)) {
            text.remove('&');
            text = text.trimmed();
            if (text.endsWith(':')) text.chop(1);
            for (forms::Control* c : form_->controls())
                QVERIFY2(text.compare(QString::fromStdString(c->Name()), Qt::CaseInsensitive),
                         qPrintable("shows the control name " + text));
        }
    }

    // A bill printed "To Screen" reads as text: printer codes out, columns kept.
    void billOnScreen_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lines") << QByteArray("  Shop\r\nTo: A\r\n") << QString("  Shop\nTo: A\n");
        // Split into separate literals because E and F are hex digits and would otherwise be read
        // as part of the \x1b escape; only " Bold" and the line end survive.
        QTest::newRow("escape codes") << QByteArray(
                                             "\x1b@\x1b"
                                             "E Bold\x1b"
                                             "F\r\n")
                                      << QString(" Bold\n");
        // Control bytes after the last line end are dropped.
        QTest::newRow("form feed and bell") << QByteArray("end\r\n\x0c\x07") << QString("end\n");
        // The tab is kept, and a byte is read as the Latin-1 character with the same code.
        QTest::newRow("tab and Latin-1") << QByteArray("a\tb \xe9") << QString("a\tb \u00e9");
    }
    void billOnScreen() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(forms_qt::readableText(bytes), shown);
    }

    // The desktop shows a preview and a bill in its own windows, not through another program;
    // a viewer the shop named is started instead; scripted, the script records both as well.
    void viewersInTheProgram() {
        // QTemporaryDir removes the directory and both files when it goes out of scope.
        QTemporaryDir dir;
        const std::string bill = (dir.path() + "/Direct.txt").toStdString();
        const std::string html = (dir.path() + "/preview.html").toStdString();
        {
            // The block scope closes the file, so its bytes are written before the host reads it.
            QFile f(QString::fromStdString(bill));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x1b@  Shop\r\nTotal 950.00\r\n\x0c");
        }
        {
            QFile f(QString::fromStdString(html));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html><body><h1>Quotation SQ2</h1></body></html>");
        }
        forms_qt::DesktopHost host(*binding_);
        host.ShowTextFile({"Bill", bill, "xdg-open  " + bill, false});
        host.ShowReportPreview({"Quotation", 0, html, "", ""});
        const std::vector<QWidget*> open = host.viewers();
        // With no script set, both calls open viewers inside the program.
        QCOMPARE(open.size(), size_t{2});
        QCOMPARE(open[0]->findChild<QPlainTextEdit*>()->toPlainText(),
                 QString("  Shop\nTotal 950.00\n"));
        QVERIFY(open[1]->findChild<QTextBrowser*>()->toPlainText().contains("Quotation SQ2"));

        forms::HeadlessHost script;
        host.setScript(&script, nullptr);
        host.ShowTextFile({"Bill", bill, "mousepad  " + bill, true});
        // Scripted with the last field true, the call records one started program and still opens
        // a third viewer in the program.
        QCOMPARE(script.startedPrograms().size(), size_t{1});
        QCOMPARE(host.viewers().size(), size_t{3});
        // script is destroyed before host, so the host must drop its pointer first.
        host.setScript(nullptr, nullptr);
    }
};

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ScreenLayoutsTest)
#include "screen_layouts_test.moc"
