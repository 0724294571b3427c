#pragma once
// Items found by their own key, without a copy of the key or an allocation per item: a list
// filled with hundreds of keyed items adds each with one probe of a flat table.
//     KeyedItems<ListItem> byKey;
//     if (!byKey.insert(&item)) ...;   // another item has item.Key()
//     byKey.erase(&item);              // before its key changes or it leaves the list
// An item is indexed under the key it has when inserted; its key must not change while indexed.
// Holds pointers only: the owner keeps the items alive while they are indexed.
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace siq::forms {

template <class Item>
class KeyedItems {
  public:
    // nullptr when no item has `key`.
    Item* find(std::string_view key) const {
        if (count_ == 0) return nullptr;
        const size_t h = hashOf(key);
        for (size_t i = h & mask(); slots_[i].item; i = (i + 1) & mask())
            if (slots_[i].hash == h && slots_[i].item->Key() == key) return slots_[i].item;
        return nullptr;
    }
    // False, leaving the table as it was, when another item has the same key.
    bool insert(Item* item) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const std::string_view key = item->Key();
        const size_t h = hashOf(key);
        size_t i = h & mask();
        for (; slots_[i].item; i = (i + 1) & mask())
            if (slots_[i].hash == h && slots_[i].item->Key() == key) return false;
        slots_[i] = {h, item};
        ++count_;
        return true;
    }
    // Takes out `item` if it is indexed under its present key.
    void erase(const Item* item) {
        if (count_ == 0) return;
        const size_t h = hashOf(item->Key());
        size_t i = h & mask();
        for (; slots_[i].item != item; i = (i + 1) & mask())
            if (!slots_[i].item) return;
        // Moves back the entries after the hole that would no longer be found past it.
        for (size_t next = (i + 1) & mask(); slots_[next].item; next = (next + 1) & mask()) {
            const size_t home = slots_[next].hash & mask();
            const bool reachableWithoutHole =
                (next > i) ? (home > i && home <= next) : (home > i || home <= next);
            if (reachableWithoutHole) continue;
            slots_[i] = slots_[next];
            i = next;
        }
        slots_[i] = {};
        --count_;
    }
    void clear() {
        slots_.assign(slots_.size(), Slot{});
        count_ = 0;
    }

  private:
    struct Slot {
        size_t hash = 0;
        Item* item = nullptr;
    };
    static size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    size_t mask() const { return slots_.size() - 1; }
    void grow() {
        std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
        std::swap(old, slots_);
        for (const Slot& s : old) {
            if (!s.item) continue;
            size_t i = s.hash & mask();
            while (slots_[i].item) i = (i + 1) & mask();
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;  // a power of two in size, at most half full
    size_t count_ = 0;
};

}  // namespace siq::forms
