#pragma once
// The desktop's own viewers: a report preview (the rendered HTML, with Print and Save as PDF)
// and a text file the screens wrote for the person (a bill printed "To Screen", in a
// fixed-width font, printer control codes left out). Both are modeless top-level windows that
// delete themselves when closed; Esc closes them.
#include <QByteArray>
#include <QString>
#include <QWidget>

namespace siq::forms {
struct ReportPreview;
struct TextFile;
}  // namespace siq::forms

namespace siq::forms_qt {

// A report preview's window. Print goes through the print dialog; Save as PDF copies the PDF
// the engine rendered (or prints the shown page to one when there is none).
QWidget* openReportPreview(const forms::ReportPreview& preview);

// A text file's window; the file is read once, as the printer's bytes (Latin-1).
QWidget* openTextFile(const forms::TextFile& file);

// The printer's bytes as text to read: CR LF lines become lines, an escape sequence's two
// bytes and every other control character (form feed, bell, ...) are left out; tabs stay.
QString readableText(const QByteArray& bytes);

}  // namespace siq::forms_qt
