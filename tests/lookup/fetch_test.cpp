/*
 * Tests the item lookup, FrmFetch, against the demo shop through LookupTest, driving its controls
 * with forms::input the way a person would. Each test opens the lookup with openLookup, filters or
 * sorts, and then reads the grid flexMaster. Row 0 of the grid holds the headers and column 0 the
 * item id, so listedItems counts one id per packing row. The cases cover the lists filled on load,
 * the shop's item-type filter, which items are listed, quoting of typed text, the 500-row cap,
 * column widths, sorting, incremental search and a failed filter.
 */
#include "lookup/fetch_statement.h"
#include "lookup_fixture.h"

namespace siq::testing {
namespace {

using lookup::FrmFetch;

// Shop 1 defaults to ItemCode and shop 2 to ItemDescription. cboColNames holds eleven sort
// choices, and the last of them, at index 10, sorts on three columns together. The grid has eight
// columns, with Model No in column 5 and Part_Code in column 7.
TEST_F(LookupTest, LoadFillsTheListsAndActivationChoosesTheShopsDefaultField) {
    auto& form = openLookup(1);
    EXPECT_EQ(form.cboFetch.ListCount(), 6);
    EXPECT_EQ(form.cboFetch.Text(), "ItemCode");
    EXPECT_EQ(form.ActiveControl(), &form.txtFetch);
    EXPECT_EQ(form.cboSearch.ListCount(), 8);
    EXPECT_EQ(form.cboColNames.ListCount(), 11);
    EXPECT_EQ(form.cboColNames.List(10), "ItemCode,ItemDescription,PackingType");
    ASSERT_EQ(form.flexMaster.Cols(), 8);
    EXPECT_EQ(form.flexMaster.TextMatrix(0, 5), "Model No");
    EXPECT_EQ(form.flexMaster.TextMatrix(0, 7), "Part_Code");
    // itemTypeFilterFor turns the shop's item type into the SQL fragment added to the statement;
    // for shop 1's type the fragment leaves out items of type B.
    EXPECT_EQ(lookup::itemTypeFilterFor(moduleContext().shopItemType), " and a.itemtype <>'B'");
    forms::unload(form);

    auto& second = openLookup(2);
    EXPECT_EQ(second.cboFetch.Text(), "ItemDescription");
    EXPECT_EQ(moduleContext().shopItemType, "B");
}

// Only the first letter of FutureVarchar counts, in either case: "B" and "bravo" list type B
// items, while "A" and "" list all the others.
TEST_F(LookupTest, ShopsFirstLetterChoosesTypeBItemsOrAllOthers) {
    // Each shop also carries one item of the other kind, which its filter must leave out.
    conn->Execute("insert into aShopItemDetail (ShopId, ItemId, ShortcutNo) values (1, 31, 2031)");
    conn->Execute("insert into aShopItemDetail (ShopId, ItemId, ShortcutNo) values (2, 1, 2001)");
    const struct {
        int shop;
        const char* letters;
        const char* listed;
        const char* left_out;
    } cases[] = {
        {1, "A", "1", "31"},
        {2, "B", "31", "1"},
        {1, "bravo", "31", "1"},
        {2, "", "1", "31"},
    };
    for (const auto& c : cases) {
        conn->Execute(std::string("update aShops set FutureVarchar = '") + c.letters +
                      "' where ShopId = " + std::to_string(c.shop));
        auto& form = openLookup(c.shop);
        filter(form, "", "");
        const auto items = listedItems(form);
        EXPECT_GT(items.count(c.listed), 0u) << c.shop << " " << c.letters;
        EXPECT_EQ(items.count(c.left_out), 0u) << c.shop << " " << c.letters;
        forms::unload(form);
    }
}

// An item needs an active packing and a stock row to be listed, but the stock quantity may be
// zero. Item 2 has two active packings, so it shows up twice.
TEST_F(LookupTest, ListsActiveItemsWithAStockRowWhateverTheQuantity) {
    conn->Execute("update aGodownStock set stQuantity = 0 where stItemId = 2");
    conn->Execute(
        "update aItemPackingDetail set Active = 0 where ItemId = 3 and PackingTypeId = 5");
    auto& form = openLookup(1);
    filter(form, "", "");
    const auto items = listedItems(form);
    EXPECT_EQ(items.count("2"), 2u);   // no stock left, both packings
    EXPECT_EQ(items.count("3"), 1u);   // its inactive packing is not offered
    EXPECT_EQ(items.count("27"), 0u);  // no stock row at all
    EXPECT_EQ(items.count("28"), 0u);  // inactive item
    EXPECT_EQ(items.count("31"), 0u);  // another shop's item
    EXPECT_EQ(form.txtFetch.Text(), "");
    EXPECT_EQ(errorLog(), "");
}

// The matches are substrings in any case: "el00" finds EL001 and the codes after it. The multisets
// repeat an id once for each of its packings, as with items 15 and 19.
TEST_F(LookupTest, EachFilterFieldNarrowsOnItsColumn) {
    const struct {
        const char* field;
        const char* text;
        std::multiset<std::string> items;
    } cases[] = {
        {"ItemCode", "el00", {"15", "15", "16", "17", "18", "19", "19", "20", "21"}},
        {"ItemDescription", "rice", {"1", "1", "20"}},
        {"Brand", "volta", {"16", "18", "21"}},
        {"ModelNo", "LB-9", {"15", "15"}},
        {"Part_Code", "T-200", {"22", "23"}},
        {"PackingType", "Roll", {"25"}},
    };
    auto& form = openLookup(1);
    for (const auto& c : cases) {
        filter(form, c.field, c.text);
        EXPECT_EQ(listedItems(form), c.items) << c.field;
    }
    // Columns 1, 2, 4, 5 and 7 of a row hold the code, description, brand, model and part code.
    const int row = 1;
    filter(form, "ModelNo", "LB-9");
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 1), "EL001");
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 2), "LED Bulb 9W");
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 4), "Brightway");
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 5), "LB-9");
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 7), "P-1001");
    EXPECT_EQ(errorLog(), "");
}

// Apostrophes typed into the box are dropped, so "x' or '1'='1" becomes "x or 1=1". That text
// matches nothing and leaves the header plus one empty row.
TEST_F(LookupTest, TypedApostrophesAreDroppedAndNoTextChangesTheStatement) {
    auto& form = openLookup(1);
    forms::input::pick(form.cboFetch, "ItemDescription");
    forms::input::type(form.txtFetch, "x' or '1'='1");
    EXPECT_EQ(form.txtFetch.Text(), "x or 1=1");
    forms::input::key(form.txtFetch, 13);
    EXPECT_TRUE(listedItems(form).empty());
    EXPECT_EQ(form.flexMaster.Rows(), 2);  // the header and one empty row

    // Text put there by code keeps its apostrophe, quoted: it is searched for as it stands.
    for (const char* text : {"x' or '1'='1", "x' or 'a' like 'a"}) {
        form.txtFetch.setText(text);
        forms::input::key(form.txtFetch, 13);
        EXPECT_TRUE(listedItems(form).empty()) << text;
    }
    form.txtFetch.setText("Baker's");
    forms::input::key(form.txtFetch, 13);
    EXPECT_EQ(listedItems(form), (std::multiset<std::string>{"10", "10"}));
    EXPECT_EQ(errorLog(), "");
}

TEST_F(LookupTest, MoreThanFiveHundredMatchesShowTheFirstFiveHundred) {
    // Six hundred items, each with a packing, a shop row and a stock row, are inserted in one
    // transaction.
    conn->BeginTrans();
    for (int id = 1001; id <= 1600; ++id) {
        const std::string n = std::to_string(id);
        conn->Execute(
            "insert into aItem (ItemId, ItemCode, ItemDescription, Brand, ModelNo, "
            "ItemType, Active, UnitsId, ItemRate) values (" +
            n + ", 'BULK" + n + "', 'Bulk item " + n + "', 'Bulk', '', 'A', 1, 1, 1)");
        conn->Execute(
            "insert into aItemPackingDetail (ItemId, PackingTypeId, PackingBarcode, "
            "Active, PackingSlNo) values (" +
            n + ", 1, '77" + n + "', 1, 1)");
        conn->Execute("insert into aShopItemDetail (ShopId, ItemId) values (1, " + n + ")");
        conn->Execute(
            "insert into aGodownStock (stItemId, stGodownId, stLocationId, "
            "stShipmentId, stQuantity) values (" +
            n + ", 1, 1, 1, 5)");
    }
    conn->CommitTrans();

    auto& form = openLookup(1);
    filter(form, "Brand", "Bulk");
    // All 600 items match Brand "Bulk", yet the grid holds the header plus 500 rows. "BULK100"
    // matches only BULK1001 to BULK1009, giving 9.
    EXPECT_EQ(form.flexMaster.Rows(), 501);
    EXPECT_EQ(listedItems(form).size(), 500u);
    filter(form, "ItemCode", "BULK100");  // 1001 to 1009
    EXPECT_EQ(listedItems(form).size(), 9u);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(LookupTest, ColumnsAreAtLeastAsWideAsTheirLongestText) {
    auto& form = openLookup(1);
    filter(form, "", "");
    // The test allows 130 per character of the 18-character "Smartphone Charger". The total leaves
    // out column 0, the item id.
    EXPECT_GE(form.flexMaster.ColWidth(2), 130 * 18);  // "Smartphone Charger"
    int total = 0;
    for (int c = 1; c < form.flexMaster.Cols(); ++c) total += form.flexMaster.ColWidth(c);
    EXPECT_GE(total, form.flexMaster.Width() - 315);
}

TEST_F(LookupTest, SortsOnAColumnOrAColumnRangeInTheChosenDirection) {
    auto& form = openLookup(1);
    filter(form, "Brand", "Volta");  // 16 Extension Cord, 18 Electric Kettle, 21 Charger
    // The three Volta items sorted descending by description put Smartphone Charger first and
    // Electric Kettle third.
    forms::input::click(form.optDescend);
    forms::input::pick(form.cboColNames, "ItemDescription");
    EXPECT_EQ(form.flexMaster.TextMatrix(1, 2), "Smartphone Charger");
    EXPECT_EQ(form.flexMaster.TextMatrix(3, 2), "Electric Kettle");

    // Choosing a direction clears the sort choice; the combined choice sorts on both columns.
    forms::input::click(form.optAscend);
    EXPECT_EQ(form.cboColNames.ListIndex(), -1);
    filter(form, "ItemCode", "GR0");
    forms::input::pick(form.cboColNames, "ItemDescription,PackingType");
    EXPECT_EQ(form.flexMaster.TextMatrix(1, 2), "Baker's Biscuits");
    EXPECT_EQ(form.flexMaster.TextMatrix(1, 3), "Box of 12");
    EXPECT_EQ(form.flexMaster.TextMatrix(2, 3), "Piece");
    EXPECT_EQ(form.flexMaster.TextMatrix(3, 2), "Basmati Rice");
    EXPECT_EQ(form.flexMaster.TextMatrix(3, 3), "Bag of 5 kg");
}

// The search matches the start of the chosen column in any case ("led" finds "LED Bulb 9W"). It
// selects that row, scrolls it to the top and extends the selection to column 7.
TEST_F(LookupTest, SearchSelectsTheFirstRowStartingWithTheText) {
    auto& form = openLookup(1);
    filter(form, "", "");
    forms::input::pick(form.cboSearch, "ItemDescription");
    forms::input::type(form.txtsearch, "led");
    const int row = form.flexMaster.Row();
    EXPECT_EQ(form.flexMaster.TextMatrix(row, 2), "LED Bulb 9W");
    EXPECT_EQ(form.flexMaster.TopRow(), row);
    EXPECT_EQ(form.flexMaster.ColSel(), 7);

    // The typed text is appended, so the search becomes "ledzzz". It matches nothing and the
    // earlier row stays selected.
    forms::input::type(form.txtsearch, "zzz");  // "ledzzz": nothing, the selection stays
    EXPECT_EQ(form.flexMaster.Row(), row);
}

}  // namespace
}  // namespace siq::testing

namespace siq::testing {
namespace {

// Dropping the view makes the next filter fail. The error is logged and shown in one message box
// under the handler's name, the grid keeps its header with no rows, and the typed text stays in
// the box.
TEST_F(LookupTest, AFailedFilterIsLoggedAndLeavesTheTitledEmptyList) {
    auto& form = openLookup(1);
    filter(form, "", "");
    conn->Execute("drop view vwItemDescription");
    filter(form, "", "rice");
    EXPECT_NE(errorLog().find("txtFetch_KeyPress"), std::string::npos);
    // the person is told, not left with a silently empty list
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_NE(host.boxes()[0].text.find("txtFetch_KeyPress"), std::string::npos);
    EXPECT_TRUE(listedItems(form).empty());
    EXPECT_EQ(form.flexMaster.TextMatrix(0, 2), "ItemDescription");
    EXPECT_EQ(form.txtFetch.Text(), "rice");
}

}  // namespace
}  // namespace siq::testing
