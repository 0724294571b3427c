// The grid: filling, sorting with coloured rows, adding and removing rows.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace siq::forms {
namespace {

// A grid is constructed with its owning form, so each test makes this one-control form.
class GridForm : public Form {
  public:
    GridForm() : Form("frmGrid") {}
    FlexGrid flex{*this, "flex"};
};

// Collects one column from the first row below the fixed rows, so the header never enters a
// comparison.
std::vector<std::string> column(const FlexGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, col));
    return out;
}

// Rows below the header: key column 0, a tag in column 1 naming the row.
void fill(FlexGrid& g, const std::vector<std::string>& keys) {
    // Two columns, none fixed, and one row left for the header; each AddItem then appends a row
    // split at the tab, so tags r0, r1 and so on record the order of filling.
    g.setCols(2);
    g.setFixedCols(0);
    g.setRows(1);
    g.setTextMatrix(0, 0, "Key");
    for (size_t i = 0; i < keys.size(); ++i) g.AddItem(keys[i] + "\tr" + std::to_string(i));
}

// The cells share one buffer: texts rewritten longer, shorter, from another cell or from
// themselves, and the buffer packed along the way, each keep exactly their own text.
TEST(FlexGrid, RewrittenCellsKeepTheirOwnTexts) {
    GridForm f;
    FlexGrid& g = f.flex;
    g.setCols(3);
    g.setRows(200);
    std::vector<std::string> expected(200 * 3);
    // Forty rounds over 600 cells make every cell change length many times: the run of a
    // characters is 0 to 36 long, for example r 1, c 2, round 3 gives 7 + 6 + 15 = 28, followed by
    // 3/1.
    for (int round = 0; round < 40; ++round)
        for (int r = 0; r < 200; ++r)
            for (int c = 0; c < 3; ++c) {
                std::string text(static_cast<size_t>((r * 7 + c * 3 + round * 5) % 37), 'a');
                text += std::to_string(round) + "/" + std::to_string(r);
                g.setTextMatrix(r, c, text);
                expected[static_cast<size_t>(r) * 3 + c] = text;
            }
    g.setTextMatrix(5, 1, g.cellText(9, 2));  // another cell's text, longer or not
    expected[5 * 3 + 1] = expected[9 * 3 + 2];
    g.setTextMatrix(6, 0, g.cellText(6, 0).substr(2));  // its own, shorter
    expected[6 * 3 + 0] = expected[6 * 3 + 0].substr(2);
    // setText writes the current cell chosen by Row and Col, and its new value is built from that
    // cell's old text.
    g.setRow(7);
    g.setCol(2);
    g.setText(std::string(g.cellText(7, 2).substr(1)) + g.TextMatrix(7, 2));  // longer
    expected[7 * 3 + 2] = expected[7 * 3 + 2].substr(1) + expected[7 * 3 + 2];
    g.setCols(4);  // another shape keeps the texts
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(g.TextMatrix(r, c), expected[static_cast<size_t>(r) * 3 + c])
                << r << "," << c;
    // The fourth column added by setCols(4) starts empty.
    EXPECT_EQ(g.TextMatrix(199, 3), "");
    // 600 cells of at most 50 characters: what was left behind was packed away.
    EXPECT_LT(g.cellBytes(), 600 * 8 * 2 + 600 * 50 * 3);
}

TEST(FlexGrid, FillsAndReadsCells) {
    GridForm f;
    FlexGrid& g = f.flex;
    g.setCols(7);
    g.setRows(3);
    g.setTextMatrix(2, 6, "x");
    EXPECT_EQ(g.TextMatrix(2, 6), "x");
    g.setCols(3);  // shrinking keeps the cells that remain
    g.setTextMatrix(2, 2, "y");
    g.setCols(7);
    EXPECT_EQ(g.TextMatrix(2, 2), "y");
    // Column 6 was cut off by the shrink, so it comes back empty rather than holding x.
    EXPECT_EQ(g.TextMatrix(2, 6), "");
    try {
        // Row 3 is one past the last of three rows, so reading it throws error 381.
        g.TextMatrix(3, 0);
        ADD_FAILURE() << "no error out of range";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 381);
    }
    g.setRow(1);
    g.setCol(1);
    g.setText("current");
    EXPECT_EQ(g.TextMatrix(1, 1), "current");
    // With three rows set, itemCount gives 2, one fewer than Rows.
    EXPECT_EQ(g.itemCount(), 2);
}

TEST(FlexGrid, SortsInEveryMode) {
    struct Case {
        int mode;
        std::vector<std::string> expected;
    };
    // Two integers, a decimal, one letter in both cases, another letter and an empty string, so
    // each mode shows how it treats numbers, case and blanks.
    const std::vector<std::string> keys = {"10", "9", "b", "A", "a", "2.5", ""};
    // Numeric modes treat every non-number as equal and below all numbers, keeping their fill
    // order; generic modes put numbers before text ascending; string modes compare characters, so
    // 10 sorts before 9; A and a keep their fill order in both directions except in the
    // case-sensitive modes.
    const Case cases[] = {
        {flexSortGenericAscending, {"2.5", "9", "10", "", "A", "a", "b"}},
        {flexSortGenericDescending, {"b", "A", "a", "", "10", "9", "2.5"}},
        {flexSortNumericAscending, {"b", "A", "a", "", "2.5", "9", "10"}},
        {flexSortNumericDescending, {"10", "9", "2.5", "b", "A", "a", ""}},
        {flexSortStringNoCaseAscending, {"", "10", "2.5", "9", "A", "a", "b"}},
        {flexSortStringNoCaseDescending, {"b", "A", "a", "9", "2.5", "10", ""}},
        {flexSortStringAscending, {"", "10", "2.5", "9", "A", "a", "b"}},
        {flexSortStringDescending, {"b", "a", "A", "9", "2.5", "10", ""}},
    };
    for (const Case& c : cases) {
        GridForm f;
        fill(f.flex, keys);
        f.flex.setCol(0);
        // Setting Sort sorts at once, keyed on the column chosen by Col just before.
        f.flex.setSort(c.mode);
        EXPECT_EQ(column(f.flex, 0), c.expected) << "mode " << c.mode;
        EXPECT_EQ(f.flex.TextMatrix(0, 0), "Key") << "the header stays";
    }
}

TEST(FlexGrid, ColouredCellsFollowTheirRowsThroughSortAndRemove) {
    GridForm f;
    FlexGrid& g = f.flex;
    fill(g, {"c", "a", "b"});
    // Colour row "a" (row 2) across both columns, as a screen marks a row.
    g.setFillStyle(flexFillRepeat);
    g.setRow(2);
    g.setCol(0);
    g.setColSel(1);
    g.setCellBackColor(255);
    g.setFillStyle(flexFillSingle);
    g.setRow(1);
    g.setCellBackColor(65280);  // row "c", column 0 only
    g.setCol(0);
    // Sorting puts a in row 1, b in row 2 and c in row 3, and the colours travel with their rows;
    // cellBackColorAt gives -1 for a cell with no colour of its own.
    g.setSort(flexSortStringAscending);
    EXPECT_EQ(column(g, 1), (std::vector<std::string>{"r1", "r2", "r0"}));
    EXPECT_EQ(g.cellBackColorAt(1, 0), 255);
    EXPECT_EQ(g.cellBackColorAt(1, 1), 255);
    EXPECT_EQ(g.cellBackColorAt(3, 0), 65280);
    EXPECT_EQ(g.cellBackColorAt(3, 1), -1);
    EXPECT_EQ(g.cellBackColorAt(2, 0), -1);
    // Removing row 1 moves c up to row 2, colour and all.
    g.RemoveItem(1);
    EXPECT_EQ(g.cellBackColorAt(2, 0), 65280);
    g.setRow(2);
    EXPECT_EQ(g.CellBackColor(), 65280);
    // Read through CellBackColor an uncoloured cell gives 0, while cellBackColorAt reports -1 for
    // it.
    g.setRow(1);
    EXPECT_EQ(g.CellBackColor(), 0);  // no colour of its own
    // A row added keeps every colour on its row; a row cut off takes its colour with it.
    g.AddItem("d\tr3", 1);
    // Inserting d at row 1 pushes c down to row 3 with its colour; the new row has none.
    EXPECT_EQ(g.cellBackColorAt(3, 0), 65280);
    EXPECT_EQ(g.cellBackColorAt(1, 0), -1);
    // Shrinking to three rows drops row 3, and growing back gives fresh rows without its colour.
    g.setRows(3);
    g.setRows(5);
    EXPECT_EQ(g.cellBackColorAt(3, 0), -1);
    EXPECT_EQ(g.cellBackColorAt(4, 0), -1);
}

TEST(FlexGrid, SortsOnlyTheSelectedRowsWhenSeveralAreSelected) {
    GridForm f;
    FlexGrid& g = f.flex;
    fill(g, {"d", "c", "b", "a"});
    g.setCol(0);
    g.setRow(2);
    g.setRowSel(3);
    g.setSort(flexSortStringAscending);
    // Only rows 2 to 3, c and b, are sorted; d and a keep their places.
    EXPECT_EQ(column(g, 0), (std::vector<std::string>{"d", "b", "c", "a"}));
}

TEST(FlexGrid, AddItemSplitsTabsAndRemoveItemKeepsOneRow) {
    GridForm f;
    FlexGrid& g = f.flex;
    g.setCols(3);
    g.setRows(2);  // one header, one empty row
    // A line with more fields than columns still adds one row, filling the first three cells.
    g.AddItem("a\tb\tc\textra");
    // The second argument inserts at that index, pushing the empty row to 2 and the a row to 3.
    g.AddItem("x", 1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), "x");
    EXPECT_EQ(g.TextMatrix(3, 0), "a");
    EXPECT_EQ(g.TextMatrix(3, 2), "c");
    // Two removals at row 1 take out x and then the empty row, leaving the a row at 1.
    g.RemoveItem(1);
    g.RemoveItem(1);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 1), "b");
    try {
        // Removing the only row below the header throws error 30015.
        g.RemoveItem(1);
        ADD_FAILURE() << "removed the last row";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), 30015);
    }
    // Clear empties every cell but keeps the row count.
    g.Clear();
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.Rows(), 2);
}

TEST(FlexGrid, SettingRowCollapsesTheSelectionAndTopRowIsClamped) {
    GridForm f;
    FlexGrid& g = f.flex;
    g.setRows(10);
    g.setRow(2);
    g.setRowSel(5);
    g.setColSel(0);
    // Setting Row collapses RowSel to the new row and ColSel to Col, dropping the earlier
    // selection.
    g.setRow(4);
    EXPECT_EQ(g.RowSel(), 4);
    EXPECT_EQ(g.ColSel(), g.Col());
    // TopRow is clamped: 100 gives 9, the last of ten rows, and 0 gives 1.
    g.setTopRow(100);
    EXPECT_EQ(g.TopRow(), 9);
    g.setTopRow(0);
    EXPECT_EQ(g.TopRow(), 1);
}

TEST(FlexGrid, LateBoundCellsAndProperties) {
    GridForm f;
    FlexGrid& g = f.flex;
    // Lowercase names reach the same properties through late binding.
    g.put("rows", 3);
    std::vector<Variant> args{Variant(2), Variant(1), Variant("v")};
    // A property put with arguments takes row and column first and the new value last.
    g.invoke(g.idOfName("TextMatrix"), InvokeKind::PropertyPut, args);
    EXPECT_EQ(g.TextMatrix(2, 1), "v");
    EXPECT_EQ(g.get("textmatrix", {Variant(2), Variant(1)}).toString(), "v");
    EXPECT_EQ(g.cell(2, 1).toString(), "v");
    // Sort can also be set late bound; the test requires only that this does not throw.
    g.put("Sort", flexSortStringAscending);
}

TEST(FlexGrid, FillsALargeGrid) {
    GridForm f;
    FlexGrid& g = f.flex;
    g.setCols(7);
    g.setRows(1);
    // A hundred thousand rows check that filling and a generic sort finish at this size; every row
    // is alike, so the last cell reads 7 whatever order results.
    for (int r = 0; r < 100000; ++r) g.AddItem("1\t2\t3\t4\t5\t6\t7");
    g.setCol(3);
    g.setSort(flexSortGenericDescending);
    EXPECT_EQ(g.Rows(), 100001);
    EXPECT_EQ(g.TextMatrix(100000, 6), "7");
}

}  // namespace
}  // namespace siq::forms
