#pragma once
// A list view in report view: column headers, items with sub-items, one selected item.
//     auto& item = lvwBillItems.ListItems.Add(-1, "", "Rice");  // -1: at the end
//     item.setSubItems(1, "2.000");
//     lvwBillItems.SelectedItem()->SubItems(1);
// Indexes of items and columns are 1-based as in the original. As the original, the first item
// added to an empty list becomes the SelectedItem (the screens rely on it). Column 0 of a row is
// the item's Text, columns 1.. its sub-items. Programmatic selection raises no event; the person's
// selection (input::row, a click) raises ItemClick. Late binding: ListItems, ColumnHeaders,
// SelectedItem, and on an item Index, Key, Text, SubItems(i), ListSubItems(i).Text/.ToolTipText,
// Selected, ToolTipText, Tag.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/keyed_items.h"

namespace siq::forms {

class ListView;

class ColumnHeader : public DispatchObject {
  public:
    ColumnHeader();
    ColumnHeader(const ColumnHeader&) = delete;
    ColumnHeader& operator=(const ColumnHeader&) = delete;
    int Index() const { return index_; }
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    int Width() const { return width_; }
    void setWidth(int width);
    int Alignment() const { return alignment_; }  // lvwColumnLeft, lvwColumnRight, lvwColumnCenter
    void setAlignment(int a);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

  protected:
    void addMembers() override;

  private:
    friend class ColumnHeaderCollection;
    ListView* list_ = nullptr;
    int index_ = 0;
    std::string key_, text_, tag_;
    int width_ = 1440;
    int alignment_ = 0;
};

// What a sub-item may show besides its text. Few have any: items keep these apart from their
// texts, only for the sub-items that were given one.
struct ListSubItem {
    std::string ToolTipText;
    std::string Tag;
    int ForeColor = -1;  // -1: the list's colour
    bool Bold = false;
};

// How a cell lays out a number written into it (ListItem::setSubItemNumber). Lives as long as
// the cells that use it.
class NumberLayout {
  public:
    virtual std::string text(double value) const = 0;

  protected:
    ~NumberLayout() = default;
};

class ListItem : public DispatchObject {
  public:
    ListItem();  // its late-bound members are added when first looked up
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;
    int Index() const { return index_; }  // 1-based; 0 once removed
    const std::string& Key() const { return key_; }
    void setKey(std::string key);
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    // Sub-items are 1-based; reading one never written gives "".
    const std::string& SubItems(int index) const;
    void setSubItems(int index, std::string text);
    // Shows layout.text(value), laid out when something first reads it: most cells of a loaded
    // line are never read. Raises when writing as laying out would (a number that is not finite).
    void setSubItemNumber(int index, double value, const NumberLayout& layout);
    // Its tip, tag, colour and boldness. Created on first use (with the sub-items up to it);
    // taking it for writing counts as a change of the item.
    ListSubItem& ListSubItems(int index);
    // For reading: nullptr when none was taken.
    const ListSubItem* subItem(int index) const;
    int subItemCount() const { return static_cast<int>(subTexts_.size()); }
    // Room for the sub-items a row class is about to write, so they are not moved as it goes.
    void reserveSubItems(int count) { subTexts_.reserve(static_cast<size_t>(count)); }
    bool Selected() const;
    void setSelected(bool b);  // selects it (the list has one selected item); no event
    const std::string& ToolTipText() const;
    void setToolTipText(std::string t);
    const std::string& Tag() const;
    void setTag(std::string tag);
    bool Checked() const { return checked_; }
    void setChecked(bool b) { checked_ = b; }
    int ForeColor() const { return foreColor_; }
    void setForeColor(int c);
    bool Bold() const { return bold_; }
    void setBold(bool b);
    // Column c: 0 the item's text, 1.. sub-items.
    const std::string& column(int c) const { return c == 0 ? text_ : SubItems(c); }
    void setColumn(int c, std::string text);
    void setColumnNumber(int c, double value, const NumberLayout& layout);
    ListView* listView() const { return list_; }

  private:
    friend class ListItemCollection;
    friend class ListView;
    void addMembers() override;
    ListView* list_ = nullptr;
    int index_ = 0;
    std::string key_, text_;
    // [0] is sub-item 1. A pending number's text is laid out on its first read, then kept.
    mutable std::vector<std::string> subTexts_;
    struct PendingNumber {
        double value;
        const NumberLayout* layout;
    };
    // Bit i - 1 marks sub-item i as pending; pending_ holds them in sub-item order.
    static constexpr int kMostPending = 64;
    mutable uint64_t pendingMask_ = 0;
    mutable std::vector<PendingNumber> pending_;
    size_t pendingSlot(int index) const;
    void layOutPending(int index) const;
    void dropPending(int index);
    // What few items are given: kept apart, so an item of a filled list stays small.
    struct Extras {
        std::string toolTipText, tag;
        std::map<int, ListSubItem> subLooks;  // by sub-item index
    };
    std::unique_ptr<Extras> extras_;
    Extras& extras();
    bool checked_ = false;
    int foreColor_ = -1;
    bool bold_ = false;
};

// ListView::ColumnHeaders
class ColumnHeaderCollection : public DispatchObject {
  public:
    explicit ColumnHeaderCollection(ListView& list);
    // index -1 (or 0) appends; otherwise inserts at that 1-based position.
    ColumnHeader& Add(int index = -1, std::string key = "", std::string text = "", int width = 1440,
                      int alignment = 0);
    void Remove(int index);
    void Clear();
    int Count() const { return static_cast<int>(columns_.size()); }
    ColumnHeader& Item(int index) const;             // 1-based, error 35600 when out of range
    ColumnHeader& Item(std::string_view key) const;  // error 35601 when unknown

  protected:
    void addMembers() override;

  private:
    ListView& list_;
    std::vector<std::shared_ptr<ColumnHeader>> columns_;
    Variant asObject(ColumnHeader& c);
    ColumnHeader& byVariant(const Variant& v) const;
};

// ListView::ListItems
class ListItemCollection : public DispatchObject {
  public:
    explicit ListItemCollection(ListView& list);
    // Items a script still holds no longer belong to a list.
    ~ListItemCollection() override;
    ListItemCollection(const ListItemCollection&) = delete;
    ListItemCollection& operator=(const ListItemCollection&) = delete;
    // index -1 (or 0) appends; otherwise inserts at that 1-based position. A non-empty key
    // must be unique (error 35602) and must not be a number.
    ListItem& Add(int index = -1, std::string key = "", std::string text = "");
    void Remove(int index);  // 1-based, error 35600 when out of range
    void Remove(std::string_view key);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    ListItem& Item(int index) const;             // 1-based, error 35600 when out of range
    ListItem& Item(std::string_view key) const;  // error 35601 when unknown
    ListItem* find(std::string_view key) const;
    std::shared_ptr<ListItem> shared(const ListItem& item) const;

  protected:
    void addMembers() override;

  private:
    friend class ListView;
    friend class ListItem;
    ListView& list_;
    std::vector<std::shared_ptr<ListItem>> items_;
    // Keys are looked up on every add: a scan would make filling a list quadratic.
    KeyedItems<ListItem> byKey_;
    // Gives `item` a new key, refusing one another item has.
    void rekey(ListItem& item, std::string key);
    void detachAll();
    [[noreturn]] static void refuseDuplicateKey(const std::string& source);
    void renumber(size_t from);
    ListItem& byVariant(const Variant& v) const;
};

class ListView : public Control {
  public:
    ListView(Form& form, std::string name);

    ColumnHeaderCollection ColumnHeaders{*this};
    ListItemCollection ListItems{*this};

    // nullptr when none is selected.
    ListItem* SelectedItem() const { return selected_; }
    void setSelectedItem(ListItem* item);  // no event
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool b);
    bool FullRowSelect() const { return fullRowSelect_; }
    void setFullRowSelect(bool b);
    bool GridLines() const { return gridLines_; }
    void setGridLines(bool b);
    bool LabelEdit() const { return labelEdit_; }
    void setLabelEdit(bool b);
    bool MultiSelect() const { return multiSelect_; }
    void setMultiSelect(bool b);
    bool Checkboxes() const { return checkboxes_; }
    void setCheckboxes(bool b);
    int View() const { return view_; }  // 3: report
    void setView(int v);
    // Sorted: items are kept in text order of column SortKey (0 = item text), SortOrder 0
    // ascending, 1 descending, ignoring case. Setting any of them re-sorts when Sorted.
    bool Sorted() const { return sorted_; }
    void setSorted(bool b);
    int SortKey() const { return sortKey_; }
    void setSortKey(int k);
    int SortOrder() const { return sortOrder_; }
    void setSortOrder(int o);

    // The person's events.
    std::function<void(ListItem&)> ItemClick;
    std::function<void(ListItem&)> ItemCheck;
    std::function<void(ColumnHeader&)> ColumnClick;
    void raiseItemClick(ListItem& item);
    void raiseColumnClick(ColumnHeader& column);

    // [row][col]: item row (1-based), column col (0 = the item's text).
    Variant cell(int row, int col) const override;
    void setCell(int row, int col, const Variant& value) override;
    int itemCount() const override { return ListItems.Count(); }

    // Used by the collections: an item or column was added, removed or changed.
    void itemRemoved(ListItem* item);
    void itemsChanged();
    void sortNow();

    // While one lives, the list's change notices wait: a fill that writes thousands of cells
    // sends one when the last one ends.
    class HeldNotices {
      public:
        explicit HeldNotices(ListView& list) : list_(list) { ++list_.noticesHeld_; }
        ~HeldNotices();
        HeldNotices(const HeldNotices&) = delete;
        HeldNotices& operator=(const HeldNotices&) = delete;

      private:
        ListView& list_;
    };

  protected:
    void addMembers() override;

  private:
    int noticesHeld_ = 0;
    bool noticeDue_ = false;
    ListItem* selected_ = nullptr;
    bool hideSelection_ = true;
    bool fullRowSelect_ = false;
    bool gridLines_ = false;
    bool labelEdit_ = false;
    bool multiSelect_ = false;
    bool checkboxes_ = false;
    int view_ = 3;
    bool sorted_ = false;
    int sortKey_ = 0;
    int sortOrder_ = 0;
};

}  // namespace siq::forms
