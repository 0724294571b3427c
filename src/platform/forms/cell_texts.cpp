/*
 * Keeps every cell's text in one char buffer that spans address by offset and length. Span-only
 * edits (insertEmpty, erase, reshape) never move bytes; they add the lengths they drop to unused_,
 * as set does for a cell's old bytes. Once unused_ passes both 4096 and half the buffer, set calls
 * pack, which copies the live texts out in cell order.
 */
#include "platform/forms/cell_texts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace siq::forms {

void CellTexts::set(size_t cell, std::string_view text) {
    Span& s = spans_[cell];
    // The new text fits in the old one, so it is rewritten at the same offset and the trimmed tail
    // is counted unused (a length of 10 rewritten to 4 adds 6).
    if (text.size() <= s.length) {
        // In place; a text taken from this buffer may overlap its own cell.
        if (!text.empty()) std::memmove(text_.data() + s.offset, text.data(), text.size());
        unused_ += s.length - text.size();
        s.length = static_cast<uint32_t>(text.size());
        return;
    }
    if (text_.size() + text.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("grid texts beyond 4 GB");
    // The text may lie in this buffer, which the append can move.
    const bool own = text.data() >= text_.data() && text.data() < text_.data() + text_.size();
    const std::string copy = own ? std::string(text) : std::string();
    const std::string_view from = own ? std::string_view(copy) : text;
    unused_ += s.length;
    s.offset = static_cast<uint32_t>(text_.size());
    s.length = static_cast<uint32_t>(text.size());
    text_.append(from.data(), from.size());
    // For example, 10000 bytes with 5001 unused packs; 5000 bytes with 3000 unused does not, since
    // 3000 is not over 4096.
    if (unused_ > 4096 && unused_ > text_.size() / 2) pack();
}

void CellTexts::append(std::span<const std::string_view> texts, size_t cells) {
    // A fill adds a row at a time: its spans go in at once, without zeroing them first.
    constexpr size_t kRowAtOnce = 16;
    // Above the 16-span stack row, the spans start empty and each text goes through set, which
    // appends the non-empty ones.
    if (cells > kRowAtOnce) {
        const size_t first = spans_.size();
        spans_.resize(first + cells);
        for (size_t c = 0; c < cells && c < texts.size(); ++c) set(first + c, texts[c]);
        return;
    }
    Span row[kRowAtOnce];
    size_t offset = text_.size();
    // Spans are laid back to back from the buffer's end: "ab", "", "xyz" at a buffer size of 100
    // give offsets 100, 102, 102.
    for (size_t c = 0; c < cells; ++c) {
        const size_t length = c < texts.size() ? texts[c].size() : 0;
        row[c] = Span{static_cast<uint32_t>(offset), static_cast<uint32_t>(length)};
        offset += length;
    }
    // This is checked before anything grows, so a throw leaves the cells unchanged.
    if (offset > std::numeric_limits<uint32_t>::max())
        throw std::length_error("grid texts beyond 4 GB");
    char* to = text_.grow(offset - text_.size());
    for (size_t c = 0; c < cells && c < texts.size(); ++c) {
        if (texts[c].empty()) continue;
        std::memcpy(to, texts[c].data(), texts[c].size());
        to += texts[c].size();
    }
    spans_.append(row, cells);
}

void CellTexts::insertEmpty(size_t at, size_t cells) {
    spans_.insert(at, cells, Span{});
}

void CellTexts::erase(size_t at, size_t cells) {
    // The bytes are only counted unused; they stay in the buffer until a later set triggers pack.
    for (size_t i = at; i < at + cells; ++i) unused_ += spans_[i].length;
    spans_.erase(at, cells);
}

void CellTexts::clearTexts() {
    text_.clear();
    for (size_t i = 0; i < spans_.size(); ++i) spans_[i] = Span{};
    unused_ = 0;
}

void CellTexts::reshape(size_t rows, size_t oldCols, size_t newCols) {
    GrowingArray<Span> spans;
    spans.resize(rows * newCols);
    const size_t keep = std::min(oldCols, newCols);
    // For example, 2 rows going from 3 columns to 2: old cell 4 (row 1, col 1) becomes cell 3, and
    // old cell 5 is dropped.
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < oldCols; ++c) {
            const Span s = spans_[r * oldCols + c];
            if (c < keep)
                spans[r * newCols + c] = s;
            else
                unused_ += s.length;
        }
    spans_ = std::move(spans);
}

void CellTexts::reserve(size_t cells, size_t bytes) {
    spans_.reserve(spans_.size() + cells);
    text_.reserve(text_.size() + bytes);
}

void CellTexts::pack() {
    GrowingArray<char> packed;
    packed.reserve(text_.size() - unused_);
    for (size_t i = 0; i < spans_.size(); ++i) {
        Span& s = spans_[i];
        const uint32_t at = static_cast<uint32_t>(packed.size());
        packed.append(text_.data() + s.offset, s.length);
        s.offset = at;
    }
    text_ = std::move(packed);
    unused_ = 0;
}

}  // namespace siq::forms
