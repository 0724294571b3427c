#include "platform/forms/list_view.h"

#include <algorithm>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {
const std::string kEmpty;

[[noreturn]] void outOfBounds(const std::string& source) {
    throw AutomationError(ctlerr::IndexOutOfBounds, source, "Index out of bounds");
}
[[noreturn]] void notFound(const std::string& source) {
    throw AutomationError(ctlerr::ElementNotFound, source, "Element not found");
}
[[noreturn]] void noMember(const std::string& source) {
    throw AutomationError(err::MemberNotFoundDisp, source, "Member not found");
}
DispId idIn(std::initializer_list<const char*> names, std::string_view name,
            const std::string& source) {
    DispId id = 0;
    for (const char* n : names) {
        if (iequals(n, name)) return id;
        ++id;
    }
    throw AutomationError(err::UnknownName, source,
                          "Object doesn't support this property or method: " + std::string(name));
}
bool isPut(InvokeKind k) {
    return k == InvokeKind::PropertyPut || k == InvokeKind::PropertyPutRef;
}

// One sub-item of an item, for late binding (ListSubItems(i).ToolTipText).
class SubItemRef : public Dispatch {
  public:
    SubItemRef(std::shared_ptr<ListItem> item, int index) : item_(std::move(item)), index_(index) {}
    std::string typeName() const override { return "ListSubItem"; }
    DispId idOfName(std::string_view name) const override {
        return idIn({"Text", "ToolTipText", "Tag", "ForeColor", "Bold", "Index"}, name, typeName());
    }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        ListSubItem& s = item_->ListSubItems(index_);
        if (isPut(kind)) {
            if (args.empty()) noMember(typeName());
            const Variant& v = args.back();
            switch (id) {
                case 0:
                    item_->setSubItems(index_, v.toString());
                    return Variant();
                case 1:
                    s.ToolTipText = v.toString();
                    return Variant();
                case 2:
                    s.Tag = v.toString();
                    return Variant();
                case 3:
                    s.ForeColor = asInt(v);
                    return Variant();
                case 4:
                    s.Bold = v.toBool();
                    return Variant();
                default:
                    noMember(typeName());
            }
        }
        switch (id) {
            case 0:
                return Variant(s.Text);
            case 1:
                return Variant(s.ToolTipText);
            case 2:
                return Variant(s.Tag);
            case 3:
                return Variant(s.ForeColor);
            case 4:
                return Variant(s.Bold);
            case 5:
                return Variant(index_);
            default:
                noMember(typeName());
        }
    }

  private:
    std::shared_ptr<ListItem> item_;
    int index_;
};
}  // namespace

// --- ColumnHeader

DispId ColumnHeader::idOfName(std::string_view name) const {
    return idIn({"Text", "Index", "Key", "Width", "Alignment", "Tag"}, name, typeName());
}

Variant ColumnHeader::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    if (isPut(kind)) {
        if (args.empty()) noMember(typeName());
        const Variant& v = args.back();
        switch (id) {
            case 0:
                text_ = v.toString();
                return Variant();
            case 3:
                width_ = asInt(v);
                return Variant();
            case 4:
                alignment_ = asInt(v);
                return Variant();
            case 5:
                tag_ = v.toString();
                return Variant();
            default:
                noMember(typeName());
        }
    }
    switch (id) {
        case 0:
            return Variant(text_);
        case 1:
            return Variant(index_);
        case 2:
            return Variant(key_);
        case 3:
            return Variant(width_);
        case 4:
            return Variant(alignment_);
        case 5:
            return Variant(tag_);
        default:
            noMember(typeName());
    }
}

// --- ListItem

void ListItem::setKey(std::string key) {
    if (!key.empty() && list_) {
        ListItem* other = list_->ListItems.find(key);
        if (other && other != this)
            throw AutomationError(ctlerr::KeyNotUnique, typeName(),
                                  "Key is not unique in collection");
    }
    key_ = std::move(key);
}

const std::string& ListItem::SubItems(int index) const {
    if (index < 1) outOfBounds(typeName());
    return index <= subItemCount() ? subItems_[index - 1].Text : kEmpty;
}

void ListItem::setSubItems(int index, std::string text) {
    ListSubItems(index).Text = std::move(text);
}

ListSubItem& ListItem::ListSubItems(int index) {
    if (index < 1) outOfBounds(typeName());
    if (index > subItemCount()) subItems_.resize(index);
    return subItems_[index - 1];
}

bool ListItem::Selected() const {
    return list_ && list_->SelectedItem() == this;
}

void ListItem::setSelected(bool b) {
    if (!list_) return;
    if (b)
        list_->setSelectedItem(this);
    else if (Selected())
        list_->setSelectedItem(nullptr);
}

void ListItem::setColumn(int c, std::string text) {
    if (c == 0)
        text_ = std::move(text);
    else
        setSubItems(c, std::move(text));
}

DispId ListItem::idOfName(std::string_view name) const {
    return idIn({"Text", "Index", "Key", "SubItems", "ListSubItems", "Selected", "ToolTipText",
                 "Tag", "Checked", "ForeColor", "Bold"},
                name, typeName());
}

Variant ListItem::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    auto subIndex = [&](size_t needed) {
        if (args.size() < needed)
            throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
        return asInt(args[0]);
    };
    if (isPut(kind)) {
        if (args.empty()) noMember(typeName());
        const Variant& v = args.back();
        switch (id) {
            case 0:
                text_ = v.toString();
                return Variant();
            case 2:
                setKey(v.toString());
                return Variant();
            case 3:
                setSubItems(subIndex(2), v.toString());
                return Variant();
            case 5:
                setSelected(v.toBool());
                return Variant();
            case 6:
                toolTipText_ = v.toString();
                return Variant();
            case 7:
                tag_ = v.toString();
                return Variant();
            case 8:
                checked_ = v.toBool();
                return Variant();
            case 9:
                foreColor_ = asInt(v);
                return Variant();
            case 10:
                bold_ = v.toBool();
                return Variant();
            default:
                noMember(typeName());
        }
    }
    switch (id) {
        case 0:
            return Variant(text_);
        case 1:
            return Variant(index_);
        case 2:
            return Variant(key_);
        case 3:
            return Variant(SubItems(subIndex(1)));
        case 4: {
            int i = subIndex(1);
            ListSubItems(i);
            return Variant(std::make_shared<SubItemRef>(
                std::static_pointer_cast<ListItem>(shared_from_this()), i));
        }
        case 5:
            return Variant(Selected());
        case 6:
            return Variant(toolTipText_);
        case 7:
            return Variant(tag_);
        case 8:
            return Variant(checked_);
        case 9:
            return Variant(foreColor_);
        case 10:
            return Variant(bold_);
        default:
            noMember(typeName());
    }
}

// --- ColumnHeaderCollection

ColumnHeaderCollection::ColumnHeaderCollection(ListView& list)
    : DispatchObject("ColumnHeaders"), list_(list) {
    addIndexedProperty(
        "Item",
        [this](std::span<Variant> a) {
            if (a.empty())
                throw AutomationError(err::BadParamCount, typeName(), "Argument not optional");
            return asObject(byVariant(a[0]));
        },
        nullptr, 0);
    addProperty("Count", [this] { return Variant(Count()); });
    addMethod("Add", [this](std::span<Variant> a) {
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
    if (index <= 0) index = Count() + 1;
    if (index > Count() + 1) outOfBounds(typeName());
    auto c = std::make_shared<ColumnHeader>();
    c->key_ = std::move(key);
    c->text_ = std::move(text);
    c->width_ = width;
    c->alignment_ = alignment;
    columns_.insert(columns_.begin() + (index - 1), c);
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i) + 1;
    return *c;
}

void ColumnHeaderCollection::Remove(int index) {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    columns_[index - 1]->index_ = 0;
    columns_.erase(columns_.begin() + (index - 1));
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i) + 1;
}

void ColumnHeaderCollection::Clear() {
    for (auto& c : columns_) c->index_ = 0;
    columns_.clear();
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
    for (auto& p : columns_)
        if (p.get() == &c) return Variant(p);
    return Variant();
}

ColumnHeader& ColumnHeaderCollection::byVariant(const Variant& v) const {
    if (v.type() == VarType::String) return Item(*v.asString());
    return Item(asInt(v));
}

// --- ListItemCollection

ListItemCollection::ListItemCollection(ListView& list) : DispatchObject("ListItems"), list_(list) {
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
        double number;
        if (parseNumber(key, number))
            throw AutomationError(ctlerr::InvalidPropertyValue, typeName(), "Invalid key");
        if (find(key))
            throw AutomationError(ctlerr::KeyNotUnique, typeName(),
                                  "Key is not unique in collection");
    }
    auto item = std::make_shared<ListItem>();
    item->list_ = &list_;
    item->key_ = std::move(key);
    item->text_ = std::move(text);
    items_.insert(items_.begin() + (index - 1), item);
    renumber(index - 1);
    // As the original: the first item of an empty list becomes the selected one.
    if (!list_.SelectedItem()) list_.setSelectedItem(item.get());
    if (list_.Sorted()) list_.sortNow();
    return *item;
}

void ListItemCollection::Remove(int index) {
    if (index < 1 || index > Count()) outOfBounds(typeName());
    std::shared_ptr<ListItem> item = items_[index - 1];
    items_.erase(items_.begin() + (index - 1));
    renumber(index - 1);
    list_.itemRemoved(item.get());
    item->list_ = nullptr;
    item->index_ = 0;
}

void ListItemCollection::Remove(std::string_view key) {
    Remove(Item(key).Index());
}

void ListItemCollection::Clear() {
    for (auto& item : items_) {
        item->list_ = nullptr;
        item->index_ = 0;
    }
    items_.clear();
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
    if (key.empty()) return nullptr;
    for (auto& item : items_)
        if (item->key_ == key) return item.get();
    return nullptr;
}

std::shared_ptr<ListItem> ListItemCollection::shared(const ListItem& item) const {
    if (item.index_ >= 1 && item.index_ <= Count() && items_[item.index_ - 1].get() == &item)
        return items_[item.index_ - 1];
    return nullptr;
}

void ListItemCollection::renumber(size_t from) {
    for (size_t i = from; i < items_.size(); ++i) items_[i]->index_ = static_cast<int>(i) + 1;
}

ListItem& ListItemCollection::byVariant(const Variant& v) const {
    if (v.type() == VarType::String) return Item(*v.asString());
    if (auto obj = v.toObject())
        if (auto* item = dynamic_cast<ListItem*>(obj.get())) return *item;
    return Item(asInt(v));
}

// --- ListView

ListView::ListView(Form& form, std::string name) : Control(form, std::move(name), "ListView") {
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
    std::stable_sort(items.begin(), items.end(), [&](const auto& a, const auto& b) {
        int c = lowerAscii(a->column(key)).compare(lowerAscii(b->column(key)));
        return descending ? c > 0 : c < 0;
    });
    ListItems.renumber(0);
    notify("ListItems");
}

void ListView::raiseItemClick(ListItem& item) {
    if (ItemClick) guarded([&] { ItemClick(item); });
}

void ListView::raiseColumnClick(ColumnHeader& column) {
    if (ColumnClick) guarded([&] { ColumnClick(column); });
}

Variant ListView::cell(int row, int col) const {
    if (col < 0) outOfBounds(typeName());
    return Variant(ListItems.Item(row).column(col));
}

void ListView::setCell(int row, int col, const Variant& value) {
    if (col < 0) outOfBounds(typeName());
    ListItems.Item(row).setColumn(col, value.toString());
}

void ListView::itemRemoved(ListItem* item) {
    if (!item || selected_ == item) selected_ = nullptr;
    notify("ListItems");
}

}  // namespace siq::forms
