// The list view: columns, items with sub-items, removal and the selected item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/automation/error.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"

namespace siq::forms {
namespace {

class ListForm : public Form {
  public:
    ListForm() : Form("frmList") {}
    ListView lvw{*this, "lvw"};
};

TEST(ListView, ColumnsItemsAndSubItems) {
    ListForm f;
    ListView& l = f.lvw;
    l.ColumnHeaders.Add(-1, "code", "Code", 900);
    l.ColumnHeaders.Add(-1, "qty", "Qty", 800, 1);
    // Index -1 appends. Index 2 inserts "Name" at position 2 and moves "qty" from 2 to 3, which is
    // why column 3 has alignment 1. Columns count from 1.
    l.ColumnHeaders.Add(2, "", "Name");
    EXPECT_EQ(l.ColumnHeaders.Count(), 3);
    EXPECT_EQ(l.ColumnHeaders.Item(2).Text(), "Name");
    EXPECT_EQ(l.ColumnHeaders.Item(3).Alignment(), 1);
    EXPECT_EQ(l.ColumnHeaders.Item("qty").Index(), 3);

    ListItem& rice = l.ListItems.Add(-1, "k1", "RICE");
    rice.setSubItems(1, "Rice 5kg");
    rice.setSubItems(2, "2.000");
    rice.ListSubItems(2).ToolTipText = "two bags";
    // SALT is inserted at position 1, renumbering RICE to 2.
    ListItem& salt = l.ListItems.Add(1, "", "SALT");  // inserted before
    EXPECT_EQ(salt.Index(), 1);
    EXPECT_EQ(rice.Index(), 2);
    EXPECT_EQ(rice.SubItems(2), "2.000");
    EXPECT_EQ(salt.SubItems(2), "");  // never written
    EXPECT_EQ(l.ListItems.Item("k1").Text(), "RICE");
    // cell(row, col) takes the item's position; column 0 is the item's Text and column n is
    // sub-item n.
    EXPECT_EQ(l.cell(2, 0).toString(), "RICE");
    EXPECT_EQ(l.cell(2, 1).toString(), "Rice 5kg");
    l.setCell(1, 2, Variant("1.000"));
    EXPECT_EQ(salt.SubItems(2), "1.000");
    try {
        l.ListItems.Add(-1, "k1", "dup");
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 35602);
    }
    try {
        l.ListItems.Item(3);
        ADD_FAILURE() << "index out of bounds accepted";
    } catch (const AutomationError& e) {
        // With two items, position 3 is out of range.
        EXPECT_EQ(e.number(), 35600);
    }
}

// Returns the thrown AutomationError number, or 0 when the action completes.
int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AutomationError& e) {
        return e.number();
    }
    return 0;
}

// Keys stay unique through every way an item gets, changes or loses one, and a freed key can
// be taken again.
TEST(ListView, KeysStayUniqueAndFreedKeysCanBeTakenAgain) {
    ListForm f;
    auto& items = f.lvw.ListItems;
    ListItem& a = items.Add(-1, "a", "A");
    ListItem& b = items.Add(-1, "b", "B");
    items.Add(-1, "", "no key");
    items.Add(-1, "", "no key either");
    EXPECT_EQ(errorOf([&] { items.Add(-1, "a", "again"); }), 35602);
    EXPECT_EQ(errorOf([&] { b.setKey("a"); }), 35602);
    // The late-bound put of "Key" is refused like setKey, and b keeps "b".
    EXPECT_EQ(errorOf([&] { b.put("Key", Variant("a")); }), 35602);
    EXPECT_EQ(b.Key(), "b");
    EXPECT_EQ(&items.Item("b"), &b);

    b.setKey("c");  // "b" is free again
    EXPECT_EQ(&items.Item("c"), &b);
    // After the rename, the old key no longer finds anything, and a new item may take it.
    EXPECT_EQ(errorOf([&] { items.Item("b"); }), 35601);
    ListItem& newB = items.Add(-1, "b", "new B");
    EXPECT_EQ(&items.Item("b"), &newB);
    // Setting an item's own key does not count as a clash.
    a.setKey("a");  // its own key: no clash with itself
    EXPECT_EQ(errorOf([&] { items.Add(-1, "c", "taken"); }), 35602);

    items.Remove("a");
    EXPECT_EQ(errorOf([&] { items.Item("a"); }), 35601);
    items.Add(-1, "a", "A after removal");
    // The shared handle keeps b alive after its removal, so the reference b can still be used
    // below.
    const auto heldByAScript = items.shared(b);  // as late binding keeps a removed item
    items.Remove(b.Index());
    b.setKey("b2");  // a removed item's key no longer belongs to the list
    // The removed item's rename does not register in the list: neither its old key "c" nor "b2" is
    // found, and "c" is free again.
    EXPECT_EQ(errorOf([&] { items.Item("c"); }), 35601);
    EXPECT_EQ(errorOf([&] { items.Item("b2"); }), 35601);
    items.Add(-1, "c", "C after removal");

    items.Clear();
    for (const char* key : {"a", "b", "c"}) items.Add(-1, key, key);
    // Clear frees every key, and positions restart at 1.
    EXPECT_EQ(items.Item("c").Index(), 3);
}

// A fill that holds the notices tells the desktop once, when the outermost hold ends, and only
// when something changed.
TEST(ListView, HeldNoticesGoOutOnceWhenTheFillEnds) {
    ListForm f;
    int listNotices = 0;
    // Only notices naming ListItems are counted.
    f.lvw.propertyChanged = [&](Control&, std::string_view property) {
        if (property == "ListItems") ++listNotices;
    };
    {
        const ListView::HeldNotices outer(f.lvw);
        {
            // Nested holds: the inner hold ending sends nothing, and the three adds, their
            // sub-item writes and the removal are all held until the outer hold ends.
            const ListView::HeldNotices inner(f.lvw);
            for (int i = 0; i < 3; ++i) f.lvw.ListItems.Add(-1, "", "x").setSubItems(2, "y");
        }
        f.lvw.ListItems.Remove(1);
        EXPECT_EQ(listNotices, 0);
    }
    EXPECT_EQ(listNotices, 1);
    { const ListView::HeldNotices nothingChanged(f.lvw); }
    EXPECT_EQ(listNotices, 1);
    f.lvw.ListItems.Item(1).setText("z");
    // With no hold active, one change sends its notice at once.
    EXPECT_EQ(listNotices, 2);
}

TEST(ListView, SelectedItemFollowsAddAndRemove) {
    ListForm f;
    ListView& l = f.lvw;
    EXPECT_EQ(l.SelectedItem(), nullptr);
    ListItem& first = l.ListItems.Add(-1, "", "a");
    // Adding to an empty list selects the new item.
    EXPECT_EQ(l.SelectedItem(), &first);  // the first item of an empty list, as the original
    ListItem& second = l.ListItems.Add(-1, "", "b");
    l.ListItems.Add(-1, "", "c");
    second.setSelected(true);
    EXPECT_TRUE(second.Selected());
    // Selecting one item clears the selection of the other.
    EXPECT_FALSE(first.Selected());
    l.ListItems.Remove(1);
    // Removing item 1 renumbers the rest, and the selection stays with the same object.
    EXPECT_EQ(second.Index(), 1);
    EXPECT_EQ(l.SelectedItem(), &second);
    l.ListItems.Remove(1);
    // Removing the selected item leaves nothing selected.
    EXPECT_EQ(l.SelectedItem(), nullptr);
    EXPECT_EQ(l.ListItems.Count(), 1);
    EXPECT_EQ(l.ListItems.Item(1).Text(), "c");
    l.ListItems.Clear();
    EXPECT_EQ(l.ListItems.Count(), 0);
    EXPECT_EQ(l.SelectedItem(), nullptr);
}

TEST(ListView, LateBoundItemsAndSubItems) {
    ListForm f;
    ListView& l = f.lvw;
    auto items = l.get("ListItems").toObject();
    // An empty Variant leaves the position out, so the item is appended with key "k".
    std::vector<Variant> args{Variant(), Variant("k"), Variant("RICE")};
    auto item = items->call("Add", args).toObject();
    std::vector<Variant> put{Variant(1), Variant("Rice")};
    // Property put goes through the dispatch id of SubItems, with index 1 and the value.
    item->invoke(item->idOfName("SubItems"), InvokeKind::PropertyPut, put);
    auto sub = item->get("ListSubItems", {Variant(1)}).toObject();
    sub->put("ToolTipText", "tip");
    EXPECT_EQ(l.ListItems.Item(1).ListSubItems(1).ToolTipText, "tip");
    // Member names are matched ignoring case, and the only item is selected, since it was added to
    // an empty list.
    EXPECT_EQ(l.get("SelectedItem").toObject()->get("subitems", {Variant(1)}).toString(), "Rice");
    EXPECT_EQ(items->get("Count").toInt(), 1);
    EXPECT_EQ(items->get("Item", {Variant("k")}).toObject()->get("Index").toInt(), 1);
    // by position, by key and by the item itself
    for (const Variant& which : {Variant(1), Variant(1.0), Variant("k"), Variant(item)})
        EXPECT_EQ(items->get("Item", {which}).toObject()->get("Key").toString(), "k");
    // Putting an empty Variant clears the selection.
    l.put("SelectedItem", Variant());
    EXPECT_TRUE(l.get("SelectedItem").isEmpty());
}

// An item a script still holds stays whole after its list was cleared, refilled and destroyed,
// and no longer belongs to a list (under ASan, a pointer left to the gone list shows).
TEST(ListView, AnItemAScriptHoldsOutlivesItsList) {
    auto f = std::make_unique<ListForm>();
    auto& items = f->lvw.ListItems;
    auto add = [&](const std::string& name) {
        ListItem& item = items.Add(-1, name, name + " text");
        item.setSubItems(2, name + " sub-item long enough to be kept apart");
    };
    for (int i = 1; i <= 40; ++i) add("k" + std::to_string(i));
    // The script's reference is taken before Clear, so the item it names is removed from the list
    // but not destroyed.
    auto held = items.get("Item", {Variant("k30")}).toObject();
    held->put("Tag", "kept by the script");
    items.Clear();
    for (int i = 1; i <= 40; ++i) add("n" + std::to_string(i));
    EXPECT_EQ(items.find("k30"), nullptr);
    auto stillListed = items.get("Item", {Variant("n7")}).toObject();
    // Destroying the form destroys the list. The two held items survive with Index 0 and Selected
    // false but keep their text, sub-items and Tag.
    f.reset();
    stillListed->put("Text", "changed after its list was gone");
    EXPECT_EQ(stillListed->get("Text").toString(), "changed after its list was gone");
    EXPECT_EQ(stillListed->get("Index").toInt(), 0);
    EXPECT_FALSE(stillListed->get("Selected").toBool());
    EXPECT_EQ(held->get("Text").toString(), "k30 text");
    EXPECT_EQ(held->get("SubItems", {Variant(2)}).toString(),
              "k30 sub-item long enough to be kept apart");
    EXPECT_EQ(held->get("Tag").toString(), "kept by the script");
    EXPECT_EQ(held->get("ToolTipText").toString(), "");
    EXPECT_EQ(held->get("Index").toInt(), 0);
}

// Keys found again after items come and go and are given new keys in any order.
TEST(ListView, KeysFollowAddsRemovalsAndRekeys) {
    ListForm f;
    auto& items = f.lvw.ListItems;
    for (int i = 0; i < 300; ++i) items.Add(-1, "k" + std::to_string(i), std::to_string(i));
    // Every third item from 0 is removed, and every third from 1 gets a key starting with "r". The
    // loop checks all three groups.
    for (int i = 0; i < 300; i += 3) items.Remove("k" + std::to_string(i));
    for (int i = 1; i < 300; i += 3)
        items.Item("k" + std::to_string(i)).setKey("r" + std::to_string(i));
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        ListItem* asK = items.find("k" + n);
        ListItem* asR = items.find("r" + n);
        if (i % 3 == 0) {
            EXPECT_TRUE(!asK && !asR) << n;
        } else if (i % 3 == 1) {
            ASSERT_TRUE(asR && !asK) << n;
            EXPECT_EQ(asR->Text(), n);
        } else {
            ASSERT_TRUE(asK && !asR) << n;
            EXPECT_EQ(asK->Text(), n);
        }
    }
    // The clash is refused, and the item keeps "k2".
    EXPECT_EQ(errorOf([&] { items.Item("k2").setKey("r1"); }), 35602);
    EXPECT_EQ(items.Item("k2").Key(), "k2");  // a refused key leaves the old one
    EXPECT_EQ(items.Item("r1").Text(), "1");
}

TEST(ListView, SortedKeepsTextOrderOfTheSortColumn) {
    ListForm f;
    ListView& l = f.lvw;
    for (const char* t : {"b", "C", "a"})
        l.ListItems.Add(-1, "", t).setSubItems(1, std::string("x") + t);
    l.setSortKey(1);
    l.setSortOrder(1);
    l.setSorted(true);
    // Sub-item 1 holds "xb", "xC" and "xa". SortOrder 1 gives xC, xb, xa, so the text comparison
    // ignores case and runs descending.
    EXPECT_EQ(l.ListItems.Item(1).Text(), "C");
    EXPECT_EQ(l.ListItems.Item(3).Text(), "a");
    // Sorting renumbers the positions to match the new order.
    EXPECT_EQ(l.ListItems.Item(3).Index(), 3);
}

}  // namespace
}  // namespace siq::forms
