#pragma once
// An array of plain values grown with realloc: a large one grows where it lies (the system
// remaps its pages), so a growing grid never holds its old and new copy at once.
#include <algorithm>
#include <cstddef>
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
    }
    // New values are value-initialised (zero).
    void resize(size_t n) {
        if (n > capacity_) reserve(std::max(n, capacity_ + capacity_ / 2));
        for (size_t i = size_; i < n; ++i) data_[i] = T{};
        size_ = n;
    }
    void append(const T* values, size_t n) {
        const size_t at = size_;
        resize(size_ + n);
        if (n) std::memcpy(data_ + at, values, n * sizeof(T));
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
    }

  private:
    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace siq::forms
