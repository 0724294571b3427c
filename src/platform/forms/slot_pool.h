#pragma once
// Memory for many objects of one size, taken from a few blocks instead of one allocation each:
// a list of hundreds of items is made and given back in a handful of calls to the allocator.
//     auto pool = std::make_shared<SlotPool>();
//     auto item = std::allocate_shared<ListItem>(SlotAllocator<ListItem>(pool));
// Every object made through a SlotAllocator holds the pool (its control block keeps a copy of
// the allocator), so the blocks live until the last such object is gone, however long a
// script keeps one after its list was cleared or destroyed.
// Not for use from two threads at once: objects are made and let go on the thread of the forms.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace siq::forms {

class SlotPool {
  public:
    SlotPool() = default;
    SlotPool(const SlotPool&) = delete;
    SlotPool& operator=(const SlotPool&) = delete;

    // Gives room for `bytes`, aligned for any object. The first call fixes the slot size; a
    // request of another size is passed to the global allocator.
    void* take(size_t bytes) {
        if (slotBytes_ == 0) slotBytes_ = roundedUp(bytes);
        if (roundedUp(bytes) != slotBytes_) return ::operator new(bytes);
        if (!free_) addBlock();
        Free* slot = free_;
        free_ = slot->next;
        return slot;
    }
    // Takes back what take(bytes) gave.
    void give(void* p, size_t bytes) noexcept {
        if (roundedUp(bytes) != slotBytes_) return ::operator delete(p, bytes);
        free_ = new (p) Free{free_};
    }

  private:
    struct Free {
        Free* next;
    };
    static constexpr size_t kAlign = alignof(std::max_align_t);
    static constexpr size_t kMaxBlockBytes = 32 * 1024;  // below the size malloc maps apart
    static size_t roundedUp(size_t bytes) { return (bytes + kAlign - 1) / kAlign * kAlign; }

    // Blocks grow as the list does, so a short list costs one small block.
    void addBlock() {
        size_t slotCount = blocks_.empty() ? 8 : blockSlots_ * 2;
        if (slotCount * slotBytes_ > kMaxBlockBytes)
            slotCount = std::max<size_t>(1, kMaxBlockBytes / slotBytes_);
        blockSlots_ = slotCount;
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(slotCount * slotBytes_));
        std::byte* base = blocks_.back().get();
        for (size_t i = slotCount; i-- > 0;) free_ = new (base + i * slotBytes_) Free{free_};
    }

    size_t slotBytes_ = 0;
    size_t blockSlots_ = 0;
    Free* free_ = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

template <class T>
class SlotAllocator {
  public:
    using value_type = T;
    explicit SlotAllocator(std::shared_ptr<SlotPool> pool) : pool_(std::move(pool)) {}
    template <class U>
    SlotAllocator(const SlotAllocator<U>& other) : pool_(other.pool_) {}

    T* allocate(size_t n) { return static_cast<T*>(pool_->take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { pool_->give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const SlotAllocator<U>& other) const {
        return pool_ == other.pool_;
    }

  private:
    template <class U>
    friend class SlotAllocator;
    std::shared_ptr<SlotPool> pool_;
};

}  // namespace siq::forms
