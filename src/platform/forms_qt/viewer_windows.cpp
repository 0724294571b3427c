/*
 * Builds two self-deleting top-level viewer windows: a report preview over a QTextBrowser, and a
 * text file over a read-only, unwrapped, fixed-width QPlainTextEdit. Both use viewerWindow for the
 * frame, the Esc shortcut and a right-aligned button row, then add their own buttons with
 * addButton. Printer bytes pass through readableText before they are shown.
 */
#include "platform/forms_qt/viewer_windows.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/forms/ui_host.h"

namespace siq::forms_qt {

namespace {

// The printer escape byte; readableText drops it together with the byte that follows it.
constexpr char kEscape = 0x1B;

// The window's frame: the view above, the buttons at the bottom right, Esc closes.
QWidget* viewerWindow(const QString& title, QWidget* view, QHBoxLayout*& buttons) {
    // Having no parent and the Qt::Window flag makes this a top-level window. WA_DeleteOnClose
    // deletes it, with every widget it owns, when it closes, so a caller must not use the returned
    // pointer after that.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto* root = new QVBoxLayout(window);
    root->addWidget(view, 1);
    buttons = new QHBoxLayout;
    // The stretch goes in first, so every button added later sits at the right.
    buttons->addStretch(1);
    root->addLayout(buttons);
    // Because the shortcut is parented to the window, it fires wherever the focus is inside that
    // window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
    return window;
}

QPushButton* addButton(QHBoxLayout* row, const QString& text) {
    auto* button = new QPushButton(text);
    row->addWidget(button);
    return button;
}

// Prints a document view through the print dialog.
template <class View>
void printThroughDialog(View* view) {
    // The printer is set up through the dialog, and nothing is printed when the dialog is
    // cancelled.
    QPrinter printer;
    QPrintDialog dialog(&printer, view->window());
    if (dialog.exec() == QDialog::Accepted) view->print(&printer);
}

}  // namespace

QString readableText(const QByteArray& bytes) {
    QByteArray kept;
    kept.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        // An escape is dropped together with the byte after it. An escape that is the last byte
        // just ends the loop.
        if (ch == kEscape) {
            ++i;  // the command byte goes with it
            continue;
        }
        const auto u = static_cast<unsigned char>(ch);
        // Every other control byte is dropped, CR included, so CR LF becomes a bare LF: the bytes
        // AB, CR, LF, form feed, C become "AB\nC".
        if (u < 0x20 && ch != '\n' && ch != '\t') continue;
        if (u == 0x7F) continue;
        kept.append(ch);
    }
    // Bytes from 0x80 up are kept and read as Latin-1, one character per byte.
    return QString::fromLatin1(kept);
}

QWidget* openReportPreview(const forms::ReportPreview& preview) {
    auto* browser = new QTextBrowser;
    // Links are not followed, so clicking one does not replace the report.
    browser->setOpenLinks(false);
    const QString html = QString::fromStdString(preview.htmlPath);
    // The HTML rendering is preferred and the text rendering is used only without it. If neither
    // file can be read, the window opens empty.
    if (QFileInfo::exists(html)) {
        browser->setSource(QUrl::fromLocalFile(html));
    } else {
        QFile text(QString::fromStdString(preview.textPath));
        if (text.open(QIODevice::ReadOnly)) browser->setPlainText(readableText(text.readAll()));
    }
    QHBoxLayout* buttons = nullptr;
    QWidget* window = viewerWindow(QString::fromStdString(preview.title), browser, buttons);
    window->setObjectName("ReportPreview");
    QObject::connect(addButton(buttons, "&Print..."), &QPushButton::clicked, browser,
                     [browser] { printThroughDialog(browser); });
    const QString pdf = QString::fromStdString(preview.pdfPath);
    QObject::connect(
        addButton(buttons, "&Save as PDF..."), &QPushButton::clicked, browser, [browser, pdf] {
            const QString to = QFileDialog::getSaveFileName(
                browser->window(), "Save as PDF", QFileInfo(pdf).fileName(), "PDF files (*.pdf)");
            if (to.isEmpty()) return;
            // Any existing file is removed first because QFile::copy does not overwrite. When
            // there is no rendered PDF or the copy fails, the shown document is printed to a
            // high-resolution PDF at the same path instead.
            QFile::remove(to);
            if (QFileInfo::exists(pdf) && QFile::copy(pdf, to)) return;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(to);
            browser->print(&printer);
        });
    auto* close = addButton(buttons, "&Close");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    window->resize(900, 660);
    return window;
}

QWidget* openTextFile(const forms::TextFile& file) {
    auto* text = new QPlainTextEdit;
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFile in(QString::fromStdString(file.path));
    if (in.open(QIODevice::ReadOnly)) text->setPlainText(readableText(in.readAll()));
    QHBoxLayout* buttons = nullptr;
    QWidget* window = viewerWindow(QString::fromStdString(file.title), text, buttons);
    window->setObjectName("TextFile");
    QObject::connect(addButton(buttons, "&Print..."), &QPushButton::clicked, text,
                     [text] { printThroughDialog(text); });
    auto* close = addButton(buttons, "&Close");
    close->setDefault(true);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    // Wide enough for the printer's columns without wrapping.
    const QFontMetrics metrics(text->font());
    // The width is 84 'M' advances plus 40, capped at 1300. With an 8-pixel glyph that gives 672 +
    // 40 = 712 pixels.
    window->resize(std::min(1300, metrics.horizontalAdvance(QString(84, 'M')) + 40), 640);
    return window;
}

}  // namespace siq::forms_qt
