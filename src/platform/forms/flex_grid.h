#pragma once
// A flex grid: Rows x Cols text cells in one buffer (cell_texts.h), fixed (header) rows and
// columns, a current cell (Row, Col) and a selection reaching to (RowSel, ColSel). Cell formats
// (colours, alignment, bold) are kept per row only for rows that have any, so they follow their row
// through Sort, AddItem and RemoveItem.
//
// As in the original:
// - setting Row or Col moves the current cell and collapses the selection to it
//   (RowSel = Row, ColSel = Col); when the current cell changes RowColChange is raised, and
//   SelChange whenever the selection changes; never Click;
// - Text, CellBackColor, CellForeColor, CellAlignment, CellFontBold apply to the current
//   cell, or to every selected cell when FillStyle is flexFillRepeat;
// - setSort(mode) sorts whole rows: Row..RowSel, or every row below the fixed rows when
//   Row == RowSel; the keys are the columns Col..ColSel (left to right). Modes: see
//   constants.h (generic compares as numbers when both cells are numbers, else as text);
// - RemoveItem of the only row below the fixed rows raises error 30015.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/cell_texts.h"
#include "platform/forms/control.h"

namespace siq::forms {

class FlexGrid : public Control {
  public:
    FlexGrid(Form& form, std::string name);

    int Rows() const { return rows_; }
    void setRows(int rows);  // keeps the cells that remain
    int Cols() const { return cols_; }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);  // must stay below Rows (error 30009)
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Cells; error 381 when out of range.
    std::string TextMatrix(int row, int col) const { return std::string(cellText(row, col)); }
    void setTextMatrix(int row, int col, std::string_view text);
    std::string Text() const { return TextMatrix(row_, col_); }
    void setText(std::string_view text);
    // A cell's text without a copy; valid until the grid next changes.
    std::string_view cellText(int row, int col) const;

    // A fill of many rows: the row (an existing one, or Rows() to append one) takes the texts
    // of its first cells, the rest empty; the host is told nothing until rowsAppended().
    void putRowQuietly(int row, std::span<const std::string_view> texts);
    void rowsAppended() { notify("Rows"); }
    // Bytes the cell texts hold, with what is reserved.
    size_t cellBytes() const { return cells_.bufferBytes(); }

    int Row() const { return row_; }
    void setRow(int row);  // error 30009 out of range
    int Col() const { return col_; }
    void setCol(int col);  // error 30010 out of range
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    int CellBackColor() const;  // 0 when the cell has no colour of its own
    void setCellBackColor(int color);
    int CellForeColor() const;
    void setCellForeColor(int color);
    int CellAlignment() const;  // flexAlignGeneral (9) unless set
    void setCellAlignment(int a);
    bool CellFontBold() const;
    void setCellFontBold(bool b);
    // The colour a cell shows: its own, else -1.
    int cellBackColorAt(int row, int col) const;
    int cellForeColorAt(int row, int col) const;
    int cellAlignmentAt(int row, int col) const;

    int ColWidth(int col) const;  // -1 until set (the default width)
    void setColWidth(int col, int width);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int a);
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);
    void setSort(int mode);

    int TopRow() const { return topRow_; }
    void setTopRow(int row);  // clamped to the rows below the fixed ones
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    // The cell under the mouse (set by the host / input simulation before mouse events).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    void setMouseCell(int row, int col);

    int BackColorSel() const { return backColorSel_; }
    void setBackColorSel(int c);
    int ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(int c);
    int BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(int c);
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int f);
    int HighLight() const { return highLight_; }
    void setHighLight(int h);
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int m);
    bool AllowBigSelection() const { return allowBigSelection_; }
    void setAllowBigSelection(bool b);
    bool Redraw() const { return redraw_; }
    void setRedraw(bool b);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int f);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int s);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool b);

    // Adds a row whose cells are the Tab-separated parts of text, from column 0; at the end
    // when index is -1, else before row index.
    void AddItem(std::string_view text, int index = -1);
    void RemoveItem(int index);
    // Clears every cell's text and format; Rows and Cols stay.
    void Clear();

    // Events
    std::function<void()> RowColChange;
    std::function<void()> SelChange;
    std::function<void()> EnterCell;
    std::function<void()> LeaveCell;
    std::function<void()> Scroll;

    // The person selects row n (input simulation): current cell (n, Col), selection across
    // the row when SelectionMode is by row, raising LeaveCell, EnterCell, RowColChange,
    // SelChange as they apply.
    void selectRow(int row);

    Variant cell(int row, int col) const override;
    void setCell(int row, int col, const Variant& value) override;
    int itemCount() const override { return rows_ - fixedRows_; }

  protected:
    void addMembers() override;

  private:
    struct CellFormat {
        int backColor = -1;
        int foreColor = -1;
        int alignment = -1;
        bool bold = false;
    };
    using RowFormat = std::vector<CellFormat>;  // one per column

    size_t at(int row, int col) const { return static_cast<size_t>(row) * cols_ + col; }
    void checkCell(int row, int col) const;
    CellFormat* formatAt(int row, int col);
    const CellFormat* formatAt(int row, int col) const;
    CellFormat& formatFor(int row, int col);
    template <class Fn>
    void forTargetCells(Fn&& fn);
    void moveCurrent(int row, int col, int rowSel, int colSel);

    CellTexts cells_;
    // Up to the last row with a cell formatted its own way; rows past the end have no format
    // (a filled register has none at all).
    std::vector<std::unique_ptr<RowFormat>> rowFormats_;
    std::vector<int> colWidths_;
    std::vector<int> colAlignments_;
    std::vector<int> rowHeights_;
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    int backColorSel_ = 0x8000000D, foreColorSel_ = 0x8000000E, backColorFixed_ = 0x8000000F;
    int focusRect_ = 1, highLight_ = 1, selectionMode_ = 0;
    bool allowBigSelection_ = true, redraw_ = true, wordWrap_ = false;
    int fillStyle_ = 0, scrollBars_ = 3;
};

}  // namespace siq::forms
