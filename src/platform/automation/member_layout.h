#pragma once
// The names and dispatch ids of a late-bound object's members, shared by every object that
// registered the same members in the same order: a class's instances after the first reuse
// the first one's table instead of building their own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace siq {

using DispId = int32_t;

class MemberLayout {
  public:
    struct Entry {
        std::string name;
        DispId id;
    };
    struct Table {
        std::vector<Entry> entries;                      // by slot, in registration order
        std::unordered_map<std::string, size_t> byName;  // lower-cased name -> slot
    };

    // The layout of an object with no members yet.
    static const MemberLayout* empty();

    // The layout after registering one more member (id < 0 takes the next free id); a name
    // registered again (any letter case) keeps its slot and takes the new spelling and id.
    const MemberLayout* with(std::string_view name, DispId requestedId) const;
    // The slot of the member the last registration added or replaced.
    size_t slot() const { return slot_; }
    // The most slots any layout grown from this one has needed so far.
    size_t peakSize() const { return peak_.load(std::memory_order_relaxed); }
    const Table& table() const;

    MemberLayout(const MemberLayout&) = delete;
    MemberLayout& operator=(const MemberLayout&) = delete;

  private:
    MemberLayout() = default;
    size_t slotOfName(std::string_view name) const;

    const MemberLayout* parent_ = nullptr;
    std::string name_;
    DispId requested_ = -1;
    DispId id_ = 0;
    DispId nextId_ = 1;
    size_t slot_ = 0;
    size_t size_ = 0;
    mutable std::atomic<size_t> peak_{0};
    // Layouts are never freed: there are as many as there are distinct registration orders.
    mutable std::atomic<const MemberLayout*> firstChild_{nullptr};
    const MemberLayout* sibling_ = nullptr;
    mutable std::atomic<const Table*> table_{nullptr};
};

}  // namespace siq
