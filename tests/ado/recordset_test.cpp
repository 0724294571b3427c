// Reading, transactions and writing rows back through recordsets.
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "platform/automation/error.h"

namespace siq::ado::testing {
namespace {

// A recordset from Execute is forward-only: it can only move ahead, and MoveFirst reruns the
// query. A keyset recordset knows its row count and can move back.
TEST_F(AdoTest, ForwardOnlyAndKeysetReading) {
    auto rs = conn->Execute(
        "select ihInvoiceId, ihInvoicedate, ihInvoiceAmount, IHCustomerName, "
        "updatetime from hdr where ihShopId=1 order by ihInvoiceId");
    // The forward-only recordset reports -1, because its rows are not counted ahead of reading.
    EXPECT_EQ(rs->RecordCount(), -1);
    EXPECT_FALSE(rs->Bof());
    // Field lookup by name ignores case, values keep their column types, and a null column reads
    // as null.
    EXPECT_EQ(rs->Fields("IHINVOICEID").Value().type(), VarType::Int);
    EXPECT_EQ((*rs)["ihinvoicedate"], Variant(makeDate(2024, 1, 5)));
    EXPECT_EQ((*rs)["ihInvoiceAmount"].type(), VarType::Double);
    EXPECT_TRUE(rs->Fields("updatetime").isNull());
    // Name keeps the spelling of the select list, not of the lookup.
    EXPECT_EQ(rs->Fields(3).Name(), "IHCustomerName");
    try {
        rs->Fields("nosuch");
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.description(),
                  "Item cannot be found in the collection corresponding to the requested name or "
                  "ordinal.");
    }
    // Shop 1 has three invoices, so three moves reach Eof.
    rs->MoveNext();
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // Past Eof, both moving on and reading a field throw.
    EXPECT_THROW(rs->MoveNext(), AutomationError);
    EXPECT_THROW((*rs)[0], AutomationError);
    rs->MoveFirst();  // runs the query again
    // After the rerun, the first row is current again.
    EXPECT_EQ((*rs)[0].toInt(), 1);
    rs->Close();
    EXPECT_EQ(rs->State(), 0);

    Recordset keyset;
    // A keyset cursor counts its rows when it opens (3) and can move back to the first row.
    keyset.Open("select * from det order by idDetailId", conn, adOpenKeyset, adLockReadOnly);
    EXPECT_EQ(keyset.RecordCount(), 3);
    keyset.MoveNext();
    keyset.MoveFirst();
    EXPECT_EQ(keyset["idDetailId"].toInt(), 1);

    // An empty result is at Bof and Eof together from the start.
    auto empty = conn->Execute("select * from hdr where 1 = 2");
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
}

// A default-constructed Connection is closed (State 0). Execute, BeginTrans and opening a
// recordset on it each throw the same closed-object message.
TEST_F(AdoTest, UnopenedConnectionFailsAtFirstUse) {
    auto fresh = std::make_shared<Connection>();
    EXPECT_EQ(fresh->State(), 0);
    for (auto use : std::vector<std::function<void()>>{
             [&] { fresh->Execute("select 1"); }, [&] { fresh->BeginTrans(); },
             [&] { Recordset().Open("select 1", fresh); }}) {
        try {
            use();
            ADD_FAILURE();
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.description(), "Operation is not allowed when the object is closed.");
        }
    }
}

// Both the delete and the recordset's insert go through conn inside the transaction, so the
// rollback undoes both and the counts return to 4 and 3. CommitTrans with no open transaction then
// throws.
TEST_F(AdoTest, RollbackLeavesNothingBehind) {
    conn->BeginTrans();
    EXPECT_TRUE(conn->inTransaction());
    conn->Execute("delete from det");
    Recordset rs;
    // The condition 1 = 2 opens an empty updatable recordset whose only use is adding a row.
    rs.Open("select * from hdr where ihShopId=1 and 1 = 2", conn, adOpenKeyset, adLockOptimistic);
    rs.AddNew();
    rs.Fields("ihInvoiceId").setValue(9);
    rs.UpdateBatch();
    EXPECT_EQ(rows("select count(*) from hdr"), "5");
    conn->RollbackTrans();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(rows("select count(*) from hdr"), "4");
    EXPECT_EQ(rows("select count(*) from det"), "3");
    EXPECT_THROW(conn->CommitTrans(), AutomationError);
}

TEST_F(AdoTest, AddNewInsertsAssignedColumnsOnly) {
    Recordset rs;
    rs.Open("select * from det where idShopId=1 and 1 = 2 ", conn, adOpenKeyset, adLockOptimistic);
    for (int line = 0; line < 3; ++line) {
        rs.AddNew();
        rs.Fields("idInvoiceId").setValue(5);
        rs.Fields("idShopId").setValue(1);
        rs.Fields("iditemid").setValue(20 + line);
        rs.Fields("idunitprice").setValue(1.25 * line);
        rs.Fields("iddescription").setValue(line == 1 ? Variant::null() : Variant("it's"));
    }
    rs.UpdateBatch();
    EXPECT_EQ(rs.RecordCount(), 3);
    // the identity and the defaults came from the table
    EXPECT_EQ(rows("select idDetailId, iditemid, idunitprice, idratetype, iddescription from det "
                   "where idInvoiceId=5 order by idDetailId"),
              "4,20,0,0,it's|5,21,1.25,0,|6,22,2.5,0,it's");
    // After UpdateBatch the current row is the last one added, and its generated identity (6) has
    // been read back into the recordset.
    EXPECT_EQ(rs["idDetailId"].toInt(), 6);
    rs.Close();
}

TEST_F(AdoTest, EditedRowIsWrittenBackToThatRowOnly) {
    // This row shares ihInvoiceId 1 but has shop 2, so it shows that Update writes only to the row
    // the recordset holds.
    conn->Execute("insert into hdr (ihInvoiceId, ihShopId, ihInvoiceNo) values (1, 2, 'other')");
    Recordset rs;
    rs.Open("Select * from hdr  where ihInvoiceId=1 and ihShopId=1", conn, adOpenKeyset,
            adLockOptimistic);
    ASSERT_FALSE(rs.Eof());
    rs.Fields("ihcancelled").setValue(true);
    rs.Fields("ihRemarks").setValue(rs["ihRemarks"].toString() + "System Cancelled For Return");
    rs.Fields("updatetime").setValue(makeDate(2024, 2, 29, 13, 5, 9));
    // Assigning null stores null, which rows shows as the empty last field.
    rs.Fields("ihInvoiceAmount").setValue(Variant::null());
    rs.Update();
    rs.Close();
    EXPECT_EQ(rows("select ihcancelled, ihRemarks, updatetime, ihInvoiceAmount from hdr "
                   "where ihInvoiceId=1 and ihShopId=1"),
              "1,System Cancelled For Return,2024-02-29 13:05:09,");
    // The edited row plus the one invoice of shop 1 that was already cancelled.
    EXPECT_EQ(rows("select count(*) from hdr where ihcancelled=1"), "2");
    EXPECT_EQ(rows("select ihInvoiceNo from hdr where ihInvoiceId=1 and ihShopId=2"), "other");
    // the date went in as text SQL Server's way and comes back as a date
    if (!db->onServer()) {
        EXPECT_EQ(rows("select typeof(updatetime) + ':' + updatetime from hdr where ihInvoiceId=1 "
                       "and ihShopId=1"),
                  "text:2024-02-29 13:05:09");
    }
}

TEST_F(AdoTest, UpdatesNeedAnUpdatableRecordset) {
    // A recordset from Execute is forward-only and cannot add rows.
    auto forward = conn->Execute("select * from hdr");
    EXPECT_THROW(forward->AddNew(), AutomationError);
    Recordset joined;
    // A recordset over two joined tables opens, but it refuses any field assignment.
    joined.Open("select * from hdr, cust where ihCustomerid=CustomerID", conn, adOpenKeyset,
                adLockOptimistic);
    EXPECT_THROW(joined.Fields(0).setValue(3), AutomationError);

    Recordset rs;  // a failing insert reports the database's message and the statement
    rs.Open("select * from det where 1 = 2", conn, adOpenKeyset, adLockBatchOptimistic);
    rs.AddNew();
    // idDetailId 1 already exists, so the insert breaks the unique key. The description is the
    // backend's own text followed by "[in: " and the failing statement.
    rs.Fields("idDetailId").setValue(1);
    try {
        rs.UpdateBatch();
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        const std::string cause =
            db->onServer() ? "duplicate key value violates unique constraint \"det_pkey\""
                           : "UNIQUE constraint failed: det.idDetailId";
        EXPECT_NE(e.description().find(cause + " [in: insert into"), std::string::npos)
            << e.description();
    }
    // CancelUpdate drops the queued row that failed, so the recordset is left empty.
    rs.CancelUpdate();
    EXPECT_EQ(rs.RecordCount(), 0);
}

// The same objects are driven by name through Dispatch: callv invokes a method, and get reads a
// property, with any arguments passed as Variants. State 1 means open.
TEST_F(AdoTest, LateBoundUse) {
    Dispatch& c = *conn;
    auto rs = c.callv("Execute", "select ihInvoiceNo from hdr where ihInvoiceId=2").toObject();
    EXPECT_FALSE(rs->get("EOF").toBool());
    auto field = rs->get("Fields", {Variant("IHINVOICENO")}).toObject();
    EXPECT_EQ(field->get("Value").toString(), "Q7");
    EXPECT_EQ(c.get("State").toInt(), 1);
}

}  // namespace
}  // namespace siq::ado::testing
