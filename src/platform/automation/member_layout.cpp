/*
 * Builds layouts as a tree rooted at empty(): each node is one registration step, so objects that
 * register the same names and ids in the same order reach the same nodes. Children and tables are
 * created under one global mutex and checked again inside it. Readers find them without locking.
 */
#include "platform/automation/member_layout.h"

#include <mutex>

#include "platform/automation/dispatch.h"

namespace siq {

namespace {
std::mutex& growing() {
    static std::mutex m;
    return m;
}
}  // namespace

const MemberLayout* MemberLayout::empty() {
    static const MemberLayout* root = new MemberLayout();
    return root;
}

size_t MemberLayout::slotOfName(std::string_view name) const {
    for (const MemberLayout* n = this; n->parent_; n = n->parent_)
        if (iequals(n->name_, name)) return n->slot_;
    return size_;
}

const MemberLayout* MemberLayout::with(std::string_view name, DispId requestedId) const {
    const auto find = [&]() -> const MemberLayout* {
        for (const MemberLayout* c = firstChild_.load(std::memory_order_acquire); c;
             c = c->sibling_)
            if (c->requested_ == requestedId && c->name_ == name) return c;
        return nullptr;
    };
    if (const MemberLayout* known = find()) return known;
    std::lock_guard lock(growing());
    if (const MemberLayout* known = find()) return known;
    auto* child = new MemberLayout();
    child->parent_ = this;
    child->name_ = std::string(name);
    child->requested_ = requestedId;
    // From the root, ("A", -1) takes id 1 and leaves nextId 2; ("B", 10) takes 10 and leaves 11;
    // then ("C", -1) takes 11.
    child->id_ = requestedId < 0 ? nextId_ : requestedId;
    child->nextId_ = child->id_ >= nextId_ ? child->id_ + 1 : nextId_;
    child->slot_ = slotOfName(name);
    child->size_ = child->slot_ == size_ ? size_ + 1 : size_;
    child->peak_ = child->size_;
    // Every ancestor, the root included, has its peak raised, so an object starting from any of
    // them reserves enough slots.
    for (const MemberLayout* n = this; n; n = n->parent_)
        if (n->peak_.load(std::memory_order_relaxed) < child->size_)
            n->peak_.store(child->size_, std::memory_order_relaxed);
    child->sibling_ = firstChild_.load(std::memory_order_relaxed);
    // The child is fully set before this release store, so a reader that loads it with acquire in
    // find sees every field.
    firstChild_.store(child, std::memory_order_release);
    return child;
}

const MemberLayout::Table& MemberLayout::table() const {
    if (const Table* t = table_.load(std::memory_order_acquire)) return *t;
    std::lock_guard lock(growing());
    if (const Table* t = table_.load(std::memory_order_relaxed)) return *t;
    std::vector<const MemberLayout*> steps;
    for (const MemberLayout* n = this; n->parent_; n = n->parent_) steps.push_back(n);
    auto* t = new Table();
    // Steps replay from the root down; a repeated name overwrites its slot's entry, so the table
    // holds the last spelling and id.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const MemberLayout& step = **it;
        if (step.slot_ == t->entries.size())
            t->entries.push_back(Entry{step.name_, step.id_});
        else
            t->entries[step.slot_] = Entry{step.name_, step.id_};
        t->byName[lowerAscii(step.name_)] = step.slot_;
    }
    table_.store(t, std::memory_order_release);
    return *t;
}

}  // namespace siq
