// CommonModule.clsCommonDB created by its ProgID and called by member name.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "suite/common_db.h"
#include "suite_fixture.h"

namespace siq::suite::testing {
namespace {

// Seeds two shops, one user id in both, quotations in shop 1 (1 to 3) and shop 2 (10), accounts in
// two groups, and locations of which one has a null name. It then creates the component and sets
// its adocon to the test connection.
class CommonDbTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        for (const char* sql : {
                 "insert into aShops (ShopId, FutureInt, FutureVarchar, LocationArrangement) "
                 "values (1, 7, 'Bulk', 1)",
                 "insert into aShops (ShopId, FutureInt, FutureVarchar, LocationArrangement) "
                 "values (2, 0, null, 0)",
                 "insert into loUsers (ShopId, UserId, UserName) values (1, 3, 'anna')",
                 "insert into loUsers (ShopId, UserId, UserName) values (2, 3, 'bert')",
                 "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo) "
                 "values (1, 1, 'Q1'), (1, 2, 'Q2'), (1, 3, 'Q3'), (2, 10, 'Q10')",
                 "insert into aGroupMaster (GroupID, GroupName) values (1, 'Sales'), (2, 'Bank')",
                 "insert into aAccountMaster (AccountID, AccountDesc, GroupID) "
                 "values (21, 'Freight', 1), (22, 'Packing', 2)",
                 "insert into aGodown (GodownId, GodownName) values (1, 'Main'), (2, 'Back')",
                 "insert into loiLocation (lLocationId, lLocationName, lGodownId) "
                 "values (10, 'Shelf A', 1), (11, null, 1), (12, 'Bin', 2)",
             })
            exec(sql);
        db = CreateObject("CommonModule.clsCommonDB");
        db->putRef("adocon", conn);
    }

    std::shared_ptr<Dispatch> db;
    EntryForm form;
};

TEST_F(CommonDbTest, ReturnFieldGivesTheFirstMatchingRowsValue) {
    struct Case {
        const char* table;
        const char* field;
        const char* condition;  // nullptr: called without one
        const char* expected;
    };
    // The table text may carry its own where, and the condition argument may be left out. Any
    // expression can be the field. With "order by ... desc" the first row is invoice 3; with an
    // empty condition it is Q1.
    const Case cases[] = {
        {"LOUSERS where userid=3 and shopid = 1", "username", nullptr, "anna"},
        {"LOUSERS where userid=3", "username", "shopid = 2", "bert"},
        {"aShops", "FutureInt", " shopid=1", "7"},
        {"aShops", "count(*)", nullptr, "2"},
        {"aShops", "substring(futurevarchar,1,1)", "ShopID=1", "B"},
        {"losSIQuotationHeader", "ihInvoiceId", "ihShopId=1 order by ihInvoiceId desc", "3"},
        {"losSIQuotationHeader", "ihInvoiceNo", "", "Q1"},
    };
    for (const auto& c : cases) {
        db->put("strTableName", c.table);
        const Variant v = c.condition ? db->callv("fnreturnfield", c.field, c.condition)
                                      : db->callv("fnreturnfield", c.field);
        EXPECT_EQ(v.toString(), c.expected) << c.table << " / " << c.field;
    }
    db->put("strTableName", "aShops");
    // The stored 1 reads as true.
    EXPECT_TRUE(db->callv("fnreturnfield", "LocationArrangement", "ShopId = 1").toBool());
}

TEST_F(CommonDbTest, NoRowOrNullGivesEmptyThatReadsAsZeroFalseAndBlank) {
    db->put("strTableName", "aShops");
    // Shop 99 has no row, and shop 2 has a row whose column is null. Both give the same empty
    // result.
    for (const char* condition : {"shopid=99", "shopid=2"}) {
        const Variant v = db->callv("fnreturnfield", "FutureVarchar", condition);
        EXPECT_TRUE(v.isEmpty()) << condition;
        EXPECT_EQ(v.toDouble(), 0);
        EXPECT_FALSE(v.toBool());
        EXPECT_EQ(v.toString(), "");
    }
}

TEST_F(CommonDbTest, NextMaxNoCountsOnlyTheTablesRowsAndSeesTheOpenTransaction) {
    // The result is the column's maximum plus one within the table text's where. Shop 1 has 1 to
    // 3, giving 4; shop 2 has 10, giving 11; a shop or table with no rows gives 1.
    db->put("strTableName", "losSIQuotationHeader where ihShopId=1");
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt(), 4);
    db->put("strTableName", "losSIQuotationHeader where ihShopId=2");
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt(), 11);
    db->put("strTableName", "losSIQuotationHeader where ihShopId=3");
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt(), 1);
    db->put("strTableName", "losSpecialOC");
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ioInvoiceId").toInt(), 1);

    // the save takes the id inside its transaction and writes the row before the next one
    db->put("strTableName", "losSIQuotationHeader where ihShopId=1");
    conn->BeginTrans();
    const auto id = db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt();
    exec("insert into losSIQuotationHeader (ihShopId, ihInvoiceId) values (1, " +
         std::to_string(id) + ")");
    // The call sees the row inserted inside the open transaction (4, so next is 5). After the
    // rollback it gives 4 again, so it reads through the same connection.
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt(), 5);
    conn->RollbackTrans();
    EXPECT_EQ(db->callv("fnGetNextMaxNo", "ihInvoiceId").toInt(), 4);
}

TEST_F(CommonDbTest, AnInstanceWithoutAdoconUsesTheThreadsConnection) {
    // the error routine looks the user up with a fresh instance and no connection of its own
    CommonDb fresh;
    EXPECT_EQ(fresh.returnFieldFrom("LOUSERS where userid=3 and shopid = 1", "username").toString(),
              "anna");

    // With the shared context reset there is no connection anywhere. The failure is then raised as
    // an AutomationError whose source is the ProgID.
    suiteContext() = SuiteContext{};
    CommonDb orphan;
    orphan.setTableName("aShops");
    try {
        orphan.returnField("count(*)");
        FAIL() << "no connection";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.source(), "CommonModule.clsCommonDB");
    }
}

TEST_F(CommonDbTest, BadSqlRaisesToTheCaller) {
    db->put("strTableName", "aShops");
    EXPECT_THROW(db->callv("fnreturnfield", "nosuchcolumn"), AutomationError);
}

TEST_F(CommonDbTest, PopulateComboOrListFillsTextAndItemData) {
    auto& combo = form.cboAccount;
    combo.AddItem("stale");
    combo.setListIndex(0);
    db->put("strTableName", "aAccountMaster,agroupmaster");
    // the cross join repeats each account; distinct(...) keeps one entry each
    db->callv("populatecomboorlist", combo.object(), "distinct(AccountID)", "AccountDesc");
    ASSERT_EQ(combo.ListCount(), 2);
    EXPECT_EQ(combo.ListIndex(), -1);
    // The order of the rows is not fixed, so each item is checked by its text.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(combo.ItemData(i), combo.List(i) == "Freight" ? 21 : 22) << combo.List(i);

    db->callv("populatecomboorlist", combo.object(), "distinct(AccountID)", "AccountDesc",
              "aAccountMaster.groupID=agroupmaster.groupID and agroupmaster.GroupName='Bank'");
    ASSERT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.List(0), "Packing");
    EXPECT_EQ(combo.ItemData(0), 22);

    CommonDb typed(db);
    typed.setTableName("loUsers");
    // The condition's order by ShopId puts shop 2's user second, with its shop id as ItemData.
    typed.populateComboOrList(form.lstShops, "ShopId", "UserName", "UserId=3 order by ShopId");
    ASSERT_EQ(form.lstShops.ListCount(), 2);
    EXPECT_EQ(form.lstShops.List(1), "bert");
    EXPECT_EQ(form.lstShops.ItemData(1), 2);

    // A text box is neither a combo nor a list, so the call raises an error.
    EXPECT_THROW(db->callv("populatecomboorlist", form.txtQty.object(), "ShopId", "UserName"),
                 AutomationError);
}

TEST_F(CommonDbTest, PopulateListviewKeyColumnIsTheTextThenOneSubItemPerExpression) {
    auto& list = form.lvwLines;
    list.ListItems.Add(-1, "old", "old line");
    // The arguments are the list, the from text, the where text and the key column, followed by
    // one expression per column. "skip" in any case leaves its column empty, and trailing empty
    // names add nothing.
    std::vector<Variant> args{Variant(list.object()), Variant("aGodown a, loiLocation l"),
                              Variant("l.lGodownId=a.GodownId order by l.lLocationId"),
                              Variant("a.GodownId")};
    for (const char* c :
         {"SlNo", "GodownName", "skip", "lLocationName", "SKIP", "l.lLocationId", "", "", ""})
        args.emplace_back(c);
    db->call("PopulateListview", args);

    // Each line is the key value, then SlNo as a running 1 to 3, then the columns. The null
    // location name shows as empty, and the earlier "old" line is gone.
    EXPECT_EQ(lines(list, 7),
              "1,1,Main,,Shelf A,,10|"
              "1,2,Main,,,,11|"
              "2,3,Back,,Bin,,12");
    // key values repeat, keys may not: the key value and the row number
    EXPECT_EQ(list.ListItems.Item(1).Key(), "1_1");
    EXPECT_EQ(list.ListItems.Item(2).Key(), "1_2");
    EXPECT_EQ(list.ListItems.Item(3).Key(), "2_3");
    EXPECT_EQ(list.ListItems.Item(1).subItemCount(), 6);  // nothing past the last needed column
}

TEST_F(CommonDbTest, PopulateListviewTakesSlNoFromTheSourceWhenItHasOne) {
    exec(
        "insert into aGodownStock (stItemId, stGodownId, stLocationId, stShipmentId, stQuantity) "
        "values (5, 1, 10, 1, 4), (5, 2, 12, 1, 2), (6, 1, 10, 1, 9)");
    CommonDb typed(db);
    // the stock view numbers its rows per item: 1, 2 then 1 again
    typed.populateListView(form.lvwLines, "vwInquiryGodownStockAllLocation GS",
                           "gsItemId in (5,6) order by gsItemId, gsGodownId", "SlNo",
                           {"gsItemId", "cast(cast(gsStock as numeric(18,3)) as varchar(20))"});
    EXPECT_EQ(lines(form.lvwLines, 3), "1,5,4.000|2,5,2.000|1,6,9.000");

    // without such a column it is the running number
    typed.populateListView(form.lvwLines, "aGodown", "", "SlNo", {"GodownName"});
    EXPECT_EQ(lines(form.lvwLines, 2), "1,Main|2,Back");

    // No matching rows leave the list empty, even though it held lines from the previous fill.
    typed.populateListView(form.lvwLines, "aGodown", "GodownId=99", "GodownId", {"GodownName"});
    EXPECT_EQ(form.lvwLines.ListItems.Count(), 0);
}

TEST_F(CommonDbTest, PopulateListviewTakesAtMostTwentyColumns) {
    std::vector<std::string> columns(21, "GodownName");
    CommonDb typed(db);
    // Twenty-one columns raise an error. With twenty, the last one is SubItems(20), which for the
    // second row is "Back".
    EXPECT_THROW(typed.populateListView(form.lvwLines, "aGodown", "", "GodownId", columns),
                 AutomationError);
    columns.pop_back();
    typed.populateListView(form.lvwLines, "aGodown", "", "GodownId", columns);
    EXPECT_EQ(form.lvwLines.ListItems.Item(2).SubItems(20), "Back");
}

}  // namespace
}  // namespace siq::suite::testing
