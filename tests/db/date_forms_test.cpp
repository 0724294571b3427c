// A date column holds one form of text whatever form a statement or a recordset wrote.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "demo_fixture.h"
#include "platform/ado/recordset.h"

namespace {

using siq::ado::adLockOptimistic;

// The text as stored, read past the data-access layer.
std::string stored(const std::string& db, const std::string& sql) {
    // Opens the file read-only through sqlite itself, so the text is seen as stored. It returns
    // the first column of the first row, or sqlite's error message when the query fails or finds
    // no row, so a failure shows up in the assertion message.
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out = "EMPTY";
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        out = sqlite3_errmsg(h);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}
using siq::ado::adOpenKeyset;

TEST_F(DemoDb, DatesWrittenInAnyFormAreStoredAsFullTimestamps) {
    // Only the embedded database rewrites date text; on the server the test is skipped.
    if (db_->onServer())
        GTEST_SKIP()
            << "the embedded database's date triggers; the server's date columns are typed";
    // Date only gets midnight, a T becomes a space, missing seconds become :00 and fractions of a
    // second are dropped.
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"2026-11-01", "2026-11-01 00:00:00"},
        {"20261101", "2026-11-01 00:00:00"},
        {"2026-11-01T09:30:00", "2026-11-01 09:30:00"},
        {"2026-11-01 09:30", "2026-11-01 09:30:00"},
        {"2026-11-01 09:30:05.250", "2026-11-01 09:30:05"},
        {"2026-11-01 09:30:05", "2026-11-01 09:30:05"},
    };
    // Each case uses two ids, one written by a statement and one by a recordset, so the six cases
    // fill 9001 to 9012, all on 2026-11-01; that is the 12 the day-range count below expects.
    int id = 9000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        // by a statement
        ++id;
        conn->Execute(
            "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, "
            "ihInvoiceDate) values (1, " +
            std::to_string(id) + ", 'D" + std::to_string(id) + "', '" + c.given + "')");
        EXPECT_EQ(stored(db_->path(),
                         "select ihInvoiceDate from losSIQuotationHeader where ihInvoiceId = " +
                             std::to_string(id)),
                  c.stored);
        // by a recordset, adding and then changing a row
        siq::ado::Recordset rs;
        rs.Open("select * from losSIQuotationHeader where 1 = 2", conn, adOpenKeyset,
                adLockOptimistic);
        rs.AddNew();
        rs.Fields("ihShopId").setValue(1);
        rs.Fields("ihInvoiceId").setValue(++id);
        rs.Fields("ihInvoiceNo").setValue("D" + std::to_string(id));
        rs.Fields("ihInvoiceDate").setValue(c.given);
        // The due date starts in full form; the update below then rewrites it with the given text,
        // so both the insert and the update path are checked on the same row.
        rs.Fields("ihDueDate").setValue("2020-01-01 00:00:00");
        rs.Update();
        rs.Close();
        conn->Execute("update losSIQuotationHeader set ihDueDate = '" + std::string(c.given) +
                      "' where ihInvoiceId = " + std::to_string(id));
        EXPECT_EQ(stored(db_->path(),
                         "select ihInvoiceDate || '|' || ihDueDate from losSIQuotationHeader "
                         "where ihInvoiceId = " +
                             std::to_string(id)),
                  std::string(c.stored) + "|" + c.stored);
    }
    // the boundary day compares right with full timestamps
    EXPECT_EQ(
        first("select count(*) from losSIQuotationHeader where ihInvoiceId > 9000 and "
              "ihInvoiceDate >= '2026-11-01 00:00:00' and ihInvoiceDate < '2026-11-02 00:00:00'"),
        "12");
    // other texts and nulls stay as they were given
    conn->Execute(
        "update losSIQuotationHeader set ihDueDate = null, ihInvoiceDate = 'someday' "
        "where ihInvoiceId = 9001");
    // Row 9001 is set to 'someday' and null; text that is not a known date form, and null, are
    // stored exactly as given.
    EXPECT_EQ(stored(db_->path(),
                     "select ihInvoiceDate || '|' || ifnull(ihDueDate, 'NULL') from "
                     "losSIQuotationHeader where ihInvoiceId = 9001"),
              "someday|NULL");
}

}  // namespace
