// Formcolor.clsFormcolor and MasterGridSetting.clsMasterGridSetting.
#include <gtest/gtest.h>

#include "suite/form_colors.h"
#include "suite/grid_settings.h"
#include "suite_fixture.h"

namespace siq::suite::testing {
namespace {

class ColourGridTest : public SuiteTest {
  protected:
    EntryForm form;
};

TEST_F(ColourGridTest, FormColourComesFromTheFormsRowOrTheDefaultAndIsReadOnce) {
    // The '*' row is the fallback for forms without a row of their own. The second value is the
    // back colour and the third the fore colour, as the checks below show.
    exec("insert into sysFormColor values ('*', 111, null), ('frmEntry', 222, 333)");
    setSharedConnection(conn);
    auto colour = CreateObject("Formcolor.clsFormcolor");
    colour->callv("Applyformcolor", form.object());
    EXPECT_EQ(form.BackColor(), 222);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&form.fraFree, &form.lblTitle,
                                                                    &form.optCash, &form.chkCash}) {
        EXPECT_EQ(c->BackColor(), 222) << c->Name();
        EXPECT_EQ(c->ForeColor(), 333) << c->Name();
    }
    // The text box and the combo stay white, so entry controls are left out of the form colour.
    EXPECT_EQ(form.txtQty.BackColor(), 0xFFFFFF);
    EXPECT_EQ(form.cboAccount.BackColor(), 0xFFFFFF);

    colour->callv("Applytabcolor", form.SSTab.object());
    EXPECT_EQ(form.SSTab.BackColor(), 222);

    // read once per instance: a later change shows in a new instance only
    exec("update sysFormColor set fcBackColor = 999");
    forms::Form other("frmOther");
    forms::Label lbl(other, "lblName");
    // This wraps the instance created above, which read its colours before the update, so it still
    // gives the '*' row's 111. Only the new instance sees 999.
    FormColors typed(colour);
    typed.applyFormColor(other);
    EXPECT_EQ(other.BackColor(), 111);
    EXPECT_EQ(lbl.ForeColor(), 0);  // the default row sets no fore colour
    FormColors fresh;
    fresh.applyFormColor(other);
    EXPECT_EQ(other.BackColor(), 999);
}

TEST_F(ColourGridTest, NoRowOrNoConnectionLeavesTheColours) {
    forms::Form plain("frmPlain");
    const int before = plain.BackColor();
    FormColors colours;
    // With no connection, and then with an empty sysGridColor table that has no '*' row either,
    // the form keeps the colour it had.
    colours.applyFormColor(plain);  // no connection yet
    EXPECT_EQ(plain.BackColor(), before);
    setSharedConnection(conn);
    colours.applyFormColor(plain);  // no row
    EXPECT_EQ(plain.BackColor(), before);
}

TEST_F(ColourGridTest, GridWidthsAreSavedAndAppliedPerUserAndCompany) {
    auto& grid = form.flxGrid;
    grid.setCols(4);
    auto settings = CreateObject("MasterGridSetting.clsMasterGridSetting");
    // nothing stored: the layout stays
    grid.setColWidth(1, 960);
    std::vector<Variant> args{Variant(int16_t{3}), Variant(int16_t{1}), Variant(grid.object()),
                              Variant(conn)};
    // With no stored rows the call returns false, leaves the width set before it unchanged, and
    // keeps the connection passed in args[3].
    EXPECT_FALSE(settings->call("fnGridSettings", args).toBool());
    EXPECT_EQ(args[3].toObject(), conn);
    EXPECT_EQ(grid.ColWidth(1), 960);

    grid.setColWidth(0, 500);
    grid.setColWidth(2, 2400);
    GridSettings typed(settings);
    // One row is written per column that has a width, named form.grid. Column 3 is unset, so it is
    // not stored.
    typed.save(3, 1, grid, conn);
    EXPECT_EQ(rows("select gsGridName, gsColumn, gsWidth from sysGridSetting order by gsColumn"),
              "frmEntry.flxGrid,0,500|frmEntry.flxGrid,1,960|frmEntry.flxGrid,2,2400");

    EntryForm again;
    again.flxGrid.setCols(4);
    EXPECT_TRUE(typed.apply(3, 1, again.flxGrid, conn));
    EXPECT_EQ(again.flxGrid.ColWidth(0), 500);
    EXPECT_EQ(again.flxGrid.ColWidth(2), 2400);
    // -1 shows that a column with no stored row is left as it was.
    EXPECT_EQ(again.flxGrid.ColWidth(3), -1);

    EntryForm otherUser;
    // User 4 has no rows for company 1, so nothing is applied and the call returns false.
    EXPECT_FALSE(typed.apply(4, 1, otherUser.flxGrid, conn));
    EXPECT_EQ(otherUser.flxGrid.ColWidth(0), -1);

    // saving again replaces the rows; a list view's headers work the same way
    grid.setColWidth(2, 100);
    typed.save(3, 1, grid, conn);
    // Saving again leaves one row for column 2, replaced rather than added.
    EXPECT_EQ(rows("select gsWidth from sysGridSetting where gsColumn = 2"), "100");
    form.lvwLines.ColumnHeaders.Add(-1, "", "Item", 3000);
    form.lvwLines.ColumnHeaders.Add(-1, "", "Qty", 800);
    typed.save(3, 1, form.lvwLines, conn);
    again.lvwLines.ColumnHeaders.Add(-1, "", "Item");
    again.lvwLines.ColumnHeaders.Add(-1, "", "Qty");
    typed.apply(3, 1, again.lvwLines, conn);
    // List view headers get their widths by position, so the second header takes the stored 800.
    EXPECT_EQ(again.lvwLines.ColumnHeaders.Item(2).Width(), 800);
}

}  // namespace
}  // namespace siq::suite::testing
