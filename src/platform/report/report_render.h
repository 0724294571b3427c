#pragma once
// A report file filled in with its parameter values and query rows, and that document
// written as text, HTML or PDF.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/report/report_file.h"

namespace siq::report {

struct QueryRows {
    std::vector<std::string> columns;
    std::vector<std::vector<Variant>> rows;
};
// Runs one SELECT on the report's data source.
using QueryRunner = std::function<QueryRows(const std::string& sql)>;

struct FilledBlock {
    BlockKind kind = BlockKind::Line;
    std::string text, right;
    std::vector<Column> columns;                 // titles and alignment of a table
    std::vector<std::vector<std::string>> rows;  // a table's cells
};

struct FilledReport {
    std::string title;  // the preview window's
    std::vector<FilledBlock> blocks;
    // The document's own title: its first heading that is not blank; the window's without one.
    std::string documentTitle() const;
};

// The text a {FIELD|FORMAT} shows; the component sets it (amounts, words, dates). Without
// one, a value shows as its text form.
using Formatter = std::function<std::string(const Variant& value, std::string_view format)>;
void setReportFormatter(Formatter formatter);

// {PARAM} in a query becomes the value as one SQL literal (numbers as numbers, anything else
// as quoted text). A total with a field of a query that gave no row is left out. Raises what the
// runner raises; an unknown query or field raises Invalid procedure call (5) naming it.
FilledReport fillReport(const ReportFile& report, std::string title,
                        const std::vector<Variant>& values, const QueryRunner& run);

// The title, then one line per line of the document (tables as padded columns), CR LF.
std::string renderText(const FilledReport& report);
// A standalone HTML page titled with the document's own title.
std::string renderHtml(const FilledReport& report);
// An A4 PDF, its title the document's own, text laid out by Pango over cairo. Raises Path/File
// access error (75) when it cannot be written.
void renderPdf(const FilledReport& report, const std::string& path);

}  // namespace siq::report
