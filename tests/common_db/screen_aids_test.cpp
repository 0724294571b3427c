// The aids the screens share: Enter as Tab, the blank check, list-view layouts from the
// screen tables, and removing a line's grid rows.
#include <gtest/gtest.h>

#include "common/entry_aids.h"
#include "common/grid_rows.h"
#include "common/listview_layout.h"
#include "common_db_fixture.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/input.h"
#include "platform/forms/list_view.h"
#include "platform/forms/text_box.h"

namespace siq {
namespace {

using namespace forms;

// The form name frmINV is what the layout lookup matches against the screen tables; txtFirst's
// KeyPress runs EnterToTab, which the Enter test relies on.
class EditorLike : public Form {
  public:
    EditorLike() : Form("frmINV") {
        // Thirty-two headers, one for each row of the editor's layout; a list with fewer columns
        // makes SetListviewLayout raise.
        for (int i = 1; i <= 32; ++i)
            lvwBillItems.ColumnHeaders.Add(-1, "", "c" + std::to_string(i));
        txtFirst.KeyPress = [](int& keyAscii) { EnterToTab(keyAscii); };
    }
    TextBox txtFirst{*this, "txtFirst"};
    TextBox txtSecond{*this, "txtSecond"};
    ListView lvwBillItems{*this, "lvwBillItems"};
    FlexGrid flxLocations{*this, "flxLocations"};
};

using ScreenAidsTest = testing::CommonDbTest;

// An ordinary key leaves the focus where it is; Return moves it to txtSecond, the next field in
// the tab order.
TEST_F(ScreenAidsTest, EnterMovesToTheNextFieldOtherKeysDoNot) {
    EditorLike f;
    f.Show();
    f.txtFirst.SetFocus();
    input::key(f.txtFirst, 'a');
    EXPECT_EQ(f.ActiveControl(), &f.txtFirst);
    input::key(f.txtFirst, vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);
}

// Empty text and text made only of spaces both count as blank: the box comes up with the given
// text, title and vbInformation, and the focus moves to the blank field.
TEST_F(ScreenAidsTest, CheckBlank) {
    EditorLike f;
    f.Show();
    f.txtSecond.SetFocus();
    for (const char* text : {"", "   "}) {
        host.clearBoxes();
        f.txtFirst.setText(text);
        EXPECT_FALSE(fnCheckBlank(f.txtFirst, "Enter Barcode", "Title"));
        ASSERT_EQ(host.boxes().size(), 1u);
        EXPECT_EQ(host.boxes()[0].text, "Enter Barcode");
        EXPECT_EQ(host.boxes()[0].title, "Title");
        EXPECT_EQ(host.boxes()[0].icon, vbInformation);
        EXPECT_EQ(f.ActiveControl(), &f.txtFirst);
    }
    // A control that cannot take the focus only gets the message.
    f.txtSecond.SetFocus();
    // A disabled field cannot take the focus, so the box is shown but the focus stays on
    // txtSecond.
    f.txtFirst.setEnabled(false);
    EXPECT_FALSE(fnCheckBlank(f.txtFirst, "Enter Barcode", "Title"));
    EXPECT_EQ(f.ActiveControl(), &f.txtSecond);

    host.clearBoxes();
    f.txtFirst.setText(" 8901 ");
    // Surrounding spaces do not make text blank; no box is shown.
    EXPECT_TRUE(fnCheckBlank(f.txtFirst, "Enter Barcode", "Title"));
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(ScreenAidsTest, ListViewLayoutFromTheScreenTables) {
    EditorLike f;
    auto& columns = f.lvwBillItems.ColumnHeaders;
    // Preset to 77 so the check below proves the layout overwrote it.
    columns.Item(2).setWidth(77);
    SetListviewLayout("frmINV", f.lvwBillItems, "specialinvoice");
    EXPECT_EQ(columns.Item(2).Width(), 1300);
    EXPECT_EQ(columns.Item(3).Width(), 2800);
    EXPECT_EQ(columns.Item(6).Alignment(), lvwColumnRight);
    // A width of 0 hides column 11.
    EXPECT_EQ(columns.Item(11).Width(), 0);
    EXPECT_EQ(columns.Item(20).Width(), 1000);

    // Names match upper-cased and trimmed; another module's layout is not this one.
    columns.Item(2).setWidth(77);
    // The form and module names are trimmed and upper-cased before matching, so " FrmInv " and
    // "SpecialInvoice " find the same layout.
    SetListviewLayout(" FrmInv ", f.lvwBillItems, "SpecialInvoice ");
    EXPECT_EQ(columns.Item(2).Width(), 1300);
    columns.Item(2).setWidth(77);
    // No layout exists for this module; nothing is raised and the width stays at 77.
    SetListviewLayout("frmINV", f.lvwBillItems, "quotation");
    EXPECT_EQ(columns.Item(2).Width(), 77);
}

// The layout names columns beyond the single one left, so SetListviewLayout raises
// AutomationError.
TEST_F(ScreenAidsTest, ListViewLayoutRaisesForAColumnTheListLacks) {
    EditorLike f;
    f.lvwBillItems.ColumnHeaders.Clear();
    f.lvwBillItems.ColumnHeaders.Add(-1, "", "only");
    EXPECT_THROW(SetListviewLayout("frmINV", f.lvwBillItems, "specialinvoice"), AutomationError);
}

// Rows: item id in column 1, location in column 2, quantities in columns 3 and 4.
void fill(FlexGrid& grid, const std::vector<std::vector<std::string>>& rows) {
    // Five columns: column 0 stays empty (each row starts with a tab) and columns 1 to 4 hold the
    // data; setRows(1) keeps only the header, so each refill starts fresh.
    grid.setCols(5);
    grid.setRows(1);
    for (const auto& r : rows) grid.AddItem("\t" + r[0] + "\t" + r[1] + "\t" + r[2] + "\t" + r[3]);
}

// Skips header row 0 and reports each row as "item@location".
std::vector<std::string> locations(const FlexGrid& grid) {
    std::vector<std::string> out;
    for (int row = 1; row < grid.Rows(); ++row)
        out.push_back(grid.TextMatrix(row, 1) + "@" + grid.TextMatrix(row, 2));
    return out;
}

// Every row whose key and quantity both match is removed. Mode "E" compares column 3, any other
// mode column 4, and the comparison is numeric. Key 5, quantity 3, "E": A (3), B ("3.000") and D
// (3) go, leaving 7@A and 7@C. Lowercase "e" counts as another mode: key 5, quantity 2 reads
// column 4 and removes B and D.
TEST_F(ScreenAidsTest, DeleteGridRowsMatchesKeyAndQuantityColumnByMode) {
    using Rows = std::vector<std::string>;
    EditorLike f;
    const std::vector<std::vector<std::string>> rows = {
        {"5", "A", "3", "1"},  {"7", "A", "4", "10"}, {"5", "B", "3.000", "2"},
        {"7", "C", "1", "10"}, {"5", "D", "3", "2"},
    };
    struct Expect {
        const char* key;
        double quantity;
        const char* mode;
        Rows left;
    } expects[] = {
        {"5", 3, "E", {"7@A", "7@C"}},                        // column 3, "3.000" reads as 3
        {"5", 2, "N", {"5@A", "7@A", "7@C"}},                 // column 4
        {"7", 10, "N", {"5@A", "5@B", "5@D"}},                //
        {"7", 10, "E", {"5@A", "7@A", "5@B", "7@C", "5@D"}},  // column 3 holds 4 and 1
        {"9", 3, "E", {"5@A", "7@A", "5@B", "7@C", "5@D"}},   // no such key
        {"5", 2, "e", {"5@A", "7@A", "7@C"}},                 // only "E" reads column 3
    };
    for (const Expect& e : expects) {
        fill(f.flxLocations, rows);
        DeleteGridRows(f.flxLocations, 1, e.key, e.quantity, e.mode);
        EXPECT_EQ(locations(f.flxLocations), e.left) << e.key << " " << e.quantity << " " << e.mode;
    }
}

// Removing every data row leaves only the header, and calling again on a header-only grid changes
// nothing and does not throw.
TEST_F(ScreenAidsTest, DeleteGridRowsCanEmptyTheGridDownToItsHeader) {
    EditorLike f;
    fill(f.flxLocations, {{"5", "A", "3", "1"}, {"5", "B", "3", "1"}});
    DeleteGridRows(f.flxLocations, 1, "5", 3, "E");
    EXPECT_EQ(f.flxLocations.Rows(), 1);
    fill(f.flxLocations, {{"5", "A", "3", "1"}});
    DeleteGridRows(f.flxLocations, 1, "5", 1, "N");
    EXPECT_EQ(f.flxLocations.Rows(), 1);
    DeleteGridRows(f.flxLocations, 1, "5", 1, "N");  // nothing left to look at
    EXPECT_EQ(f.flxLocations.Rows(), 1);
}

}  // namespace
}  // namespace siq
