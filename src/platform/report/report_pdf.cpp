// The document as an A4 PDF, drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "platform/automation/error.h"
#include "platform/report/report_render.h"

namespace siq::report {

namespace {

constexpr double kPageWidth = 595.0, kPageHeight = 842.0, kMargin = 50.0;
constexpr double kTextSize = 10.0, kHeadingSize = 16.0, kLineGap = 4.0, kCellGap = 10.0;
constexpr const char* kFont = "DejaVu Sans";

class Page {
  public:
    explicit Page(cairo_t* cr) : cr_(cr) {}

    void font(double size, bool bold) {
        cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        size_ = size;
    }
    double width(const std::string& s) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        return e.x_advance;
    }
    // Moves to the next line, starting a new page when this one is full.
    void next(double height) {
        if (y_ + height > kPageHeight - kMargin) {
            cairo_show_page(cr_);
            y_ = kMargin;
        }
        y_ += height;
    }
    void text(double x, const std::string& s) {
        cairo_move_to(cr_, x, y_);
        cairo_show_text(cr_, s.c_str());
    }
    void right(double xEnd, const std::string& s) { text(xEnd - width(s), s); }
    void rule() {
        cairo_set_line_width(cr_, 0.6);
        cairo_move_to(cr_, kMargin, y_ - size_ / 3);
        cairo_line_to(cr_, kPageWidth - kMargin, y_ - size_ / 3);
        cairo_stroke(cr_);
    }
    void line(const std::string& s) {
        next(size_ + kLineGap);
        text(kMargin, s);
    }

  private:
    cairo_t* cr_;
    double y_ = kMargin;
    double size_ = kTextSize;
};

// Splits text at its line ends (addresses hold CR LF).
std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t nl; (nl = s.find('\n', at)) != std::string::npos; at = nl + 1) {
        std::string part = s.substr(at, nl - at);
        if (!part.empty() && part.back() == '\r') part.pop_back();
        out.push_back(part);
    }
    out.push_back(s.substr(at));
    return out;
}

void drawTable(Page& page, const FilledBlock& t) {
    const double usable = kPageWidth - 2 * kMargin;
    std::vector<double> w(t.columns.size(), 0);
    page.font(kTextSize, true);
    for (size_t i = 0; i < t.columns.size(); ++i) w[i] = page.width(t.columns[i].title);
    page.font(kTextSize, false);
    for (const auto& row : t.rows)
        for (size_t i = 0; i < row.size(); ++i) w[i] = std::max(w[i], page.width(row[i]));
    double total = 0;
    for (double& x : w) total += (x += kCellGap);
    // The widest left-aligned column (the description) takes the rest of the page.
    size_t wide = 0;
    for (size_t i = 0; i < w.size(); ++i)
        if (!t.columns[i].alignRight && w[i] > w[wide]) wide = i;
    if (!w.empty() && total < usable) w[wide] += usable - total;
    const double scale = total > usable ? usable / total : 1.0;

    auto row = [&](const std::vector<std::string>& cells, bool bold) {
        page.font(kTextSize, bold);
        page.next(kTextSize + kLineGap);
        double x = kMargin;
        for (size_t i = 0; i < cells.size(); ++i) {
            const double cw = w[i] * scale;
            if (t.columns[i].alignRight)
                page.right(x + cw - kCellGap / 2, cells[i]);
            else
                page.text(x + kCellGap / 2, cells[i]);
            x += cw;
        }
    };
    std::vector<std::string> titles;
    for (const Column& c : t.columns) titles.push_back(c.title);
    row(titles, true);
    page.next(kLineGap);
    page.rule();
    for (const auto& r : t.rows) row(r, false);
    page.next(kLineGap);
    page.rule();
}

}  // namespace

void renderPdf(const FilledReport& report, const std::string& path) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw AutomationError(75, "siq.report", "Path/File access error: '" + path + "'");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, report.title.c_str());
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
    Page page(cr.get());
    for (const FilledBlock& b : report.blocks) {
        switch (b.kind) {
            case BlockKind::Heading:
                page.font(kHeadingSize, true);
                page.line(b.text);
                break;
            case BlockKind::Line:
                page.font(kTextSize, false);
                for (const auto& l : linesOf(b.text)) page.line(l);
                break;
            case BlockKind::Right:
                page.font(kTextSize, false);
                page.next(kTextSize + kLineGap);
                page.right(kPageWidth - kMargin, b.text);
                break;
            case BlockKind::Split:
                page.font(kTextSize, false);
                page.next(kTextSize + kLineGap);
                page.text(kMargin, b.text);
                page.right(kPageWidth - kMargin, b.right);
                break;
            case BlockKind::Rule:
                page.next(kLineGap * 2);
                page.rule();
                break;
            case BlockKind::Space:
                page.next(kTextSize);
                break;
            case BlockKind::Total:
                page.font(kTextSize, true);
                page.next(kTextSize + kLineGap);
                page.right(kPageWidth - kMargin - 110, b.text);
                page.right(kPageWidth - kMargin, b.right);
                break;
            case BlockKind::Table:
                drawTable(page, b);
                break;
        }
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw AutomationError(75, "siq.report", "Path/File access error: '" + path + "'");
}

}  // namespace siq::report
