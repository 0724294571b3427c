#pragma once
// Walking the rows of a shared list or grid as typed rows: `for (BillLine line :
// ListRows<BillLine>(lvwBillItems))`. A row is a view over the control's cells; the control stays
// the only copy of the document.
#include <span>

#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/list_view.h"

namespace siq {

// A list column as the clerk sees it; width in twips, 0 keeps a working column out of sight.
struct ColumnHeading {
    const char* text;
    int width;
    bool right;  // numbers
};

// One header per heading, in column order.
inline void addColumnHeadings(forms::ListView& list, std::span<const ColumnHeading> headings) {
    for (const ColumnHeading& h : headings)
        list.ColumnHeaders.Add(-1, "", h.text, h.width,
                               h.right ? forms::lvwColumnRight : forms::lvwColumnLeft);
}

template <class Row>
class ListRows {
  public:
    explicit ListRows(const forms::ListView& list) : list_(list) {}
    int count() const { return list_.ListItems.Count(); }
    Row operator[](int index) const { return Row(list_.ListItems.Item(index)); }  // 1-based

    class iterator {
      public:
        iterator(const forms::ListView& list, int index) : list_(&list), index_(index) {}
        Row operator*() const { return Row(list_->ListItems.Item(index_)); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const iterator& other) const { return index_ != other.index_; }

      private:
        const forms::ListView* list_;
        int index_;
    };
    iterator begin() const { return {list_, 1}; }
    iterator end() const { return {list_, count() + 1}; }

  private:
    const forms::ListView& list_;
};

// The data rows of a grid: every row below its fixed (heading) rows.
template <class Row>
class GridRows {
  public:
    explicit GridRows(forms::FlexGrid& grid) : grid_(grid) {}
    int first() const { return grid_.FixedRows(); }
    int last() const { return grid_.Rows() - 1; }
    Row operator[](int row) const { return Row(grid_, row); }  // the grid's own row number

  private:
    forms::FlexGrid& grid_;
};

}  // namespace siq
