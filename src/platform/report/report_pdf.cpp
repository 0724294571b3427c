// The document as an A4 PDF: cairo draws, Pango shapes and lays out every text so that
// right-to-left paragraphs, joined scripts and mixed scripts read as written.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "platform/automation/error.h"
#include "platform/report/report_render.h"

namespace siq::report {

namespace {

// A4 in points (595 by 842) with 50-point margins, so text runs from x 50 to 545 and lines break
// past y 792; total labels end at 435, 110 points left of the value column's end.
constexpr double kPageWidth = 595.0, kPageHeight = 842.0, kMargin = 50.0;
constexpr double kTextSize = 10.0, kHeadingSize = 16.0, kLineGap = 4.0, kCellGap = 10.0;
constexpr double kTotalLabelEnd = kPageWidth - kMargin - 110;
// fontconfig adds its own fallback for any script these lack.
constexpr const char* kFonts = "DejaVu Sans, Noto Sans";

enum class Align { Left, Right };

// Wraps one shared Pango layout and font description on the cairo context, with y_ the baseline of
// the line last moved to; every drawing call goes through the same layout, so set() resets its
// text, width, alignment and ellipsis before each use.
class Page {
  public:
    explicit Page(cairo_t* cr)
        : cr_(cr),
          layout_(pango_cairo_create_layout(cr), g_object_unref),
          font_(pango_font_description_from_string(kFonts), pango_font_description_free) {
        // Glyphs where the font puts them: positions rounded to whole points open gaps
        // that text extraction reads as blanks inside words.
        PangoContext* context = pango_layout_get_context(layout_.get());
        pango_context_set_round_glyph_positions(context, FALSE);
        std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
            cairo_font_options_create(), cairo_font_options_destroy);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context, options.get());
        // The layout caches its context's settings and must be told they changed.
        pango_layout_context_changed(layout_.get());
    }

    void font(double size, bool bold) {
        // Sizes are absolute, in Pango units (points times PANGO_SCALE); size_ keeps the points
        // for line advances and the rule's offset.
        pango_font_description_set_absolute_size(font_.get(), size * PANGO_SCALE);
        pango_font_description_set_weight(font_.get(),
                                          bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_layout_set_font_description(layout_.get(), font_.get());
        size_ = size;
    }
    // The natural width of s on one line.
    double width(const std::string& s) {
        set(s, -1, Align::Left);
        int w = 0, h = 0;
        pango_layout_get_size(layout_.get(), &w, &h);
        return static_cast<double>(w) / PANGO_SCALE;
    }
    // Moves to the next line, starting a new page when this one is full.
    void next(double height) {
        // Advances and paginates at once: the line that would cross the bottom margin starts a new
        // page at y 50 and then advances from there.
        if (y_ + height > kPageHeight - kMargin) {
            cairo_show_page(cr_);
            y_ = kMargin;
        }
        y_ += height;
    }
    // One line of s in the box [x, x + boxWidth) on the current baseline, cut short with an
    // ellipsis when it does not fit. A right-to-left text starts at the box's right end.
    void text(double x, double boxWidth, const std::string& s, Align align) {
        set(s, boxWidth, align);
        pango_layout_set_ellipsize(layout_.get(), PANGO_ELLIPSIZE_END);
        draw(x);
    }
    void right(double xEnd, const std::string& s) {
        const double w = width(s);
        // The box is the text's own width plus one point, right-aligned, so the text ends at xEnd
        // and fits without an ellipsis.
        text(xEnd - w, w + 1, s, Align::Right);
    }
    // A paragraph across the page, wrapped at the margins; its first line on the next baseline.
    void paragraph(const std::string& s) {
        set(s, kPageWidth - 2 * kMargin, Align::Left);
        int w = 0, h = 0;
        pango_layout_get_size(layout_.get(), &w, &h);
        const int lines = std::max(1, pango_layout_get_line_count(layout_.get()));
        const double below = static_cast<double>(h) / PANGO_SCALE * (lines - 1) / lines;
        next(size_ + kLineGap + below);
        y_ -= below;
        draw(kMargin);
        y_ += below;
    }
    void rule() {
        cairo_set_line_width(cr_, 0.6);
        // The rule sits a third of the font size above the current baseline.
        cairo_move_to(cr_, kMargin, y_ - size_ / 3);
        cairo_line_to(cr_, kPageWidth - kMargin, y_ - size_ / 3);
        cairo_stroke(cr_);
    }

  private:
    void set(const std::string& s, double boxWidth, Align align) {
        // Plain text, never markup: a customer's name is not an instruction.
        pango_layout_set_text(layout_.get(), s.c_str(), static_cast<int>(s.size()));
        // Width -1 turns wrapping off, giving one line at its natural width.
        pango_layout_set_width(layout_.get(),
                               boxWidth < 0 ? -1 : static_cast<int>(boxWidth * PANGO_SCALE));
        pango_layout_set_alignment(layout_.get(),
                                   align == Align::Right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        pango_layout_set_ellipsize(layout_.get(), PANGO_ELLIPSIZE_NONE);
    }
    void draw(double x) {
        const double baseline =
            static_cast<double>(pango_layout_get_baseline(layout_.get())) / PANGO_SCALE;
        // Pango draws from the layout's top-left corner, so the origin is raised by the first
        // line's baseline to put that baseline on y_.
        cairo_move_to(cr_, x, y_ - baseline);
        pango_cairo_show_layout(cr_, layout_.get());
    }

    cairo_t* cr_;
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout_;
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font_;
    double y_ = kMargin;
    double size_ = kTextSize;
};

// Splits text at its line ends (addresses hold CR LF).
std::vector<std::string> linesOf(const std::string& s) {
    std::vector<std::string> out;
    size_t at = 0;
    // Always yields at least one part: an empty string gives one empty line, and a trailing line
    // end gives a final empty part.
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
    // Titles are measured in bold, as they are drawn, and cells in the regular weight; each width
    // then gets kCellGap added.
    for (size_t i = 0; i < t.columns.size(); ++i) w[i] = page.width(t.columns[i].title);
    page.font(kTextSize, false);
    for (const auto& row : t.rows)
        for (size_t i = 0; i < row.size() && i < w.size(); ++i)
            w[i] = std::max(w[i], page.width(row[i]));
    double total = 0;
    for (double& x : w) total += (x += kCellGap);
    // The widest left-aligned column (the description) takes the rest of the page.
    size_t wide = 0;
    // The search starts at column 0, so column 0 takes the slack when no left-aligned column is
    // wider than it; for usable 495 and widths 60, 200, 80 with the gap included (total 340), the
    // left-aligned 200 grows by 155.
    for (size_t i = 0; i < w.size(); ++i)
        if (!t.columns[i].alignRight && w[i] > w[wide]) wide = i;
    if (!w.empty() && total < usable) w[wide] += usable - total;
    // When the columns are wider than the page every one shrinks by the same factor, a total of
    // 600 giving 0.825; slack and shrinking never both apply.
    const double scale = total > usable ? usable / total : 1.0;

    auto row = [&](const std::vector<std::string>& cells, bool bold) {
        page.font(kTextSize, bold);
        page.next(kTextSize + kLineGap);
        double x = kMargin;
        for (size_t i = 0; i < cells.size() && i < w.size(); ++i) {
            const double cw = w[i] * scale;
            // Each cell's box is inset by half the gap on both sides, and a cell too long for it
            // ends in an ellipsis.
            page.text(x + kCellGap / 2, cw - kCellGap, cells[i],
                      t.columns[i].alignRight ? Align::Right : Align::Left);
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

void drawBlock(Page& page, const FilledBlock& b) {
    const double halfWidth = (kPageWidth - 2 * kMargin) / 2;
    switch (b.kind) {
        case BlockKind::Heading:
            page.font(kHeadingSize, true);
            page.paragraph(b.text);
            break;
        case BlockKind::Line:
            page.font(kTextSize, false);
            for (const auto& l : linesOf(b.text)) page.paragraph(l);
            break;
        case BlockKind::Right:
            page.font(kTextSize, false);
            page.next(kTextSize + kLineGap);
            page.right(kPageWidth - kMargin, b.text);
            break;
        case BlockKind::Split:
            page.font(kTextSize, false);
            page.next(kTextSize + kLineGap);
            page.text(kMargin, halfWidth, b.text, Align::Left);
            // Each half is 247.5 points; the right part is right-aligned in the second half.
            page.text(kMargin + halfWidth, halfWidth, b.right, Align::Right);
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
            page.right(kTotalLabelEnd, b.text);
            page.right(kPageWidth - kMargin, b.right);
            break;
        case BlockKind::Table:
            drawTable(page, b);
            break;
    }
}

}  // namespace

void renderPdf(const FilledReport& report, const std::string& path) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw AutomationError(75, "siq.report", "Path/File access error: '" + path + "'");
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   report.documentTitle().c_str());
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
    {
        // The page sits in its own scope so its layout is released before the cairo context.
        Page page(cr.get());
        for (const FilledBlock& b : report.blocks) drawBlock(page, b);
    }
    // The context is destroyed and the surface finished before the second status check, because
    // the PDF is completed on finish and a write failure can show only then.
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw AutomationError(75, "siq.report", "Path/File access error: '" + path + "'");
}

}  // namespace siq::report
