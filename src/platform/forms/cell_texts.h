#pragma once
// The texts of a grid's cells in one buffer: each cell is an offset and a length into it, so
// a million rows cost their characters and eight bytes a cell, not a string object each.
// A text rewritten longer goes to the end of the buffer; the buffer is packed again once more
// than half of it is left behind.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/growing_array.h"

namespace siq::forms {

class CellTexts {
  public:
    // Where a cell's text lies in the buffer; moving spans moves cells without their text.
    struct Span {
        uint32_t offset = 0;
        uint32_t length = 0;
    };

    size_t size() const { return spans_.size(); }
    // Valid until the next change.
    std::string_view get(size_t cell) const {
        const Span s = spans_[cell];
        return std::string_view(text_.data() + s.offset, s.length);
    }
    void set(size_t cell, std::string_view text);

    void resize(size_t cells) { spans_.resize(cells); }  // new cells are empty
    // Adds `cells` cells at the end holding the texts (empty past the last text).
    void append(std::span<const std::string_view> texts, size_t cells);
    void insertEmpty(size_t at, size_t cells);
    void erase(size_t at, size_t cells);
    void clearTexts();  // every cell empty, the count kept
    // From rows of oldCols cells to rows of newCols: the leading cells of each row kept, new
    // cells empty.
    void reshape(size_t rows, size_t oldCols, size_t newCols);
    // Reserves for `cells` more cells of `bytes` more characters, for a fill that knows both.
    void reserve(size_t cells, size_t bytes);

    Span span(size_t cell) const { return spans_[cell]; }
    void setSpan(size_t cell, Span span) { spans_[cell] = span; }

    size_t bufferBytes() const { return text_.capacity() + spans_.capacity() * sizeof(Span); }

    CellTexts() = default;
    CellTexts(CellTexts&&) noexcept = default;
    CellTexts& operator=(CellTexts&&) noexcept = default;

  private:
    void pack();

    GrowingArray<char> text_;
    GrowingArray<Span> spans_;
    size_t unused_ = 0;  // characters no cell points at any more
};

}  // namespace siq::forms
