// Deleting lines, the popup menu and the tool tips.
#include "common/rows/allocation_row.h"
#include "editor_fixture.h"
#include "platform/forms/input.h"

namespace siq::testing {
namespace {

class ListsTest : public EditorTest {};

TEST_F(ListsTest, DeletingTheLastLineDisablesEditAndDelete) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    addSoldLine(form, "White Sugar", 1, 16, "16.00", 2, 4);
    auto& all = form.lvwAll.ListItems.Add(-1, "", "1");
    AllocationRow(all).setItemId(1);
    AllocationRow(all).setPackingTypeId(4);
    auto& other = form.lvwAll.ListItems.Add(-1, "", "1");
    AllocationRow(other).setItemId(2);
    AllocationRow(other).setPackingTypeId(4);
    RefreshEditorTotals(form);
    form.txtAmtReceived.setText("66");

    forms::input::rightClick(form.lvwBillItems);
    EXPECT_TRUE(form.mnuEdit.Enabled());
    EXPECT_TRUE(form.mnuDelete.Enabled());
    form.lvwBillItems.setSelectedItem(&form.lvwBillItems.ListItems.Item(1));
    host.queueAnswer("Basmati Rice", forms::vbNo);
    forms::input::menu(form.mnuDelete);
    EXPECT_EQ(lastMessage(), "Are you sure you want to delete 'Basmati Rice'");
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 2);

    host.queueAnswer("Basmati Rice", forms::vbYes);
    forms::input::menu(form.mnuDelete);
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 1);
    ASSERT_EQ(form.lvwAll.ListItems.Count(), 1);
    EXPECT_EQ(AllocationRow(form.lvwAll.ListItems.Item(1)).itemId(), 2);
    // The totals follow the remaining line and the amount received is asked again.
    EXPECT_EQ(form.txtAmtReceived.Text(), "");
    EXPECT_EQ(form.txtBillTotal.Text(), "16");
    EXPECT_EQ(form.txtGrandTotal.Text(), "16.00");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "16.00");
    EXPECT_TRUE(form.mnuDelete.Enabled());

    form.lvwBillItems.setSelectedItem(&form.lvwBillItems.ListItems.Item(1));
    host.queueAnswer("White Sugar", forms::vbYes);
    forms::input::key(form.lvwBillItems, forms::vbKeyDelete);
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 0);
    EXPECT_FALSE(form.mnuEdit.Enabled());
    EXPECT_FALSE(form.mnuDelete.Enabled());
    EXPECT_EQ(form.txtBillTotal.Text(), "0");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "0.00");
}

TEST_F(ListsTest, ClickShowsQuantitiesAndAmountsAsTips) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 1234, 25, "30850", 1, 4);
    forms::input::row(form.lvwBillItems, 1);
    auto& line = form.lvwBillItems.ListItems.Item(1);
    EXPECT_EQ(line.ListSubItems(5).ToolTipText, "1,234.000");
    EXPECT_EQ(line.ListSubItems(9).ToolTipText, "30,850.00");
}

TEST_F(ListsTest, AddWithoutCustomerNameAsksForTheCustomer) {
    auto& form = openEditor();
    form.txtCustomerName.setText("");
    forms::input::dblClick(form.lvwBillItems);
    EXPECT_EQ(lastMessage(), "Select Customer");
    EXPECT_EQ(form.strLineMode, "N");
}

}  // namespace
}  // namespace siq::testing
