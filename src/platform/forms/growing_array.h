#pragma once
// An array of plain values grown with realloc: a large one grows where it lies (the system
// remaps its pages), so a growing grid never holds its old and new copy at once.
#include <sys/mman.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace siq::forms {

template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    GrowingArray(GrowingArray&& o) noexcept { swap(o); }
    GrowingArray& operator=(GrowingArray&& o) noexcept {
        GrowingArray gone(std::move(o));
        swap(gone);
        return *this;
    }
    ~GrowingArray() { std::free(data_); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

    void reserve(size_t n) {
        if (n <= capacity_) return;
        void* grown = std::realloc(data_, n * sizeof(T));
        if (!grown) throw std::bad_alloc();
        data_ = static_cast<T*>(grown);
        capacity_ = n;
        populated_ = size_ * sizeof(T);
    }
    // New values are value-initialised (zero).
    void resize(size_t n) {
        if (n > capacity_) reserve(std::max(n, capacity_ + capacity_ / 2));
        populateFor(n);
        if (n > size_) std::memset(static_cast<void*>(data_ + size_), 0, (n - size_) * sizeof(T));
        size_ = n;
    }
    void append(const T* values, size_t n) {
        T* to = grow(n);
        if (n) std::memcpy(to, values, n * sizeof(T));
    }
    // Adds n values left for the caller to write; gives the first.
    T* grow(size_t n) {
        if (size_ + n > capacity_) reserve(std::max(size_ + n, capacity_ + capacity_ / 2));
        populateFor(size_ + n);
        T* first = data_ + size_;
        size_ += n;
        return first;
    }
    void insert(size_t at, size_t n, const T& value) {
        const size_t tail = size_ - at;
        resize(size_ + n);
        if (tail) std::memmove(data_ + at + n, data_ + at, tail * sizeof(T));
        for (size_t i = at; i < at + n; ++i) data_[i] = value;
    }
    void erase(size_t at, size_t n) {
        if (size_ > at + n) std::memmove(data_ + at, data_ + at + n, (size_ - at - n) * sizeof(T));
        size_ -= n;
    }
    void clear() { size_ = 0; }
    void swap(GrowingArray& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        std::swap(populated_, o.populated_);
    }

  private:
    // A large array filling up (a register of a million rows) would take one page fault per
    // 4 kB it reaches; the pages ahead are made present 2 MB at a time instead. Only a hint:
    // a system without it faults them in as before.
    void populateFor(size_t n) {
        constexpr size_t kAhead = size_t{2} << 20, kPage = 4096;
        const size_t want = n * sizeof(T), room = capacity_ * sizeof(T);
        if (want <= populated_ || room < 2 * kAhead) return;
        const auto base = reinterpret_cast<uintptr_t>(data_);
        const uintptr_t from = (base + populated_) & ~uintptr_t{kPage - 1};
        const uintptr_t to = (base + std::min(room, want + kAhead)) & ~uintptr_t{kPage - 1};
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        populated_ = std::max(want, static_cast<size_t>(to - base));
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t populated_ = 0;  // bytes from data_ known to be present
};

}  // namespace siq::forms
