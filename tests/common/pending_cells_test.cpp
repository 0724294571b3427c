// A number written into a list cell is laid out when something first reads the cell: every
// reader sees the text the formatter gives for it at once, and a text written over it wins.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/rows/cell_pattern.h"
#include "platform/automation/error.h"
#include "platform/forms/forms.h"

namespace siq {
namespace {

class ListForm : public forms::Form {
  public:
    ListForm() : Form("frmPendingCells") {}
    forms::ListView lvw{*this, "lvw"};
};

const double kAwkward[] = {0,          -0.0,          0.5,
                           -0.5,       2.675,         1.0005,
                           -1.0005,    0.00049999,    -0.0000001,
                           1.15 * 3,   123456789.125, -9876543210.98765,
                           1e15 + 0.5, 9.87654321e20, -1.7976931348623157e308,
                           1e-300};
static_assert(std::size(kAwkward) == 16);  // read in steps of 7, which visit them all

using Reader = std::function<std::string(forms::ListView&, int column)>;

// Each way a cell is read: typed, through the grid, and late-bound as a script reads it.
const std::vector<std::pair<const char*, Reader>>& readers() {
    static const std::vector<std::pair<const char*, Reader>> all = {
        {"SubItems", [](forms::ListView& l, int c) { return l.ListItems.Item(1).SubItems(c); }},
        {"column", [](forms::ListView& l, int c) { return l.ListItems.Item(1).column(c); }},
        {"cell", [](forms::ListView& l, int c) { return l.cell(1, c).toString(); }},
        {"late-bound SubItems",
         [](forms::ListView& l, int c) {
             auto item = l.get("SelectedItem").toObject();  // the first item added
             return item->get("SubItems", {Variant(c)}).toString();
         }},
        {"late-bound ListSubItems.Text",
         [](forms::ListView& l, int c) {
             auto item = l.get("SelectedItem").toObject();  // the first item added
             return item->get("ListSubItems", {Variant(c)}).toObject()->get("Text").toString();
         }},
    };
    return all;
}

// The patterns the row classes write with; "" and the plain cell lay out as numberToText.
const char* const kPatterns[] = {"##0.000", "#0.00##", "(#0.00##)", "###,###,##0.00######", ""};

TEST(PendingCells, EveryReaderSeesTheFormattersText) {
    const PlainNumberCell plain;
    const int count = static_cast<int>(std::size(kAwkward));
    for (const auto& [name, read] : readers()) {
        for (size_t p = 0; p <= std::size(kPatterns); ++p) {
            const bool isPlain = p == std::size(kPatterns);
            const CellPattern pattern(isPlain ? "" : kPatterns[p]);
            const forms::NumberLayout& layout =
                isPlain ? static_cast<const forms::NumberLayout&>(plain) : pattern;
            ListForm f;
            forms::ListItem& item = f.lvw.ListItems.Add(-1, "", "x");
            // written last column first and read out of order, so each read finds its own
            for (int c = count; c >= 1; --c) item.setSubItemNumber(c, kAwkward[c - 1], layout);
            for (int k = 0; k < count; ++k) {
                const int c = k * 7 % count + 1;
                const double value = kAwkward[c - 1];
                SCOPED_TRACE(std::string(name) + ", pattern \"" +
                             (isPlain ? "plain" : kPatterns[p]) + "\", " + numberToText(value));
                const std::string direct =
                    isPlain ? numberToText(value) : formatNumber(value, kPatterns[p]);
                EXPECT_EQ(read(f.lvw, c), direct);
                EXPECT_EQ(read(f.lvw, c), direct);  // kept once laid out
            }
        }
    }
}

TEST(PendingCells, SortingReadsTheTextsTheNumbersShow) {
    const CellPattern amount("#0.00##");
    ListForm pending, typed;
    for (const double v : kAwkward) {
        pending.lvw.ListItems.Add(-1, "", numberToText(v)).setSubItemNumber(2, v, amount);
        typed.lvw.ListItems.Add(-1, "", numberToText(v)).setSubItems(2, formatNumber(v, "#0.00##"));
    }
    for (ListForm* f : {&pending, &typed}) {
        f->lvw.setSortKey(2);
        f->lvw.setSorted(true);
    }
    for (int i = 1; i <= typed.lvw.ListItems.Count(); ++i)
        EXPECT_EQ(pending.lvw.ListItems.Item(i).Text(), typed.lvw.ListItems.Item(i).Text()) << i;
}

TEST(PendingCells, TheLastWriteOfACellWins) {
    const CellPattern qty("##0.000");
    ListForm f;
    forms::ListItem& item = f.lvw.ListItems.Add(-1, "", "x");
    item.setSubItemNumber(3, 1.5, qty);
    item.setSubItemNumber(5, 2.5, qty);
    EXPECT_EQ(item.subItemCount(), 5);
    item.setSubItems(3, "typed");      // text over a pending number
    item.setSubItemNumber(5, 7, qty);  // a number over a pending number
    item.setColumn(4, "4");
    EXPECT_EQ(item.SubItems(3), "typed");
    EXPECT_EQ(item.SubItems(5), "7.000");
    EXPECT_EQ(item.SubItems(4), "4");
    item.setSubItemNumber(3, 0.25, qty);  // a number over a text
    EXPECT_EQ(item.column(3), "0.250");
    item.setColumnNumber(0, 9, qty);
    EXPECT_EQ(item.Text(), "9.000");
}

TEST(PendingCells, ANumberThatCannotBeShownRaisesWhenWritten) {
    ListForm f;
    forms::ListItem& item = f.lvw.ListItems.Add(-1, "", "x");
    item.setSubItems(1, "kept");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(item.setSubItemNumber(1, nan, CellPattern("#0.00##")), AutomationError);
    EXPECT_EQ(item.SubItems(1), "kept");
    // numberToText shows what the formatter refuses, as a plain cell did before
    const PlainNumberCell plain;
    item.setSubItemNumber(2, std::numeric_limits<double>::infinity(), plain);
    EXPECT_EQ(item.SubItems(2), numberToText(std::numeric_limits<double>::infinity()));
}

}  // namespace
}  // namespace siq
