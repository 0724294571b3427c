/*
 * Implements a grid control whose texts live in one row-major store, cells_, holding rows_ times
 * cols_ entries addressed through at(row, col). Per-cell formats are kept sparsely in rowFormats_,
 * with one optional RowFormat per row. Column widths, column alignments and row heights are
 * allocated only when first set, so every resize, insert, remove and sort must keep those side
 * vectors in step with the rows or columns they describe. The current cell (row_, col_) and the
 * selection corner (rowSel_, colSel_) move through moveCurrent, which raises the cell and
 * selection events, while the clamping after a resize changes them without events. addMembers
 * exposes all of this for late binding.
 */
#include "platform/forms/flex_grid.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {

// Letters in any case, as comparing lowerAscii of both would order them.
int compareAnyCase(std::string_view a, std::string_view b) {
    // Compares character by character after tolower, then by length, so "ab" sorts before "ABC"
    // and "abc" before "ABD".
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
        const int x = lower(a[i]), y = lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

FlexGrid::FlexGrid(Form& form, std::string name) : Control(form, std::move(name), "FlexGrid") {
    // setRows keeps the store at rows times cols entries, so this starting size has to equal the
    // starting rows_ times cols_.
    cells_.resize(4);
}

void FlexGrid::addMembers() {
    Control::addMembers();
    // Wraps a getter and setter member-pointer pair as a property; writes go through asInt, so the
    // setter's own checks apply. boolProp does the same with toBool.
    auto intProp = [this](const char* name, auto get, auto set) {
        addProperty(
            name, [this, get] { return Variant((this->*get)()); },
            [this, set](const Variant& v) { (this->*set)(asInt(v)); });
    };
    auto boolProp = [this](const char* name, auto get, auto set) {
        addProperty(
            name, [this, get] { return Variant((this->*get)()); },
            [this, set](const Variant& v) { (this->*set)(v.toBool()); });
    };
    intProp("Rows", &FlexGrid::Rows, &FlexGrid::setRows);
    intProp("Cols", &FlexGrid::Cols, &FlexGrid::setCols);
    intProp("FixedRows", &FlexGrid::FixedRows, &FlexGrid::setFixedRows);
    intProp("FixedCols", &FlexGrid::FixedCols, &FlexGrid::setFixedCols);
    intProp("Row", &FlexGrid::Row, &FlexGrid::setRow);
    intProp("Col", &FlexGrid::Col, &FlexGrid::setCol);
    intProp("RowSel", &FlexGrid::RowSel, &FlexGrid::setRowSel);
    intProp("ColSel", &FlexGrid::ColSel, &FlexGrid::setColSel);
    intProp("CellBackColor", &FlexGrid::CellBackColor, &FlexGrid::setCellBackColor);
    intProp("CellForeColor", &FlexGrid::CellForeColor, &FlexGrid::setCellForeColor);
    intProp("CellAlignment", &FlexGrid::CellAlignment, &FlexGrid::setCellAlignment);
    boolProp("CellFontBold", &FlexGrid::CellFontBold, &FlexGrid::setCellFontBold);
    intProp("TopRow", &FlexGrid::TopRow, &FlexGrid::setTopRow);
    intProp("LeftCol", &FlexGrid::LeftCol, &FlexGrid::setLeftCol);
    // MouseRow and MouseCol are read-only here; only setMouseCell changes them.
    addProperty("MouseRow", [this] { return Variant(mouseRow_); });
    addProperty("MouseCol", [this] { return Variant(mouseCol_); });
    intProp("BackColorSel", &FlexGrid::BackColorSel, &FlexGrid::setBackColorSel);
    intProp("ForeColorSel", &FlexGrid::ForeColorSel, &FlexGrid::setForeColorSel);
    intProp("BackColorFixed", &FlexGrid::BackColorFixed, &FlexGrid::setBackColorFixed);
    intProp("FocusRect", &FlexGrid::FocusRect, &FlexGrid::setFocusRect);
    intProp("HighLight", &FlexGrid::HighLight, &FlexGrid::setHighLight);
    intProp("SelectionMode", &FlexGrid::SelectionMode, &FlexGrid::setSelectionMode);
    boolProp("AllowBigSelection", &FlexGrid::AllowBigSelection, &FlexGrid::setAllowBigSelection);
    boolProp("Redraw", &FlexGrid::Redraw, &FlexGrid::setRedraw);
    intProp("FillStyle", &FlexGrid::FillStyle, &FlexGrid::setFillStyle);
    intProp("ScrollBars", &FlexGrid::ScrollBars, &FlexGrid::setScrollBars);
    boolProp("WordWrap", &FlexGrid::WordWrap, &FlexGrid::setWordWrap);
    addProperty(
        "Text", [this] { return Variant(Text()); },
        [this](const Variant& v) { setText(v.toString()); }, 0);
    // Sort is write-only: the getter is null, and assigning a mode sorts at once.
    addProperty("Sort", nullptr, [this](const Variant& v) { setSort(asInt(v)); });
    // Fails with BadParamCount when a call brings fewer arguments than the member needs; extra
    // arguments are ignored.
    auto need = [this](std::span<Variant> a, size_t n) {
        if (a.size() < n) fail(err::BadParamCount, "Argument not optional");
    };
    addIndexedProperty(
        "TextMatrix",
        [this, need](std::span<Variant> a) {
            need(a, 2);
            return Variant(TextMatrix(asInt(a[0]), asInt(a[1])));
        },
        [this, need](std::span<Variant> a, const Variant& v) {
            need(a, 2);
            setTextMatrix(asInt(a[0]), asInt(a[1]), v.toString());
        });
    auto indexed = [this, need](const char* name, int (FlexGrid::*get)(int) const,
                                void (FlexGrid::*set)(int, int)) {
        addIndexedProperty(
            name,
            [this, need, get](std::span<Variant> a) {
                need(a, 1);
                return Variant((this->*get)(asInt(a[0])));
            },
            [this, need, set](std::span<Variant> a, const Variant& v) {
                need(a, 1);
                (this->*set)(asInt(a[0]), asInt(v));
            });
    };
    indexed("ColWidth", &FlexGrid::ColWidth, &FlexGrid::setColWidth);
    indexed("ColAlignment", &FlexGrid::ColAlignment, &FlexGrid::setColAlignment);
    indexed("RowHeight", &FlexGrid::RowHeight, &FlexGrid::setRowHeight);
    addMethod("AddItem", [this, need](std::span<Variant> a) {
        need(a, 1);
        // A missing or empty index becomes -1, which AddItem treats as append.
        AddItem(a[0].toString(), a.size() > 1 && !a[1].isEmpty() ? asInt(a[1]) : -1);
        return Variant();
    });
    addMethod("RemoveItem", [this, need](std::span<Variant> a) {
        need(a, 1);
        RemoveItem(asInt(a[0]));
        return Variant();
    });
    addMethod("Clear", [this](std::span<Variant>) {
        Clear();
        return Variant();
    });
}

// --- size

void FlexGrid::setRows(int rows) {
    // Fails below zero or below the fixed rows. Because the store is row-major, changing the row
    // count only adds or drops whole rows at the end.
    if (rows < fixedRows_ || rows < 0) fail(ctlerr::InvalidRowValue, "Invalid Row value");
    cells_.resize(static_cast<size_t>(rows) * cols_);
    // rowFormats_ may be shorter than rows_, since rows without formatting need no entry, so here
    // it is only cut, never grown.
    if (rowFormats_.size() > static_cast<size_t>(rows)) rowFormats_.resize(rows);
    // Row heights exist only once one has been set; new rows get -1, which RowHeight reads as 240.
    if (!rowHeights_.empty()) rowHeights_.resize(rows, -1);
    rows_ = rows;
    // The current row and the selection are clamped without raising events; with zero rows they
    // fall to 0. TopRow stays within the scrollable rows, e.g. fixedRows_ 1 and 5 rows give 1 to
    // 4.
    const int last = std::max(0, rows_ - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
    notify("Rows");
}

void FlexGrid::setCols(int cols) {
    if (cols < fixedCols_ || cols < 0) fail(ctlerr::InvalidColValue, "Invalid Col value");
    if (cols != cols_) {
        // Reshape needs both the old and the new column counts because every row's cells shift
        // when the row width changes in a row-major store.
        cells_.reshape(static_cast<size_t>(rows_), static_cast<size_t>(cols_),
                       static_cast<size_t>(cols));
        for (auto& f : rowFormats_)
            if (f) f->resize(cols);
        if (!colWidths_.empty()) colWidths_.resize(cols, -1);
        if (!colAlignments_.empty()) colAlignments_.resize(cols, flexAlignGeneral);
        cols_ = cols;
    }
    // As for rows, the current column, the selection corner and the left column are clamped
    // without events.
    const int last = std::max(0, cols_ - 1);
    col_ = std::min(col_, last);
    colSel_ = std::min(colSel_, last);
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, last));
    notify("Cols");
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > rows_) fail(ctlerr::InvalidRowValue, "Invalid Row value");
    fixedRows_ = n;
    // When the current cell is in a row that is now fixed and a scrollable row exists, it moves to
    // the first scrollable row without events, e.g. 5 rows, n 1 and row_ 0 give row_ and rowSel_
    // 1. If every row is fixed, it stays where it is.
    if (row_ < n && n < rows_) row_ = rowSel_ = n;
    topRow_ = std::max(topRow_, n);
    notify("FixedRows");
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > cols_) fail(ctlerr::InvalidColValue, "Invalid Col value");
    fixedCols_ = n;
    if (col_ < n && n < cols_) col_ = colSel_ = n;
    leftCol_ = std::max(leftCol_, n);
    notify("FixedCols");
}

// --- cells

void FlexGrid::checkCell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
}

// Returns a view into the store; copy it before writing any cell, as setText and AddItem do.
std::string_view FlexGrid::cellText(int row, int col) const {
    checkCell(row, col);
    return cells_.get(at(row, col));
}

void FlexGrid::setTextMatrix(int row, int col, std::string_view text) {
    checkCell(row, col);
    cells_.set(at(row, col), text);
    // The notification is sent only when propertyChanged is set.
    if (propertyChanged) notify("TextMatrix");
}

// Writes a whole row with no notify and no events. A row equal to rows_ appends a new row; for an
// existing row, columns beyond texts become empty.
void FlexGrid::putRowQuietly(int row, std::span<const std::string_view> texts) {
    if (row < 0 || row > rows_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    if (row == rows_) {
        cells_.append(texts, static_cast<size_t>(cols_));
        if (!rowHeights_.empty()) rowHeights_.push_back(-1);
        ++rows_;
        return;
    }
    for (int c = 0; c < cols_; ++c)
        cells_.set(at(row, c), c < static_cast<int>(texts.size()) ? texts[c] : std::string_view());
}

template <class Fn>
void FlexGrid::forTargetCells(Fn&& fn) {
    // The current cell is checked even in repeat mode. With flexFillRepeat the target is the
    // rectangle between the current cell and the selection corner in either direction, e.g. row_ 3
    // and rowSel_ 1 cover rows 1 to 3; otherwise only the current cell is the target.
    checkCell(row_, col_);
    if (fillStyle_ != flexFillRepeat) {
        fn(row_, col_);
        return;
    }
    const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) fn(r, c);
}

void FlexGrid::setText(std::string_view text) {
    const std::string kept(text);  // the cells written may hold the text itself
    forTargetCells([&](int r, int c) { cells_.set(at(r, c), kept); });
    notify("Text");
}

FlexGrid::CellFormat* FlexGrid::formatAt(int row, int col) {
    // A negative row turns into a huge size_t and also yields null. col is not checked here, so
    // callers run checkCell first.
    if (static_cast<size_t>(row) >= rowFormats_.size()) return nullptr;
    auto& f = rowFormats_[row];
    return f ? &(*f)[col] : nullptr;
}

const FlexGrid::CellFormat* FlexGrid::formatAt(int row, int col) const {
    if (static_cast<size_t>(row) >= rowFormats_.size()) return nullptr;
    const auto& f = rowFormats_[row];
    return f ? &(*f)[col] : nullptr;
}

FlexGrid::CellFormat& FlexGrid::formatFor(int row, int col) {
    // Grows rowFormats_ to reach row and creates the row's format block, cols_ wide, on first use;
    // reading through formatAt never allocates.
    if (static_cast<size_t>(row) >= rowFormats_.size()) rowFormats_.resize(row + 1);
    auto& f = rowFormats_[row];
    if (!f) f = std::make_unique<RowFormat>(cols_);
    return (*f)[col];
}

int FlexGrid::cellBackColorAt(int row, int col) const {
    checkCell(row, col);
    const CellFormat* f = formatAt(row, col);
    // -1 means no color was set for the cell; CellBackColor and CellForeColor read that as 0.
    return f ? f->backColor : -1;
}
int FlexGrid::cellForeColorAt(int row, int col) const {
    checkCell(row, col);
    const CellFormat* f = formatAt(row, col);
    return f ? f->foreColor : -1;
}
int FlexGrid::cellAlignmentAt(int row, int col) const {
    checkCell(row, col);
    const CellFormat* f = formatAt(row, col);
    // A negative cell alignment means unset, so the column's alignment applies.
    if (f && f->alignment >= 0) return f->alignment;
    return ColAlignment(col);
}

int FlexGrid::CellBackColor() const {
    return std::max(0, cellBackColorAt(row_, col_));
}
void FlexGrid::setCellBackColor(int color) {
    forTargetCells([&](int r, int c) { formatFor(r, c).backColor = color; });
    notify("CellBackColor");
}
int FlexGrid::CellForeColor() const {
    return std::max(0, cellForeColorAt(row_, col_));
}
void FlexGrid::setCellForeColor(int color) {
    forTargetCells([&](int r, int c) { formatFor(r, c).foreColor = color; });
    notify("CellForeColor");
}
int FlexGrid::CellAlignment() const {
    return cellAlignmentAt(row_, col_);
}
void FlexGrid::setCellAlignment(int a) {
    forTargetCells([&](int r, int c) { formatFor(r, c).alignment = a; });
    notify("CellAlignment");
}
bool FlexGrid::CellFontBold() const {
    checkCell(row_, col_);
    const CellFormat* f = formatAt(row_, col_);
    return f && f->bold;
}
void FlexGrid::setCellFontBold(bool b) {
    forTargetCells([&](int r, int c) { formatFor(r, c).bold = b; });
    notify("CellFontBold");
}

// --- columns and rows

int FlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= cols_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    // Returns -1 while no width has been set; the first setColWidth fills every column with -1
    // before storing one.
    return colWidths_.empty() ? -1 : colWidths_[col];
}
void FlexGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= cols_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    if (colWidths_.empty()) colWidths_.assign(cols_, -1);
    colWidths_[col] = width;
    notify("ColWidth");
}
int FlexGrid::ColAlignment(int col) const {
    if (col < 0 || col >= cols_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    return colAlignments_.empty() ? flexAlignGeneral : colAlignments_[col];
}
void FlexGrid::setColAlignment(int col, int a) {
    if (col < 0 || col >= cols_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    if (colAlignments_.empty()) colAlignments_.assign(cols_, flexAlignGeneral);
    colAlignments_[col] = a;
    notify("ColAlignment");
}
int FlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= rows_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    // Unset or negative heights read as 240.
    return rowHeights_.empty() || rowHeights_[row] < 0 ? 240 : rowHeights_[row];
}
void FlexGrid::setRowHeight(int row, int height) {
    if (row < 0 || row >= rows_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    if (rowHeights_.empty()) rowHeights_.assign(rows_, -1);
    rowHeights_[row] = height;
    notify("RowHeight");
}

// --- current cell and selection

void FlexGrid::moveCurrent(int row, int col, int rowSel, int colSel) {
    // A change of the current cell also counts as a selection change, so SelChange follows
    // RowColChange.
    const bool cellChanged = row != row_ || col != col_;
    const bool selChanged = cellChanged || rowSel != rowSel_ || colSel != colSel_;
    if (!selChanged) return;
    auto raise = [this](std::function<void()>& ev) {
        if (ev) guarded([&] { ev(); });
    };
    // LeaveCell runs while the old cell is still current. The state is then updated and Row is
    // notified for any change. EnterCell and RowColChange run only when the cell moved, and
    // SelChange runs last. For example, setRowSel with a new corner raises only SelChange. Each
    // event runs through guarded and only when a handler is set.
    if (cellChanged) raise(LeaveCell);
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    notify("Row");
    if (cellChanged) {
        raise(EnterCell);
        raise(RowColChange);
    }
    raise(SelChange);
}

void FlexGrid::setRow(int row) {
    if (row < 0 || row >= rows_) fail(ctlerr::InvalidRowValue, "Invalid Row value");
    // Moving the cell collapses the selection onto it; setRowSel and setColSel keep the cell and
    // move only the corner.
    moveCurrent(row, col_, row, col_);
}
void FlexGrid::setCol(int col) {
    if (col < 0 || col >= cols_) fail(ctlerr::InvalidColValue, "Invalid Col value");
    moveCurrent(row_, col, row_, col);
}
void FlexGrid::setRowSel(int row) {
    if (row < 0 || row >= rows_) fail(ctlerr::InvalidRowValue, "Invalid Row value");
    moveCurrent(row_, col_, row, colSel_);
}
void FlexGrid::setColSel(int col) {
    if (col < 0 || col >= cols_) fail(ctlerr::InvalidColValue, "Invalid Col value");
    moveCurrent(row_, col_, rowSel_, col);
}

void FlexGrid::selectRow(int row) {
    if (row < 0 || row >= rows_) fail(ctlerr::InvalidRowValue, "Invalid Row value");
    // In by-row mode the selection spans the row from the first scrollable column, or the current
    // column if all columns are fixed, to the last column, e.g. 5 columns with 1 fixed select
    // columns 1 to 4.
    if (selectionMode_ == flexSelectionByRow)
        moveCurrent(row, fixedCols_ < cols_ ? fixedCols_ : col_, row, cols_ - 1);
    else
        moveCurrent(row, col_, row, col_);
}

void FlexGrid::setTopRow(int row) {
    // Clamped, not rejected: a value outside the scrollable rows snaps to the nearest end.
    topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
    notify("TopRow");
}
void FlexGrid::setLeftCol(int col) {
    leftCol_ = std::clamp(col, fixedCols_, std::max(fixedCols_, cols_ - 1));
    notify("LeftCol");
}
void FlexGrid::setMouseCell(int row, int col) {
    // Stored without notify or events.
    mouseRow_ = row;
    mouseCol_ = col;
}

void FlexGrid::setBackColorSel(int c) {
    backColorSel_ = c;
    notify("BackColorSel");
}
void FlexGrid::setForeColorSel(int c) {
    foreColorSel_ = c;
    notify("ForeColorSel");
}
void FlexGrid::setBackColorFixed(int c) {
    backColorFixed_ = c;
    notify("BackColorFixed");
}
void FlexGrid::setFocusRect(int f) {
    focusRect_ = f;
}
void FlexGrid::setHighLight(int h) {
    highLight_ = h;
}
void FlexGrid::setSelectionMode(int m) {
    selectionMode_ = m;
}
void FlexGrid::setAllowBigSelection(bool b) {
    allowBigSelection_ = b;
}
void FlexGrid::setRedraw(bool b) {
    redraw_ = b;
    notify("Redraw");
}
void FlexGrid::setFillStyle(int f) {
    fillStyle_ = f;
}
void FlexGrid::setScrollBars(int s) {
    scrollBars_ = s;
}
void FlexGrid::setWordWrap(bool b) {
    wordWrap_ = b;
}

// --- rows added and removed

void FlexGrid::AddItem(std::string_view text, int index) {
    // -1 appends; any other index from 0 to rows_ inserts before that row.
    if (index == -1) index = rows_;
    if (index < 0 || index > rows_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    const size_t base = static_cast<size_t>(index) * cols_;
    const std::string kept(text);  // may be a cell's own text
    const std::string_view row(kept);
    // An empty row is inserted first, so columns with no field stay empty.
    cells_.insertEmpty(base, static_cast<size_t>(cols_));
    size_t start = 0;
    // Tabs split the text into columns: "a\tb" with 3 columns fills "a" and "b" and leaves the
    // third cell empty. Fields past the last column are dropped. After the final field, start
    // passes the end and stops the loop; an empty text writes one empty first cell.
    for (int c = 0; c < cols_ && start <= row.size(); ++c) {
        size_t tab = row.find('\t', start);
        if (tab == std::string_view::npos) tab = row.size();
        cells_.set(base + c, row.substr(start, tab - start));
        start = tab + 1;
    }
    // Rows past the end of rowFormats_ have no entry, so a null is inserted only for an index
    // within it, which keeps later rows' formats aligned.
    if (static_cast<size_t>(index) < rowFormats_.size())
        rowFormats_.insert(rowFormats_.begin() + index, nullptr);
    if (!rowHeights_.empty()) rowHeights_.insert(rowHeights_.begin() + index, -1);
    ++rows_;
    notify("Rows");
}

void FlexGrid::RemoveItem(int index) {
    if (index < 0 || index >= rows_) fail(ctlerr::SubscriptOutOfRange, "Subscript out of range");
    // A scrollable row cannot be removed when it is the only one left, e.g. with 2 rows of which 1
    // is fixed.
    if (index >= fixedRows_ && rows_ - fixedRows_ <= 1)
        fail(ctlerr::CannotRemoveLastRow, "Cannot remove last non-fixed row");
    const size_t base = static_cast<size_t>(index) * cols_;
    cells_.erase(base, static_cast<size_t>(cols_));
    if (static_cast<size_t>(index) < rowFormats_.size())
        rowFormats_.erase(rowFormats_.begin() + index);
    if (!rowHeights_.empty()) rowHeights_.erase(rowHeights_.begin() + index);
    --rows_;
    // As in setRows, the current row, the selection and the top row are clamped without events.
    const int last = std::max(0, rows_ - 1);
    row_ = std::min(row_, last);
    rowSel_ = std::min(rowSel_, last);
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
    notify("Rows");
}

void FlexGrid::Clear() {
    // Empties every text but keeps the size. All cell formatting is dropped too, while widths,
    // heights and column alignments stay.
    cells_.clearTexts();
    rowFormats_.clear();
    notify("Rows");
}

// --- sorting

void FlexGrid::setSort(int mode) {
    if (mode < flexSortNone || mode > flexSortStringDescending)
        fail(ctlerr::InvalidPropertyValue, "Invalid property value");
    // For flexSortNone, or when no scrollable row exists, nothing happens, not even a notify.
    if (mode == flexSortNone || rows_ <= fixedRows_) return;
    int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    // A one-row selection sorts all scrollable rows; otherwise only the selected rows are sorted.
    // The selected columns are the keys, from left to right.
    if (r0 == r1) {
        r0 = fixedRows_;
        r1 = rows_ - 1;
    }
    const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    const int n = r1 - r0 + 1;
    const int keys = c1 - c0 + 1;
    // Odd modes sort ascending and even modes descending, e.g. mode 3 gives kind 2 ascending and
    // mode 4 kind 2 descending.
    const bool descending = mode % 2 == 0;
    const int kind = (mode + 1) / 2;  // 1 generic, 2 numeric, 3 no-case text, 4 text

    // Keys are read once: the number (when the cell reads as one) and the text to compare.
    // The texts are views into the cells, which stay put while the order is worked out.
    struct Key {
        double number = 0;
        bool numeric = false;
        std::string_view text;
    };
    std::vector<Key> key(static_cast<size_t>(n) * keys);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < keys; ++k) {
            Key& K = key[static_cast<size_t>(i) * keys + k];
            K.text = cells_.get(at(r0 + i, c0 + k));
            K.numeric = parseNumber(K.text, K.number);
            // In a numeric sort, text that is not a number counts as 0.
            if (kind == 2 && !K.numeric) K.number = 0;
        }
    const bool anyCase = kind == 3 || kind == 1;
    auto compare = [&](const Key& a, const Key& b) {
        // In the generic kind, two numbers compare by value and a number sorts before text;
        // descending reverses this as well and puts text first.
        if (kind == 2 || (kind == 1 && a.numeric && b.numeric))
            return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
        if (kind == 1 && a.numeric != b.numeric) return a.numeric ? -1 : 1;  // numbers first
        return anyCase ? compareAnyCase(a.text, b.text) : a.text.compare(b.text);
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // stable_sort keeps rows with equal keys in their old order. Only row indexes are permuted
    // here; no cell moves yet.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys; ++k) {
            int c = compare(key[static_cast<size_t>(a) * keys + k],
                            key[static_cast<size_t>(b) * keys + k]);
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
    });

    // Every column of each row moves, not just the key columns. All spans are collected before any
    // is written back, so no row is overwritten before it is read.
    std::vector<CellTexts::Span> spans(static_cast<size_t>(n) * cols_);
    // rowFormats_ is grown to rows_ so that every source row can be indexed; rows without formats
    // move as null.
    if (!rowFormats_.empty()) rowFormats_.resize(rows_);
    std::vector<std::unique_ptr<RowFormat>> formats(rowFormats_.empty() ? 0 : n);
    std::vector<int> heights(rowHeights_.empty() ? 0 : n);
    for (int i = 0; i < n; ++i) {
        const int from = r0 + order[i];
        for (int c = 0; c < cols_; ++c)
            spans[static_cast<size_t>(i) * cols_ + c] = cells_.span(at(from, c));
        if (!formats.empty()) formats[i] = std::move(rowFormats_[from]);
        if (!heights.empty()) heights[i] = rowHeights_[from];
    }
    for (size_t i = 0; i < spans.size(); ++i)
        cells_.setSpan(static_cast<size_t>(r0) * cols_ + i, spans[i]);
    if (!formats.empty()) std::move(formats.begin(), formats.end(), rowFormats_.begin() + r0);
    if (!heights.empty()) std::copy(heights.begin(), heights.end(), rowHeights_.begin() + r0);
    notify("Sort");
}

// --- late binding of cells

Variant FlexGrid::cell(int row, int col) const {
    // Late-bound cell access goes through TextMatrix and setTextMatrix with their range checks;
    // written values are stored as text.
    return Variant(TextMatrix(row, col));
}
void FlexGrid::setCell(int row, int col, const Variant& value) {
    setTextMatrix(row, col, value.toString());
}

}  // namespace siq::forms
