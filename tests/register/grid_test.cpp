// The grid fill, its column layout, searching and the rows the editor updates.
#include <gtest/gtest.h>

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

struct Forms : forms::Form {
    Forms() : Form("Lists") {}
    forms::ComboBox sort{*this, "cboColNames"};
    forms::ComboBox search{*this, "cboSearch"};
};

class RegisterGridTest : public RegisterTest {
  protected:
    std::string list() { return registerListStatement("Q", Date{today().days - 30}, 1); }
    void fill() {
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
    EXPECT_EQ(g.ColWidth(3) - g.ColWidth(1), (33 - 3) * kTwipsPerCharacter);
}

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
    EXPECT_EQ(form.grid.Rows(), 2);
    EXPECT_EQ(form.grid.TextMatrix(1, 0), "");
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
    EXPECT_EQ(g.TextMatrix(findRegisterRow(g, 3, "ABC"), 3), "abc corner");
    EXPECT_EQ(g.TextMatrix(findRegisterRow(g, 3, "zet"), 3), "Zeta Stores");
    const int island = findRegisterRow(g, 3, "island");
    EXPECT_EQ(g.TextMatrix(island, 1), "SQ1");  // the first of the two Island rows
    EXPECT_EQ(g.TextMatrix(island + 1, 1), "SQ4");
    EXPECT_EQ(findRegisterRow(g, 3, "Nobody"), 0);
    // numbers: "1080.00" sorts before "152.00" as text, and both are still found
    EXPECT_EQ(g.TextMatrix(findRegisterRow(g, 4, "1080"), 1), "SQ5");
    EXPECT_EQ(g.TextMatrix(findRegisterRow(g, 4, "152"), 1), "SQ2");
    EXPECT_EQ(g.TextMatrix(findRegisterRow(g, 0, "8"), 1), "SQ8");
    EXPECT_EQ(findRegisterRow(g, 4, "7"), 0);
}

TEST_F(RegisterGridTest, SortChoiceOfNumberOrDateSortsById) {
    EXPECT_EQ(sortColumnFor("Quotation No", 1), 0);
    EXPECT_EQ(sortColumnFor("quotation DATE", 2), 0);
    EXPECT_EQ(sortColumnFor("Customer", 3), 3);
    fill();
    sortRegisterGrid(form.grid, 4, false);
    EXPECT_EQ(form.grid.TextMatrix(1, 4), "1080.00");
    EXPECT_EQ(form.grid.TextMatrix(6, 4), "152.00");
    sortRegisterGrid(form.grid, 3, true);
    EXPECT_EQ(form.grid.TextMatrix(1, 1), "SQ8");
}

TEST_F(RegisterGridTest, UpdatedRowFillsTheEmptyRowOrIsAdded) {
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
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=20", "E");
    EXPECT_EQ(form.grid.Rows(), 3);
    EXPECT_EQ(form.grid.TextMatrix(2, 5), "Yes");
    // no row back: nothing changes
    updateRegisterRow(form.grid, *conn, list(), "ihInvoiceId=999", "N");
    EXPECT_EQ(form.grid.Rows(), 3);
}

TEST_F(RegisterGridTest, MarkedRowIsCancelledSelectedAndRed) {
    fill();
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
    refreshRegisterDocument(*conn, "2", 1);
    EXPECT_EQ(first("select count(*) from refreshLog"), "1");
    EXPECT_EQ(first("select ihExchangeRate from losSIQuotationHeader where ihShopId = 1 and "
                    "ihInvoiceId = 2"),
              "15.4320987654321");

    conn->Execute(
        "create trigger failDetail before update on losSIQuotationDetail begin "
        "select raise(abort, 'detail locked'); end");
    EXPECT_THROW(refreshRegisterDocument(*conn, "2", 1), std::exception);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(first("select count(*) from refreshLog"), "1");  // the header rewrite rolled back
}

}  // namespace
}  // namespace siq::testing
