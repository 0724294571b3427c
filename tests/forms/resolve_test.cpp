// Late binding by path: forms, controls, properties and cells.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/resolve.h"
#include "sample_form.h"

namespace siq::forms {
namespace {

using testing::SampleForm;

class ResolveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The factory lets a path or byName create frmSample on demand; TearDown unloads
        // everything so each test starts with no form loaded.
        FormFactory::add("frmSample", [] { return std::make_unique<SampleForm>(); });
    }
    void TearDown() override { unloadAll(); }
};

TEST_F(ResolveTest, PropertiesOfControlsAndForms) {
    // A path to a form that is not loaded throws, while resolve with true loads it.
    EXPECT_THROW(resolve("frmSample.txtName.Text"), AutomationError);  // not loaded
    resolve("frmSample", true);
    auto& f = static_cast<SampleForm&>(*findLoaded("frmSample"));
    // Path segments ignore case, and setting Text raises Change as an edit would.
    setPath("FRMSAMPLE.TXTNAME.TEXT", "abc");
    EXPECT_EQ(f.txtName.Text(), "abc");
    EXPECT_EQ(f.take().back(), "txtName.Change");
    setPath("frmSample.Caption", "Quotation");
    EXPECT_EQ(getPath("frmSample.caption").toString(), "Quotation");
    setPath("frmSample.chkCash.Value", 1);
    EXPECT_EQ(getPath("frmSample.chkCash.Value").toString(), "1");
    // Values read back as text, with a boolean shown as "True".
    EXPECT_EQ(getPath("frmSample.cmdOk.Enabled").toString(), "True");
    f.cboCustomer.AddItem("Ann");
    f.cboCustomer.setItemData(0, 12);
    // ItemData without an index reads the selected entry's data, which is empty while ListIndex is
    // -1.
    EXPECT_TRUE(getPath("frmSample.cboCustomer.ItemData").isEmpty());  // nothing selected
    EXPECT_EQ(getPath("frmSample.cboCustomer.ListIndex").toString(), "-1");
    setPath("frmSample.cboCustomer.ListIndex", 0);
    EXPECT_EQ(getPath("frmSample.cboCustomer.ItemData").toString(), "12");
    EXPECT_EQ(getPath("frmSample.cboCustomer.ItemData(0)").toString(), "12");
    EXPECT_EQ(getPath("frmSample.cboCustomer.Text").toString(), "Ann");
    f.dtpDue.setValue(makeDate(2026, 12, 12));
    // A date reads back as year-month-day text.
    EXPECT_EQ(getPath("frmSample.dtpDue.Value").toString(), "2026-12-12");
    EXPECT_THROW(getPath("frmSample.txtNowhere"), AutomationError);
    // An unknown control or property name throws.
    EXPECT_THROW(getPath("frmSample.txtName.Nothing"), AutomationError);
}

TEST_F(ResolveTest, CellsOfListViewsAndGrids) {
    auto& f = static_cast<SampleForm&>(byName("frmSample"));
    auto& item = f.lvwItems.ListItems.Add(-1, "", "RICE");
    item.setSubItems(2, "2.000");
    f.flexMaster.setTextMatrix(0, 1, "No");
    // [row][col] addresses a cell: the list view row is the item's position from 1, and column 0
    // is its Text. For the grid, [0][1] reads the TextMatrix(0, 1) set above.
    EXPECT_EQ(getPath("frmSample.lvwItems[1][0]").toString(), "RICE");
    EXPECT_EQ(getPath("frmSample.lvwItems[1][2]").toString(), "2.000");
    setPath("frmSample.lvwItems[1][1]", "Rice 5kg");
    EXPECT_EQ(item.SubItems(1), "Rice 5kg");
    EXPECT_EQ(getPath("frmSample.flexMaster[0][1]").toString(), "No");
    // The lone item was selected when it was added to the empty list, so SelectedItem reaches it.
    EXPECT_EQ(getPath("frmSample.lvwItems.SelectedItem.SubItems(1)").toString(), "Rice 5kg");
    setPath("frmSample.lvwItems.SelectedItem.ListSubItems(2).ToolTipText", "tip");
    EXPECT_EQ(item.ListSubItems(2).ToolTipText, "tip");
    // The list has one item, so row 2 throws.
    EXPECT_THROW(getPath("frmSample.lvwItems[2][0]"), AutomationError);
    EXPECT_EQ(resolve("frmSample.flexMaster").control->itemCount(), 1);
}

TEST_F(ResolveTest, FormsExposeTheirControlsAsMembers) {
    Form& f = byName("frmSample");
    // Forms expose their controls as members, found ignoring case; typeName joins the form and
    // control names.
    auto txt = f.get("txtname").toObject();
    ASSERT_TRUE(txt);
    txt->put("Text", "x");
    EXPECT_EQ(static_cast<SampleForm&>(f).txtName.Text(), "x");
    EXPECT_EQ(txt->typeName(), "frmSample.txtName");
    // An indexed name like txtQty(1) reaches that element of the control array, here txtQty1.
    setPath("frmSample.txtQty(1).Text", "5");
    EXPECT_EQ(static_cast<SampleForm&>(f).txtQty1.Text(), "5");
    EXPECT_EQ(f.get("txtQty(0)").toObject()->get("Index").toInt(), 0);
    auto all = f.get("Controls").toObject();
    const int64_t count = all->get("Count").toInt();
    // The Controls collection has as many entries as controls(). Its Item takes a position from 0
    // or a name in any case, menus included.
    EXPECT_EQ(count, static_cast<int64_t>(f.controls().size()));
    EXPECT_EQ(all->get("Item", {Variant(0)}).toObject()->get("Name").toString(), "txtName");
    EXPECT_EQ(all->get("Item", {Variant("MNUEDIT")}).toObject()->get("Caption").toString(), "");
}

}  // namespace
}  // namespace siq::forms
