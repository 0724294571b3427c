// The document as plain text and as an HTML page.
#include <algorithm>

#include "platform/report/report_render.h"

namespace siq::report {

namespace {

// The plain-text page width in characters, used by right lines, splits, totals and rules.
constexpr size_t kTextWidth = 80;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "Café" is 5 bytes and counts
// 4.
size_t chars(std::string_view s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Pads with blanks on the left (right alignment) or on the right up to width characters; a longer
// text is never cut.
std::string pad(const std::string& s, size_t width, bool right) {
    const size_t n = chars(s);
    const std::string blanks(n < width ? width - n : 0, ' ');
    return right ? blanks + s : s + blanks;
}

std::string escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            // A line end becomes a break and a CR is dropped, so a CR LF address gives one break
            // per line.
            case '\n':
                out += "<br>";
                break;
            case '\r':
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Each column is as wide as its title or its widest cell; fillReport gives every row one cell per
// column, which the w[i] indexing relies on.
std::vector<size_t> columnWidths(const FilledBlock& t) {
    std::vector<size_t> w;
    for (const Column& c : t.columns) w.push_back(chars(c.title));
    for (const auto& row : t.rows)
        for (size_t i = 0; i < row.size(); ++i) w[i] = std::max(w[i], chars(row[i]));
    return w;
}

}  // namespace

std::string renderText(const FilledReport& report) {
    // The first line is the preview window's title, not documentTitle().
    std::string out = report.title + "\r\n";
    auto line = [&](const std::string& s) { out += s + "\r\n"; };
    for (const FilledBlock& b : report.blocks) {
        switch (b.kind) {
            // Headings and lines are written as they are, with no marking or alignment.
            case BlockKind::Heading:
            case BlockKind::Line:
                line(b.text);
                break;
            case BlockKind::Right:
                line(pad(b.text, kTextWidth, true));
                break;
            case BlockKind::Split:
                // The right part fills the rest of the 80 characters; when the left part already
                // takes 80 or more, the right part follows it without padding.
                line(b.text + pad(b.right,
                                  kTextWidth > chars(b.text) ? kTextWidth - chars(b.text) : 0,
                                  true));
                break;
            case BlockKind::Rule:
                line(std::string(kTextWidth, '-'));
                break;
            case BlockKind::Space:
                line("");
                break;
            case BlockKind::Total:
                // The value is right-aligned in 14 characters after two blanks and the whole row
                // in 80: label "Total" and value "1,234.50" give 21 characters preceded by 59
                // blanks.
                line(pad(b.text + "  " + pad(b.right, 14, true), kTextWidth, true));
                break;
            case BlockKind::Table: {
                const auto w = columnWidths(b);
                // Cells are joined by two blanks and padded to their column's width, on the left
                // or right by the column's alignment.
                std::string head;
                for (size_t i = 0; i < b.columns.size(); ++i)
                    head +=
                        (i ? "  " : "") + pad(b.columns[i].title, w[i], b.columns[i].alignRight);
                line(head);
                for (const auto& row : b.rows) {
                    std::string s;
                    for (size_t i = 0; i < row.size(); ++i)
                        s += (i ? "  " : "") + pad(row[i], w[i], b.columns[i].alignRight);
                    line(s);
                }
                break;
            }
        }
    }
    return out;
}

std::string renderHtml(const FilledReport& report) {
    std::string out =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
        escape(report.documentTitle()) +
        "</title>\n<style>\n"
        "body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:10pt;margin:2em auto;"
        "max-width:48em;color:#222}\n"
        "h1{font-size:16pt;margin:0 0 .3em}p{margin:.15em 0}.right{text-align:right}\n"
        "hr{border:0;border-top:1px solid #888}\n"
        "table{border-collapse:collapse;width:100%;margin:.5em 0}"
        "th{border-bottom:1px solid #444;text-align:left;padding:.2em .4em}"
        "td{padding:.15em .4em;border-bottom:1px solid #ddd}th.num,td.num{text-align:right}\n"
        "table.split,table.total{margin:0}.split td,.total td{border:0;padding:.1em 0}"
        ".total td{font-weight:bold}\n"
        "</style></head><body>\n";
    // Every block becomes escaped text in an element chosen by its kind; the style sheet above
    // sets sizes, rules and right alignment.
    for (const FilledBlock& b : report.blocks) {
        switch (b.kind) {
            case BlockKind::Heading:
                out += "<h1>" + escape(b.text) + "</h1>\n";
                break;
            case BlockKind::Line:
                out += "<p>" + escape(b.text) + "</p>\n";
                break;
            case BlockKind::Right:
                out += "<p class=\"right\">" + escape(b.text) + "</p>\n";
                break;
            case BlockKind::Split:
                // One-row tables, not flex boxes: the desktop's preview renders tables only.
                out += "<table class=\"split\" width=\"100%\"><tr><td>" + escape(b.text) +
                       "</td><td class=\"num\">" + escape(b.right) + "</td></tr></table>\n";
                break;
            case BlockKind::Rule:
                out += "<hr>\n";
                break;
            case BlockKind::Space:
                // The non-breaking blank keeps the empty paragraph from collapsing to no height.
                out += "<p>&nbsp;</p>\n";
                break;
            case BlockKind::Total:
                // The value takes a fifth of the width; the label is right-aligned in the rest,
                // ending where the value starts.
                out += "<table class=\"total\" width=\"100%\"><tr><td class=\"num\">" +
                       escape(b.text) + "</td><td class=\"num\" width=\"20%\">" + escape(b.right) +
                       "</td></tr></table>\n";
                break;
            case BlockKind::Table: {
                // Right-aligned columns get class num on the title and on every cell.
                out += "<table>\n<tr>";
                for (const Column& c : b.columns)
                    out += std::string(c.alignRight ? "<th class=\"num\">" : "<th>") +
                           escape(c.title) + "</th>";
                out += "</tr>\n";
                for (const auto& row : b.rows) {
                    out += "<tr>";
                    for (size_t i = 0; i < row.size(); ++i)
                        out +=
                            std::string(b.columns[i].alignRight ? "<td class=\"num\">" : "<td>") +
                            escape(row[i]) + "</td>";
                    out += "</tr>\n";
                }
                out += "</table>\n";
                break;
            }
        }
    }
    return out + "</body></html>\n";
}

}  // namespace siq::report
