/*
 * Implements a report-style list view built from two script-visible collections: ListItems (shared
 * ListItem objects with lookup by key) and ColumnHeaders. Attached items and headers point back to
 * the view through list_ and report each visible change through itemsChanged. itemsChanged sends a
 * "ListItems" notice at once, or only records it while a HeldNotices guard is alive. Both
 * collections keep each element's 1-based index_ equal to its position, and removed elements are
 * detached by clearing list_ and index_. A ListItem may hold numeric sub-items unformatted and
 * turn them into text only when they are read.
 */
#include "platform/forms/list_view.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {
const std::string kEmpty;

// [[noreturn]] lets lookups such as Item(key) end on these calls without a return statement.
[[noreturn]] void outOfBounds(const std::string& source) {
    throw AutomationError(ctlerr::IndexOutOfBounds, source, "Index out of bounds");
}
[[noreturn]] void notFound(const std::string& source) {
    throw AutomationError(ctlerr::ElementNotFound, source, "Element not found");
}
// Gives the first argument or fails with "Argument not optional"; used for SubItems and
// ListSubItems.
Variant subIndexArgument(std::span<Variant> args, const std::string& source) {
    if (args.empty()) throw AutomationError(err::BadParamCount, source, "Argument not optional");
    return args[0];
}

// One sub-item of an item, for late binding (ListSubItems(i).ToolTipText).
class SubItemRef : public DispatchObject {
  public:
    // Holds shared ownership of the item, so a script reference keeps it alive even after the item
    // has been removed from its list. Reads go through read(), which never creates anything, and
    // writes go through sub(), which creates the sub-item's look on demand.
    SubItemRef(std::shared_ptr<ListItem> item, int index)
        : DispatchObject("ListSubItem"), item_(std::move(item)), index_(index) {
        addProperty(
            "Text", [this] { return Variant(item_->SubItems(index_)); },
            [this](const Variant& v) { item_->setSubItems(index_, v.toString()); });
        addProperty(
            "ToolTipText", [this] { return Variant(read().ToolTipText); },
            [this](const Variant& v) { sub().ToolTipText = v.toString(); });
        addProperty(
            "Tag", [this] { return Variant(read().Tag); },
            [this](const Variant& v) { sub().Tag = v.toString(); });
        addProperty(
            "ForeColor", [this] { return Variant(read().ForeColor); },
            [this](const Variant& v) { sub().ForeColor = asInt(v); });
        addProperty(
            "Bold", [this] { return Variant(read().Bold); },
            [this](const Variant& v) { sub().Bold = v.toBool(); });
        addProperty("Index", [this] { return Variant(index_); });
    }

  private:
    ListSubItem& sub() { return item_->ListSubItems(index_); }
    const ListSubItem& read() const {
        // A default look shared by every read of a sub-item that has never been styled, so reading
        // Tag or Bold allocates no extras.
        static const ListSubItem kNone;
        const ListSubItem* s = item_->subItem(index_);
        return s ? *s : kNone;
    }
    std::shared_ptr<ListItem> item_;
    int index_;
};
}  // namespace

// --- ColumnHeader

ColumnHeader::ColumnHeader() : DispatchObject("ColumnHeader") {
    addMembersOnFirstUse();
}

void ColumnHeader::addMembers() {
    addProperty(
        "Text", [this] { return Variant(text_); },
        [this](const Variant& v) { text_ = v.toString(); });
    addProperty("Index", [this] { return Variant(index_); });
    addProperty("Key", [this] { return Variant(key_); });
    addProperty(
        "Width", [this] { return Variant(width_); },
        [this](const Variant& v) { setWidth(asInt(v)); });
    addProperty(
        "Alignment", [this] { return Variant(alignment_); },
        [this](const Variant& v) { setAlignment(asInt(v)); });
    addProperty(
        "Tag", [this] { return Variant(tag_); }, [this](const Variant& v) { tag_ = v.toString(); });
}

// Only an attached header notifies; a removed header has a null list_ and changes silently.
void ColumnHeader::setText(std::string text) {
    text_ = std::move(text);
    if (list_) list_->itemsChanged();
}
void ColumnHeader::setWidth(int width) {
    width_ = width;
    if (list_) list_->itemsChanged();
}
void ColumnHeader::setAlignment(int a) {
    alignment_ = a;
    if (list_) list_->itemsChanged();
}

// --- ListItem

void ListItem::setText(std::string text) {
    text_ = std::move(text);
    if (list_) list_->itemsChanged();
}
// Extras are allocated on first write; getters return kEmpty until then, so an item without
// tooltip, tag or sub-item looks carries only a null pointer.
ListItem::Extras& ListItem::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}
const std::string& ListItem::ToolTipText() const {
    return extras_ ? extras_->toolTipText : kEmpty;
}
void ListItem::setToolTipText(std::string t) {
    extras().toolTipText = std::move(t);
    if (list_) list_->itemsChanged();
}
const std::string& ListItem::Tag() const {
    return extras_ ? extras_->tag : kEmpty;
}
void ListItem::setTag(std::string tag) {
    extras().tag = std::move(tag);
}
void ListItem::setForeColor(int c) {
    foreColor_ = c;
    if (list_) list_->itemsChanged();
}
void ListItem::setBold(bool b) {
    bold_ = b;
    if (list_) list_->itemsChanged();
}

// An attached item is re-keyed through its collection so that the key index stays consistent and
// duplicates are refused; a detached item just stores the key.
void ListItem::setKey(std::string key) {
    if (list_)
        list_->ListItems.rekey(*this, std::move(key));
    else
        key_ = std::move(key);
}

const std::string& ListItem::SubItems(int index) const {
    // Sub-items are 1-based: an index below 1 fails, and one past the stored count reads as "". A
    // pending number is formatted on this read and stored as text.
    if (index < 1) outOfBounds(typeName());
    if (index > subItemCount()) return kEmpty;
    if (index <= kMostPending && (pendingMask_ >> (index - 1) & 1)) layOutPending(index);
    return subTexts_[index - 1];
}

void ListItem::setSubItems(int index, std::string text) {
    if (index < 1) outOfBounds(typeName());
    // Writing past the end grows subTexts_ with empty strings; dropPending then discards any
    // stored number so the new text wins.
    if (index > subItemCount()) subTexts_.resize(index);
    dropPending(index);
    subTexts_[index - 1] = std::move(text);
    if (list_) list_->itemsChanged();
}

// Up to kMostPending, a finite value is stored with its layout and formatted on first read. The
// layout is kept by address, so it must stay alive until the number is formatted or dropped.
void ListItem::setSubItemNumber(int index, double value, const NumberLayout& layout) {
    if (index < 1) outOfBounds(typeName());
    // Laid out now where the text could not wait, or where laying out raises.
    if (index > kMostPending || !std::isfinite(value)) {
        setSubItems(index, layout.text(value));
        return;
    }
    if (index > subItemCount()) subTexts_.resize(index);
    // Sub-item n owns bit n-1; for example, index 3 is bit 0b100.
    const uint64_t bit = uint64_t{1} << (index - 1);
    // The first pending number reserves room for at least eight entries, or for as many as
    // subTexts_ has capacity for, so that later numbers in the row do not reallocate.
    if (pending_.capacity() == 0) pending_.reserve(std::max<size_t>(subTexts_.capacity(), 8));
    const auto slot = pending_.begin() + static_cast<std::ptrdiff_t>(pendingSlot(index));
    // A number already pending is replaced in place; otherwise it is inserted at its ordered slot,
    // its bit is set and the stale text is cleared.
    if (pendingMask_ & bit) {
        *slot = {value, &layout};
    } else {
        pending_.insert(slot, {value, &layout});
        pendingMask_ |= bit;
        subTexts_[index - 1].clear();
    }
    if (list_) list_->itemsChanged();
}

size_t ListItem::pendingSlot(int index) const {
    // a row class writes its numbers in column order: each goes after the others
    if ((pendingMask_ >> (index - 1)) == 0) return pending_.size();
    const uint64_t before = (uint64_t{1} << (index - 1)) - 1;
    return static_cast<size_t>(std::popcount(pendingMask_ & before));
}

void ListItem::layOutPending(int index) const {
    const auto slot = pending_.begin() + static_cast<std::ptrdiff_t>(pendingSlot(index));
    // Formats the number, stores the text, and removes both the entry and its bit, so this happens
    // at most once per stored number.
    subTexts_[index - 1] = slot->layout->text(slot->value);
    pending_.erase(slot);
    pendingMask_ &= ~(uint64_t{1} << (index - 1));
}

void ListItem::dropPending(int index) {
    // The index check comes first, so the shift only runs for indices that can own a bit; a
    // sub-item with no pending number is left alone.
    if (index > kMostPending || !(pendingMask_ >> (index - 1) & 1)) return;
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(pendingSlot(index)));
    pendingMask_ &= ~(uint64_t{1} << (index - 1));
}

ListSubItem& ListItem::ListSubItems(int index) {
    if (index < 1) outOfBounds(typeName());
    // Growing subTexts_ makes the sub-item count include a sub-item that is only styled. The
    // notice is sent up front, because the caller gets a mutable look to change.
    if (index > subItemCount()) subTexts_.resize(index);
    if (list_) list_->itemsChanged();
    return extras().subLooks[index];
}

const ListSubItem* ListItem::subItem(int index) const {
    // Never creates a look; null means the sub-item has never been styled.
    if (!extras_) return nullptr;
    auto found = extras_->subLooks.find(index);
    return found == extras_->subLooks.end() ? nullptr : &found->second;
}

bool ListItem::Selected() const {
    // Selection is stored only in the view, so a detached item always reads as not selected.
    return list_ && list_->SelectedItem() == this;
}

void ListItem::setSelected(bool b) {
    if (!list_) return;
    // False clears the view's selection only when this item holds it; a detached item ignores both
    // values.
    if (b)
        list_->setSelectedItem(this);
    else if (Selected())
        list_->setSelectedItem(nullptr);
}

void ListItem::setColumn(int c, std::string text) {
    // Column 0 is the item's own text; columns 1 and above are sub-items.
    if (c == 0)
        setText(std::move(text));
    else
        setSubItems(c, std::move(text));
}

void ListItem::setColumnNumber(int c, double value, const NumberLayout& layout) {
    // A number for column 0 is formatted at once, because the item text has no pending form.
    if (c == 0)
        setText(layout.text(value));
    else
        setSubItemNumber(c, value, layout);
}

ListItem::ListItem() : DispatchObject("ListItem") {
    addMembersOnFirstUse();
}

void ListItem::addMembers() {
    addProperty(
        "Text", [this] { return Variant(text_); },
        [this](const Variant& v) { setText(v.toString()); });
    addProperty("Index", [this] { return Variant(index_); });
    addProperty(
        "Key", [this] { return Variant(key_); },
        [this](const Variant& v) { setKey(v.toString()); });
    addIndexedProperty(
        "SubItems",
        [this](std::span<Variant> a) {
            return Variant(SubItems(asInt(subIndexArgument(a, typeName()))));
        },
        [this](std::span<Variant> a, const Variant& v) {
            setSubItems(asInt(subIndexArgument(a, typeName())), v.toString());
        });
    addIndexedProperty("ListSubItems", [this](std::span<Variant> a) {
        // Makes sure the sub-item exists, then returns a reference that shares ownership of this
        // item through shared_from_this, which works because collections create items with
        // make_shared.
        int i = asInt(subIndexArgument(a, typeName()));
        ListSubItems(i);
        return Variant(std::make_shared<SubItemRef>(
            std::static_pointer_cast<ListItem>(shared_from_this()), i));
    });
    addProperty(
        "Selected", [this] { return Variant(Selected()); },
        [this](const Variant& v) { setSelected(v.toBool()); });
    addProperty(
        "ToolTipText", [this] { return Variant(ToolTipText()); },
        [this](const Variant& v) { setToolTipText(v.toString()); });
    addProperty(
        "Tag", [this] { return Variant(Tag()); },
        [this](const Variant& v) { setTag(v.toString()); });
    addProperty(
        "Checked", [this] { return Variant(checked_); },
        [this](const Variant& v) { checked_ = v.toBool(); });
    addProperty(
        "ForeColor", [this] { return Variant(foreColor_); },
        [this](const Variant& v) { setForeColor(asInt(v)); });
    addProperty(
        "Bold", [this] { return Variant(bold_); },
        [this](const Variant& v) { setBold(v.toBool()); });
}

// --- ColumnHeaderCollection

ColumnHeaderCollection::ColumnHeaderCollection(ListView& list)
    : DispatchObject("ColumnHeaders"), list_(list) {
    addMembersOnFirstUse();
}

void ColumnHeaderCollection::addMembers() {
    addIndexedProperty(
        "Item",
        [this](std::span<Variant> a) {
            if (a.empty())
                throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
            // The argument may be a key string or a position.
            return asObject(byVariant(a[0]));
        },
        nullptr, 0);
    addProperty("Count", [this] { return Variant(Count()); });
    addMethod("Add", [this](std::span<Variant> a) {
        // arg(i) gives null for a missing or Empty argument so that the defaults apply: index -1
        // appends, width 1440, alignment 0.
        auto arg = [&](size_t i) { return i < a.size() && !a[i].isEmpty() ? &a[i] : nullptr; };
        ColumnHeader& c = Add(arg(0) ? asInt(*arg(0)) : -1, arg(1) ? arg(1)->toString() : "",
                              arg(2) ? arg(2)->toString() : "", arg(3) ? asInt(*arg(3)) : 1440,
                              arg(4) ? asInt(*arg(4)) : 0);
        return asObject(c);
    });
    addMethod("Remove", [this](std::span<Variant> a) {
        if (a.empty())
            throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
        Remove(byVariant(a[0]).Index());
        return Variant();
    });
    addMethod("Clear", [this](std::span<Variant>) {
        Clear();
        return Variant();
    });
}

ColumnHeader& ColumnHeaderCollection::Add(int index, std::string key, std::string text, int width,
                                          int alignment) {
    // Zero or a negative index appends; otherwise 1 to Count+1 is accepted. After the insert,
    // every header is renumbered from 1.
    if (index <= 0) index = Count() + 1;
    if (index > Count() + 1) outOfBounds(typeName());
    auto c = std::make_shared<ColumnHeader>();
    c->key_ = std::move(key);
    c->text_ = std::move(text);
    c->width_ = width;
    c->alignment_ = alignment;
    c->list_ = &list_;
    columns_.insert(columns_.begin() + (index - 1), c);
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i) + 1;
    list_.itemsChanged();
    return *c;
}

void ColumnHeaderCollection::Remove(int index) {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    // The removed header is detached, so its later setters no longer notify this view.
    columns_[index - 1]->index_ = 0;
    columns_[index - 1]->list_ = nullptr;
    columns_.erase(columns_.begin() + (index - 1));
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i) + 1;
    list_.itemsChanged();
}

void ColumnHeaderCollection::Clear() {
    for (auto& c : columns_) {
        c->index_ = 0;
        c->list_ = nullptr;
    }
    columns_.clear();
    list_.itemsChanged();
}

ColumnHeader& ColumnHeaderCollection::Item(int index) const {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    return *columns_[index - 1];
}

ColumnHeader& ColumnHeaderCollection::Item(std::string_view key) const {
    for (auto& c : columns_)
        if (c->key_ == key) return *c;
    notFound(typeName());
}

Variant ColumnHeaderCollection::asObject(ColumnHeader& c) {
    // Finds the shared_ptr that owns c, so that scripts receive the same object; a header not in
    // the collection gives Empty.
    for (auto& p : columns_)
        if (p.get() == &c) return Variant(p);
    return Variant();
}

ColumnHeader& ColumnHeaderCollection::byVariant(const Variant& v) const {
    // Strings are keys; any other value is converted to a position.
    if (v.type() == VarType::String) return Item(*v.asString());
    return Item(asInt(v));
}

// --- ListItemCollection

ListItemCollection::ListItemCollection(ListView& list) : DispatchObject("ListItems"), list_(list) {
    addMembersOnFirstUse();
}

ListItemCollection::~ListItemCollection() {
    // Detaching here stops items that scripts still hold from pointing at a view that no longer
    // exists.
    detachAll();
}

void ListItemCollection::detachAll() {
    for (auto& item : items_) {
        item->list_ = nullptr;
        item->index_ = 0;
    }
}

void ListItemCollection::addMembers() {
    addIndexedProperty(
        "Item",
        [this](std::span<Variant> a) {
            if (a.empty())
                throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
            return Variant(shared(byVariant(a[0])));
        },
        nullptr, 0);
    addProperty("Count", [this] { return Variant(Count()); });
    addMethod("Add", [this](std::span<Variant> a) {
        auto arg = [&](size_t i) { return i < a.size() && !a[i].isEmpty() ? &a[i] : nullptr; };
        ListItem& item = Add(arg(0) ? asInt(*arg(0)) : -1, arg(1) ? arg(1)->toString() : "",
                             arg(2) ? arg(2)->toString() : "");
        return Variant(shared(item));
    });
    addMethod("Remove", [this](std::span<Variant> a) {
        if (a.empty())
            throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
        Remove(byVariant(a[0]).Index());
        return Variant();
    });
    addMethod("Clear", [this](std::span<Variant>) {
        Clear();
        return Variant();
    });
}

ListItem& ListItemCollection::Add(int index, std::string key, std::string text) {
    if (index <= 0) index = Count() + 1;
    if (index > Count() + 1) outOfBounds(typeName());
    if (!key.empty()) {
        // A non-empty key that parses as a number is refused.
        double number;
        if (parseNumber(key, number))
            throw AutomationError(ctlerr::InvalidPropertyValue, typeName(), "Invalid key");
    }
    auto item = std::make_shared<ListItem>();
    item->key_ = std::move(key);
    // The key is registered before the item joins items_, so a duplicate key throws while the
    // collection is still unchanged.
    if (!item->key_.empty() && !byKey_.insert(item.get())) refuseDuplicateKey(typeName());
    item->list_ = &list_;
    item->text_ = std::move(text);
    items_.insert(items_.begin() + (index - 1), item);
    // Only items from the insertion point on change position, so renumbering starts there.
    renumber(index - 1);
    // As the original: the first item of an empty list becomes the selected one.
    if (!list_.SelectedItem()) list_.setSelectedItem(item.get());
    // When Sorted, the whole list is re-sorted, so the returned item's Index can differ from the
    // one requested.
    if (list_.Sorted()) list_.sortNow();
    list_.itemsChanged();
    return *item;
}

void ListItemCollection::Remove(int index) {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    // The local shared_ptr keeps the item alive through itemRemoved and detaching, even when
    // nothing else owns it.
    std::shared_ptr<ListItem> item = items_[index - 1];
    if (!item->key_.empty()) byKey_.erase(item.get());
    items_.erase(items_.begin() + (index - 1));
    renumber(index - 1);
    // The view drops its selection if this item held it, then sends the change notice.
    list_.itemRemoved(item.get());
    item->list_ = nullptr;
    item->index_ = 0;
}

void ListItemCollection::Remove(std::string_view key) {
    Remove(Item(key).Index());
}

void ListItemCollection::Clear() {
    detachAll();
    items_.clear();
    byKey_.clear();
    // A null item tells the view to clear its selection unconditionally.
    list_.itemRemoved(nullptr);
}

ListItem& ListItemCollection::Item(int index) const {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    return *items_[index - 1];
}

ListItem& ListItemCollection::Item(std::string_view key) const {
    if (ListItem* item = find(key)) return *item;
    notFound(typeName());
}

ListItem* ListItemCollection::find(std::string_view key) const {
    // An empty key never matches, because items without a key are never put in byKey_.
    if (key.empty()) return nullptr;
    return byKey_.find(key);
}

void ListItemCollection::rekey(ListItem& item, std::string key) {
    if (key == item.key_) return;
    // The old key is unregistered first. If the new one collides, the old key is restored and
    // re-registered before the throw, leaving both item and index unchanged.
    if (!item.key_.empty()) byKey_.erase(&item);
    std::string old = std::exchange(item.key_, std::move(key));
    if (!item.key_.empty() && !byKey_.insert(&item)) {
        item.key_ = std::move(old);
        if (!item.key_.empty()) byKey_.insert(&item);
        refuseDuplicateKey(item.typeName());
    }
}

void ListItemCollection::refuseDuplicateKey(const std::string& source) {
    throw AutomationError(ctlerr::KeyNotUnique, source, "Key is not unique in collection");
}

std::shared_ptr<ListItem> ListItemCollection::shared(const ListItem& item) const {
    // An item counts as a member only if the slot at its index_ holds that very object; detached
    // or foreign items give null.
    if (item.index_ >= 1 && item.index_ <= Count() && items_[item.index_ - 1].get() == &item)
        return items_[item.index_ - 1];
    return nullptr;
}

void ListItemCollection::renumber(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i) + 1;
}

ListItem& ListItemCollection::byVariant(const Variant& v) const {
    if (v.type() == VarType::String) return Item(*v.asString());
    // An object argument that is a ListItem is used as it is; strings are keys and other values
    // are positions.
    if (v.type() == VarType::Object)
        if (auto* item = dynamic_cast<ListItem*>(v.toObject().get())) return *item;
    return Item(asInt(v));
}

// --- ListView

ListView::ListView(Form& form, std::string name) : Control(form, std::move(name), "ListView") {}

void ListView::addMembers() {
    Control::addMembers();
    // Builds an aliasing shared_ptr that shares ownership with the control's object but points at
    // the embedded collection, so a collection reference keeps the whole view alive.
    auto member = [this](Dispatch& d) -> Variant {
        auto owner = object();
        return Variant(std::shared_ptr<Dispatch>(owner, &d));
    };
    addProperty("ListItems", [this, member] { return member(ListItems); });
    addProperty("ColumnHeaders", [this, member] { return member(ColumnHeaders); });
    addProperty(
        "SelectedItem",
        [this] { return selected_ ? Variant(ListItems.shared(*selected_)) : Variant(); },
        [this](const Variant& v) {
            auto obj = v.toObject();
            setSelectedItem(obj ? dynamic_cast<ListItem*>(obj.get()) : nullptr);
        });
    // Registers a boolean property through a pointer to member; its setter writes the field and
    // sends a notice under the property's own name.
    auto flag = [this](const char* name, bool ListView::*field) {
        addProperty(
            name, [this, field] { return Variant(this->*field); },
            [this, field, name](const Variant& v) {
                this->*field = v.toBool();
                notify(name);
            });
    };
    flag("HideSelection", &ListView::hideSelection_);
    flag("FullRowSelect", &ListView::fullRowSelect_);
    flag("GridLines", &ListView::gridLines_);
    flag("LabelEdit", &ListView::labelEdit_);
    flag("MultiSelect", &ListView::multiSelect_);
    flag("Checkboxes", &ListView::checkboxes_);
    addProperty(
        "View", [this] { return Variant(view_); }, [this](const Variant& v) { setView(asInt(v)); });
    addProperty(
        "Sorted", [this] { return Variant(sorted_); },
        [this](const Variant& v) { setSorted(v.toBool()); });
    addProperty(
        "SortKey", [this] { return Variant(sortKey_); },
        [this](const Variant& v) { setSortKey(asInt(v)); });
    addProperty(
        "SortOrder", [this] { return Variant(sortOrder_); },
        [this](const Variant& v) { setSortOrder(asInt(v)); });
}

void ListView::setSelectedItem(ListItem* item) {
    // An item from another view, or a detached one, is turned into null, so the selection is
    // cleared instead.
    if (item && item->listView() != this) item = nullptr;
    selected_ = item;
    notify("SelectedItem");
}

void ListView::setHideSelection(bool b) {
    hideSelection_ = b;
}
void ListView::setFullRowSelect(bool b) {
    fullRowSelect_ = b;
}
void ListView::setGridLines(bool b) {
    gridLines_ = b;
}
void ListView::setLabelEdit(bool b) {
    labelEdit_ = b;
}
void ListView::setMultiSelect(bool b) {
    multiSelect_ = b;
}
void ListView::setCheckboxes(bool b) {
    checkboxes_ = b;
}
void ListView::setView(int v) {
    view_ = v;
}

void ListView::setSorted(bool b) {
    sorted_ = b;
    // Turning Sorted on sorts at once; turning it off leaves the current order in place.
    if (b) sortNow();
}
void ListView::setSortKey(int k) {
    sortKey_ = k;
    if (sorted_) sortNow();
}
void ListView::setSortOrder(int o) {
    sortOrder_ = o;
    if (sorted_) sortNow();
}

void ListView::sortNow() {
    auto& items = ListItems.items_;
    const int key = sortKey_;
    const bool descending = sortOrder_ == 1;
    // The stable sort keeps the current order of rows with equal keys. Text is compared in
    // lowercase on column sortKey_; SortOrder 1 means descending, and any other value ascending.
    // Example: "b", "A", "a" ascending give "A", "a", "b".
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        int c = lowerAscii(a->column(key)).compare(lowerAscii(b->column(key)));
        return descending ? c > 0 : c < 0;
    });
    // Sorting moves items, so every index is rebuilt before the notice.
    ListItems.renumber(0);
    itemsChanged();
}

void ListView::raiseItemClick(ListItem& item) {
    // Raised only when a handler is set, and the call runs inside guarded.
    if (ItemClick) guarded([&] { ItemClick(item); });
}

void ListView::raiseColumnClick(ColumnHeader& column) {
    if (ColumnClick) guarded([&] { ColumnClick(column); });
}

Variant ListView::cell(int row, int col) const {
    if (col < 0) outOfBounds(typeName());
    // The row goes through Item, so it is 1-based and bounds-checked; column 0 is the item's text.
    return Variant(ListItems.Item(row).column(col));
}

void ListView::setCell(int row, int col, const Variant& value) {
    if (col < 0) outOfBounds(typeName());
    ListItems.Item(row).setColumn(col, value.toString());
}

void ListView::itemRemoved(ListItem* item) {
    // A null item (from Clear) always drops the selection.
    if (!item || selected_ == item) selected_ = nullptr;
    itemsChanged();
}

void ListView::itemsChanged() {
    // While any guard holds notices, a change is only recorded and no notice is sent.
    if (noticesHeld_ > 0)
        noticeDue_ = true;
    else
        notify("ListItems");
}

ListView::HeldNotices::~HeldNotices() {
    // The last guard to end sends a single notice if anything changed while it was held, and the
    // exchange resets the flag for the next round.
    if (--list_.noticesHeld_ == 0 && std::exchange(list_.noticeDue_, false))
        list_.notify("ListItems");
}

}  // namespace siq::forms
