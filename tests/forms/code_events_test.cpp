// The events that code (not a person) raises by writing control properties.
#include <gtest/gtest.h>

#include <functional>

#include "sample_form.h"

namespace siq::forms {
namespace {

using testing::SampleForm;
using Log = std::vector<std::string>;

// One case: prepare sets up state whose events do not count, write is the step under test, and
// expected lists the events it must raise in order, each written as control.Event.
struct Row {
    const char* what;
    std::function<void(SampleForm&)> prepare;  // runs before the log is cleared
    std::function<void(SampleForm&)> write;
    Log expected;
};

TEST(CodeEvents, EachWriteRaisesWhatTheOriginalRaises) {
    // Points to note: Text on the drop-down combo finds Ann from ann without regard to case and
    // raises Click, while the editable combo raises Change; a grid Row write raises RowColChange
    // then SelChange but RowSel only SelChange; clearing an option or writing the value already
    // there raises nothing; moving focus raises Validate and LostFocus on the old control before
    // GotFocus on the new.
    const Row rows[] = {
        {"text box text changes",
         nullptr,
         [](SampleForm& f) { f.txtName.setText("a"); },
         {"txtName.Change"}},
        {"text box same text",
         [](SampleForm& f) { f.txtName.setText("a"); },
         [](SampleForm& f) { f.txtName.setText("a"); },
         {}},
        {"text box SelText",
         [](SampleForm& f) { f.txtName.setText("ab"); },
         [](SampleForm& f) { f.txtName.setSelText("x"); },
         {"txtName.Change"}},
        {"combo ListIndex",
         [](SampleForm& f) { f.cboCustomer.AddItem("Ann"); },
         [](SampleForm& f) { f.cboCustomer.setListIndex(0); },
         {"cboCustomer.Click"}},
        {"combo same ListIndex",
         [](SampleForm& f) {
             f.cboCustomer.AddItem("Ann");
             // Selecting index 0 here leaves the write below unchanged, so it must raise nothing.
             f.cboCustomer.setListIndex(0);
         },
         [](SampleForm& f) { f.cboCustomer.setListIndex(0); },
         {}},
        {"combo by item data",
         [](SampleForm& f) {
             f.cboCustomer.AddItem("Ann");
             // Item data 42 identifies the item, so selecting by it picks index 0 and raises Click
             // as a ListIndex write does.
             f.cboCustomer.setItemData(0, 42);
         },
         [](SampleForm& f) { f.cboCustomer.selectByItemData(42); },
         {"cboCustomer.Click"}},
        {"drop-down list Text",
         [](SampleForm& f) { f.cboCustomer.AddItem("Ann"); },
         [](SampleForm& f) { f.cboCustomer.setText("ann"); },
         {"cboCustomer.Click"}},
        {"editable combo Text",
         nullptr,
         [](SampleForm& f) { f.cboFree.setText("x"); },
         {"cboFree.Change"}},
        {"list box ListIndex",
         [](SampleForm& f) { f.lstNames.AddItem("a"); },
         [](SampleForm& f) { f.lstNames.setListIndex(0); },
         {"lstNames.Click"}},
        {"list AddItem/RemoveItem/Clear",
         nullptr,
         [](SampleForm& f) {
             // None of these list edits raises an event, which the empty expected log checks.
             f.cboCustomer.AddItem("a");
             f.cboCustomer.AddItem("b");
             f.cboCustomer.RemoveItem(0);
             f.cboCustomer.Clear();
         },
         {}},
        {"check box value",
         nullptr,
         [](SampleForm& f) { f.chkCash.setValue(1); },
         {"chkCash.Click"}},
        {"check box same value", nullptr, [](SampleForm& f) { f.chkCash.setValue(0); }, {}},
        {"option set",
         nullptr,
         [](SampleForm& f) { f.optAscend.setValue(true); },
         {"optAscend.Click"}},
        {"option cleared",
         [](SampleForm& f) { f.optAscend.setValue(true); },
         [](SampleForm& f) { f.optAscend.setValue(false); },
         {}},
        {"button Value", nullptr, [](SampleForm& f) { f.cmdOk.setValue(true); }, {"cmdOk.Click"}},
        {"date picker value",
         nullptr,
         [](SampleForm& f) { f.dtpDue.setValue(makeDate(2030, 1, 2)); },
         {"dtpDue.Change"}},
        {"tab page", nullptr, [](SampleForm& f) { f.SSTab.setTab(1); }, {"SSTab.Click"}},
        {"label caption",
         nullptr,
         [](SampleForm& f) { f.lblTitle.setCaption("x"); },
         {"lblTitle.Change"}},
        {"grid Row",
         [](SampleForm& f) { f.flexMaster.setRows(5); },
         [](SampleForm& f) { f.flexMaster.setRow(3); },
         {"flexMaster.RowColChange", "flexMaster.SelChange"}},
        {"grid RowSel",
         [](SampleForm& f) { f.flexMaster.setRows(5); },
         [](SampleForm& f) { f.flexMaster.setRowSel(3); },
         {"flexMaster.SelChange"}},
        {"list view selection",
         [](SampleForm& f) {
             f.lvwItems.ListItems.Add(-1, "", "a");
             f.lvwItems.ListItems.Add(-1, "", "b");
         },
         [](SampleForm& f) {
             // Changing the list view selection from code raises no event, whether through
             // SelectedItem or an item's Selected.
             f.lvwItems.setSelectedItem(&f.lvwItems.ListItems.Item(2));
             f.lvwItems.ListItems.Item(1).setSelected(true);
         },
         {}},
        {"SetFocus",
         [](SampleForm& f) { f.txtName.SetFocus(); },
         [](SampleForm& f) { f.txtRate.SetFocus(); },
         {"txtName.Validate", "txtName.LostFocus", "txtRate.GotFocus"}},
    };
    // A fresh form for each row keeps values and focus from leaking between cases.
    for (const Row& row : rows) {
        SampleForm form;
        if (row.prepare) row.prepare(form);
        // take hands back the log and empties it, so this first call discards events raised by
        // construction and prepare.
        form.take();
        row.write(form);
        EXPECT_EQ(form.take(), row.expected) << row.what;
    }
}

TEST(CodeEvents, OptionButtonsClearTheirSiblingsInTheSameContainerOnly) {
    SampleForm f;
    f.optAscend.setValue(true);
    // optInFrame sits in another container, so setting it leaves optAscend as it is.
    f.optInFrame.setValue(true);
    // Setting optDescend clears optAscend, its sibling in the same container.
    f.optDescend.setValue(true);
    EXPECT_FALSE(f.optAscend.Value());
    EXPECT_TRUE(f.optDescend.Value());
    EXPECT_TRUE(f.optInFrame.Value());  // another group
}

}  // namespace
}  // namespace siq::forms
