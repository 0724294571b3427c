// The grid fill, its column layout, searching and the rows the editor updates.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/number_reader.h"
#include "demo/generator.h"
#include "platform/automation/dispatch.h"

#include "platform/ado/backend.h"
#include "platform/ado/tsql_translator.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/list_control.h"
#include "register/register_grid.h"
#include "register/register_rows.h"
#include "register/register_sort_search.h"
#include "register/register_statement.h"
#include "register_fixture.h"

namespace siq::testing {
namespace {

using namespace siq::reg;

// Tests the register's grid functions on the fixture's demo data. fill() runs the list statement
// into the grid and hands the longest texts it returns to layoutRegisterColumns, which sets
// titles, alignments and widths and fills the sort and search combo boxes held by this struct.
// sortGrid, findGridRow, updateRegisterRow and markRegisterRow then act on that filled grid, while
// refreshRegisterDocument acts on the database alone. Tests that need rows call fill() first, and
// the layout must follow the fill on the same grid.
struct Forms : forms::Form {
    Forms() : Form("Lists") {}
    forms::ComboBox sort{*this, "cboColNames"};
    forms::ComboBox search{*this, "cboSearch"};
};

// Each test gets its own grid form and pair of lists, so sorts, marks and colours from one test
// never reach the next.
class RegisterGridTest : public RegisterTest {
  protected:
    // Builds the register's list statement from 30 days before today, with the arguments "Q" and
    // 1. Rows dated earlier are left out of the grid.
    std::string list() { return registerListStatement("Q", Date{today().days - 30}, 1); }
    void fill() {
        // The width is set before the layout because layoutRegisterColumns shares these 11600
        // twips among the columns; the first test checks the total to within 6 twips.
        form.grid.setWidth(11600);
        const auto longest = fillRegisterGrid(form.grid, *conn, list());
        layoutRegisterColumns(form.grid, *conn, longest, lists.sort, lists.search);
    }
    GridForm form;
    Forms lists;
};

TEST_F(RegisterGridTest, FillsTheShopsRowsWithTitlesAndWidths) {
    fill();
    auto& g = form.grid;
    ASSERT_EQ(g.Rows(), 7);
    ASSERT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.TextMatrix(1, 3), "Island Traders, Boat Lane 7");
    EXPECT_EQ(g.TextMatrix(2, 4), "152.00");
    EXPECT_EQ(g.ColAlignment(4), forms::flexAlignRightCenter);
    EXPECT_EQ(g.ColAlignment(3), forms::flexAlignLeftCenter);
    EXPECT_EQ(g.TextMatrix(0, 0), "");
    EXPECT_EQ(g.TextMatrix(0, 1), "Quotation No");
    EXPECT_EQ(lists.sort.ListCount(), 6);
    EXPECT_EQ(lists.search.List(2), "Customer");
    EXPECT_EQ(lists.search.ItemData(2), 3);
    EXPECT_EQ(g.ColWidth(0), 960);
    // The longest customer text is 33 characters; the 11600 twips are then shared out.
    long total = 0;
    for (int c = 1; c < 7; ++c) total += g.ColWidth(c);
    EXPECT_NEAR(total, 11600, 6);
    // The number column is fitted to 3 characters and the customer column to 33, and any spare
    // width leaves the gap between them at exactly those 30 characters.
    EXPECT_EQ(g.ColWidth(3) - g.ColWidth(1), (33 - 3) * kTwipsPerCharacter);
}

// A 100-character name makes the fitted widths exceed the grid, so nothing is shared out: column 3
// keeps (100 + 13) characters' width and column 1 keeps 3.
TEST_F(RegisterGridTest, WideColumnsAreNotStretched) {
    conn->Execute("update losSIQuotationHeader set ihCustomerName = '" + std::string(100, 'x') +
                  "' where ihShopId = 1 and ihInvoiceId = 1");
    fill();
    EXPECT_EQ(form.grid.ColWidth(3), (100 + 13) * kTwipsPerCharacter);
    EXPECT_EQ(form.grid.ColWidth(1), 3 * kTwipsPerCharacter);
}

TEST_F(RegisterGridTest, EmptyListKeepsOneEmptyRowAndAFailedFillThrows) {
    conn->Execute("delete from losSIQuotationHeader where ihShopId = 1");
    fill();
    // An empty list still leaves one blank data row below the titles, so row 1 always exists.
    EXPECT_EQ(form.grid.Rows(), 2);
    EXPECT_EQ(form.grid.TextMatrix(1, 0), "");
    // A failed fill throws and resets the grid to two rows and a single column, not to the
    // previous seven.
    EXPECT_THROW(fillRegisterGrid(form.grid, *conn, ""), AutomationError);
    EXPECT_EQ(form.grid.Rows(), 2);
    EXPECT_EQ(form.grid.Cols(), 1);
}

TEST_F(RegisterGridTest, SearchFindsTheFirstMatchInAnyLetterCase) {
    fill();
    auto& g = form.grid;
    // Mixed case: ordered case-sensitively "Zeta" would stand before "abc".
    g.setTextMatrix(2, 3, "abc corner");
    g.setTextMatrix(4, 3, "Zeta Stores");
    EXPECT_EQ(g.TextMatrix(findGridRow(g, 3, "ABC"), 3), "abc corner");
    EXPECT_EQ(g.TextMatrix(findGridRow(g, 3, "zet"), 3), "Zeta Stores");
    const int island = findGridRow(g, 3, "island");
    EXPECT_EQ(g.TextMatrix(island, 1), "SQ1");  // the first of the two Island rows
    EXPECT_EQ(g.TextMatrix(island + 1, 1), "SQ4");
    // findGridRow matches the search text against the start of a cell and returns 0 when no row
    // matches.
    EXPECT_EQ(findGridRow(g, 3, "Nobody"), 0);
    // numbers: "1080.00" sorts before "152.00" as text, and both are still found
    EXPECT_EQ(g.TextMatrix(findGridRow(g, 4, "1080"), 1), "SQ5");
    EXPECT_EQ(g.TextMatrix(findGridRow(g, 4, "152"), 1), "SQ2");
    // Column 0 holds the id, so searching it for "8" finds the row of SQ8.
    EXPECT_EQ(g.TextMatrix(findGridRow(g, 0, "8"), 1), "SQ8");
    // No amount begins with "7", so nothing is found even though some amounts contain that digit.
    EXPECT_EQ(findGridRow(g, 4, "7"), 0);
}

TEST_F(RegisterGridTest, SortChoiceOfNumberOrDateSortsById) {
    // Number and date choices map to column 0, whatever their letter case, so those sorts run on
    // the id; other names keep the column index given.
    EXPECT_EQ(sortColumnFor("Quotation No", 1), 0);
    EXPECT_EQ(sortColumnFor("quotation DATE", 2), 0);
    EXPECT_EQ(sortColumnFor("Customer", 3), 3);
    fill();
    // Descending on the amount puts 1080.00 first and 152.00 last, which shows amounts are
    // compared as numbers and not as text.
    sortGrid(form.grid, 4, false);
    EXPECT_EQ(form.grid.TextMatrix(1, 4), "1080.00");
    EXPECT_EQ(form.grid.TextMatrix(6, 4), "152.00");
    sortGrid(form.grid, 3, true);
    EXPECT_EQ(form.grid.TextMatrix(1, 1), "SQ8");
}

// The register of a large shop is walked in number order, not read by date and sorted (a
// million rows took seconds more): the planner needs the row counts that a bulk load and a
// closing connection leave behind.
TEST_F(RegisterGridTest, TheRegisterIsReadInNumberOrderOnceTheShopsRowsAreCounted) {
    // Translates the list statement into the backend's dialect and asks SQLite for its plan;
    // column 3 of each plan row holds the step text, and a "TEMP B-TREE" step means the rows are
    // sorted after they are read.
    const auto plan = [&] {
        const std::string sql = ado::translateTsql(list(), conn->schema());
        auto st = conn->prepareNative("EXPLAIN QUERY PLAN " + sql, "plan");
        std::string steps;
        while (st->step()) steps += st->value(3, ado::ColumnKind::Plain).toString() + "\n";
        return steps;
    };
    // Closing and reopening the same shop.db is the close after which row counts are expected to
    // be on file.
    const auto reopen = [&] {
        conn->Close();
        conn->Open("sqlite:" + (folder / "shop.db").string());
    };
    demo::generate(*conn, 3000, 1, 0, 1);
    EXPECT_EQ(plan().find("TEMP B-TREE"), std::string::npos) << "after a bulk load:\n" << plan();

    // Dropping SQLite's stored statistics and reopening makes the plan fall back to a sort; the
    // ASSERT proves that state exists, so the final check shows something.
    conn->prepareNative("drop table sqlite_stat1", "drop")->step();
    reopen();
    ASSERT_NE(plan().find("TEMP B-TREE"), std::string::npos) << "the fixture lost its point";
    fill();  // the register is read once without counts
    reopen();
    // The earlier fill and this close must have written the counts again, so the sort step is
    // gone.
    EXPECT_EQ(plan().find("TEMP B-TREE"), std::string::npos) << "after a close:\n" << plan();
}

// Over a generated set: every sort keeps each row whole and in order, and a search finds the
// first row that matches in the order it sorted the rows in.
TEST_F(RegisterGridTest, SortAndSearchOverAGeneratedSetKeepRowsWholeAndFindTheFirstMatch) {
    demo::generate(*conn, 3000, 1, 0, 1);
    fill();
    auto& g = form.grid;
    ASSERT_GT(g.Rows(), 900);  // the generator spreads them over 90 days; the list shows 30
    const auto rowOf = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < g.Cols(); ++c) cells.push_back(g.TextMatrix(r, c));
        return cells;
    };
    std::map<std::string, std::vector<std::string>> byId;
    // Each row's cells are recorded under its id before any sort; the ASSERT checks that ids are
    // unique, so the map holds every row.
    for (int r = 1; r < g.Rows(); ++r) byId[g.TextMatrix(r, 0)] = rowOf(r);
    ASSERT_EQ(byId.size(), static_cast<size_t>(g.Rows() - 1));
    // After a sort or a search, the row now at r must equal the cells recorded for its id, so no
    // row ends up with cells from another row.
    const auto expectWholeRows = [&](const std::string& what) {
        for (int r = 1; r < g.Rows(); ++r)
            ASSERT_EQ(rowOf(r), byId[g.TextMatrix(r, 0)]) << what << ", row " << r;
    };

    struct Sort {
        int column;
        bool ascending;
    };
    // Amount descending, customer ascending, id ascending and number descending cover numeric,
    // text and id orders in both directions.
    for (const Sort& s : {Sort{4, false}, Sort{3, true}, Sort{0, true}, Sort{1, false}}) {
        sortGrid(g, s.column, s.ascending);
        const std::string what = "sort on " + std::to_string(s.column);
        expectWholeRows(what);
        for (int r = 2; r < g.Rows(); ++r) {
            const std::string a = g.TextMatrix(r - 1, s.column), b = g.TextMatrix(r, s.column);
            // Two neighbours that both read as numbers are compared by value; otherwise a plain
            // byte-wise string compare decides, and ascending needs order <= 0.
            const bool numbers = isNumericText(a) && isNumericText(b);
            const int order = numbers ? (val(a) < val(b)   ? -1
                                         : val(a) > val(b) ? 1
                                                           : 0)
                                      : a.compare(b);
            ASSERT_TRUE(s.ascending ? order <= 0 : order >= 0) << what << ": " << a << " / " << b;
        }
    }

    // Search texts are taken from rows that exist after the last sort. Only the first 5 customer
    // characters are used, so the search must match a prefix.
    const std::string customer = g.TextMatrix(600, 3).substr(0, 5);
    const std::string number = g.TextMatrix(850, 1);
    struct Search {
        int column;
        std::string text;
    };
    // The lower-case customer text checks that matching ignores ASCII letter case.
    for (const Search& s : {Search{3, customer}, Search{3, lowerAscii(customer)}, Search{1, number},
                            Search{4, g.TextMatrix(700, 4)}}) {
        const int found = findGridRow(g, s.column, s.text);
        expectWholeRows("search for " + s.text);
        int firstMatch = 0;
        // The expected match comes from a linear scan comparing each cell's leading characters in
        // lower case; the ASSERT_NE makes sure the scan found a row at all.
        for (int r = 1; r < g.Rows() && firstMatch == 0; ++r) {
            const std::string cell = g.TextMatrix(r, s.column).substr(0, s.text.size());
            if (lowerAscii(cell) == lowerAscii(s.text)) firstMatch = r;
        }
        ASSERT_NE(firstMatch, 0) << s.text;
        EXPECT_EQ(found, firstMatch) << "search for " << s.text;
    }
}

TEST_F(RegisterGridTest, UpdatedRowFillsTheEmptyRowOrIsAdded) {
    // Moving invoice 2 to shop 9 leaves shop 1 empty, so the fill gives only the blank row; moving
    // it back lets the update find it.
    conn->Execute("delete from losSIQuotationHeader where ihShopId = 1 and ihInvoiceId <> 2");
    conn->Execute(
        "update losSIQuotationHeader set ihShopId = 9 where ihShopId = 1 and ihInvoiceId = 2");
    fill();
    ASSERT_EQ(form.grid.Rows(), 2);
    conn->Execute(
        "update losSIQuotationHeader set ihShopId = 1 where ihShopId = 9 and ihInvoiceId = 2");
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=2", "N");
    ASSERT_EQ(form.grid.Rows(), 2);  // the empty row was filled, not a second one added
    EXPECT_EQ(form.grid.TextMatrix(1, 1), "SQ2");
    EXPECT_EQ(form.grid.Row(), 1);

    conn->Execute(
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, "
        "ihInvoiceDate, ihCustomerId, ihInvoiceAmount, ihCancelled, ihTransFinished, "
        "ihCustomerName) values (1, 20, 'SQ20', getdate(), 4, 12.5, 0, 0, 'Coral Cafe')");
    // A new row is appended as row 2 and selected across to the last column, and TopRow scrolls it
    // into view.
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=20", "N");
    ASSERT_EQ(form.grid.Rows(), 3);
    EXPECT_EQ(form.grid.TextMatrix(2, 1), "SQ20");
    EXPECT_EQ(form.grid.Row(), 2);
    EXPECT_EQ(form.grid.ColSel(), 6);
    EXPECT_EQ(form.grid.TopRow(), 2);

    // an edit rewrites the selected row
    conn->Execute(
        "update losSIQuotationHeader set ihCancelled = 1 where ihShopId = 1 and ihInvoiceId = 20");
    form.grid.setRow(2);
    // "E" rewrites the selected row, which is why row 2 is selected just before; the cancelled
    // column then reads "Yes".
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=20", "E");
    EXPECT_EQ(form.grid.Rows(), 3);
    EXPECT_EQ(form.grid.TextMatrix(2, 5), "Yes");
    // no row back: nothing changes
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=999", "N");
    EXPECT_EQ(form.grid.Rows(), 3);
}

TEST_F(RegisterGridTest, MarkedRowIsCancelledSelectedAndRed) {
    fill();
    // Marking id 4 sets its cancelled column to "Yes", selects the row through column 6 and
    // colours every cell 255, while other rows keep -1. An id not in the grid returns false.
    EXPECT_TRUE(markRegisterRow(form.grid, "4"));
    EXPECT_EQ(form.grid.TextMatrix(4, 5), "Yes");
    EXPECT_EQ(form.grid.Row(), 4);
    EXPECT_EQ(form.grid.ColSel(), 6);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(form.grid.cellBackColorAt(4, c), 255);
    EXPECT_EQ(form.grid.cellBackColorAt(3, 0), -1);
    EXPECT_FALSE(markRegisterRow(form.grid, "77"));
}

TEST_F(RegisterGridTest, RefreshRewritesUnchangedAndRollsBackOnFailure) {
    conn->Execute("create table refreshLog (what text)");
    conn->Execute(
        "create trigger logHeader after update on losSIQuotationHeader begin "
        "insert into refreshLog values ('header'); end");
    // The trigger fires once, so the header row is rewritten even though nothing in it changed.
    refreshRegisterDocument(*conn, "2", 1);
    EXPECT_EQ(first("select count(*) from refreshLog"), "1");
    EXPECT_EQ(first("select ihExchangeRate from losSIQuotationHeader where ihShopId = 1 and "
                    "ihInvoiceId = 2"),
              "15.4320987654321");

    conn->Execute(
        "create trigger failDetail before update on losSIQuotationDetail begin "
        "select raise(abort, 'detail locked'); end");
    // A detail update that aborts makes the refresh throw. The transaction is closed and the
    // header rewrite is undone, so the log still holds one row.
    EXPECT_THROW(refreshRegisterDocument(*conn, "2", 1), std::exception);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(first("select count(*) from refreshLog"), "1");  // the header rewrite rolled back
}

}  // namespace
}  // namespace siq::testing
