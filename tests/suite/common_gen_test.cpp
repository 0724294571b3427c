// CommonModule.clsCommonGen created by its ProgID and called by member name.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "suite/common_gen.h"
#include "suite/numeric_key.h"
#include "suite_fixture.h"

namespace siq::suite::testing {
namespace {

// The combo holds Cash, Visa Card and Cheque with ItemData 4, 9 and 12. Click only counts how
// often it is raised.
class CommonGenTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        gen = CreateObject("CommonModule.clsCommonGen");
        for (auto [text, data] : {std::pair{"Cash", 4L}, {"Visa Card", 9L}, {"Cheque", 12L}}) {
            form.cboAccount.AddItem(text);
            form.cboAccount.setItemData(form.cboAccount.NewIndex(), data);
        }
        form.cboAccount.Click = [this] { ++clicks; };
    }

    std::shared_ptr<Dispatch> gen;
    EntryForm form;
    int clicks = 0;
};

TEST_F(CommonGenTest, TextValidateNumRefusesKeysThatBreakTheNumber) {
    struct Case {
        const char* text;
        int selStart, selLength;
        char key;
        int length, decimals;
        bool allowed;
    };
    // The key is judged on the text it would produce after replacing the selection. length limits
    // the digits before the point, with 0 meaning no limit, and decimals limits those after it.
    // For example, "12345.6" with the caret at 5 and key 7 would give six digits before the point,
    // more than 5, so it is refused; at 7 it gives "12345.67", which is allowed.
    const Case cases[] = {
        {"", 0, 0, '5', 12, 3, true},
        {"12", 2, 0, 'a', 12, 3, false},
        {"12", 2, 0, '-', 12, 3, false},
        {"12", 0, 0, ' ', 12, 3, false},
        {"12", 2, 0, '.', 12, 3, true},
        {"1.5", 3, 0, '.', 12, 3, false},  // a second point
        {"1.5", 0, 3, '.', 12, 3, true},   // replaces the whole text
        {"1.5", 1, 1, '.', 12, 3, true},   // replaces the point itself
        {"12", 2, 0, '.', 12, 0, false},   // no decimals allowed
        {"1.234", 5, 0, '5', 12, 3, false},
        {"1.234", 4, 1, '5', 12, 3, true},  // the selected digit is replaced
        {"1.23", 4, 0, '4', 20, 4, true},
        {"1.234", 0, 0, '9', 12, 3, true},  // digits before the point: 2 of 12
        {"123456789012", 12, 0, '3', 12, 3, false},
        {"123456789012", 12, 0, '.', 12, 3, true},
        {"123456789012", 0, 1, '7', 12, 3, true},
        {"12345.6", 5, 0, '7', 5, 3, false},  // the caret sits before the point
        {"12345.6", 7, 0, '7', 5, 3, true},
        {"", 0, 0, '.', 12, 3, true},
        {"abc", 3, 0, '1', 12, 3, false},  // text that is no number stays refused
        {"99", 2, 0, '\b', 2, 0, true},    // Backspace always
        {"99", 2, 0, '\r', 2, 0, true},    // Enter always
        {"99", 5, 9, '1', 0, 0, true},     // selection past the end is clamped; no length limit
    };
    for (const auto& c : cases) {
        form.txtQty.setText(c.text);
        form.txtQty.setSelStart(c.selStart);
        form.txtQty.setSelLength(c.selLength);
        std::vector<Variant> args{Variant(form.txtQty.object()), Variant(int(c.key)),
                                  Variant(c.length), Variant(c.decimals)};
        // The key argument is passed by reference: it is set to 0 when refused and left as it was
        // when allowed. numericKeyAllowed must give the same verdict directly.
        gen->call("textvalidatenum", args);
        EXPECT_EQ(args[1].toInt(), c.allowed ? c.key : 0)
            << "'" << c.text << "' sel " << c.selStart << "+" << c.selLength << " key "
            << int(c.key) << " limits " << c.length << "," << c.decimals;
        EXPECT_EQ(numericKeyAllowed(c.text, c.selStart, c.selLength, c.key, c.length, c.decimals),
                  c.allowed);
    }

    CommonGen typed(gen);
    form.txtQty.setText("4");
    form.txtQty.setSelStart(1);
    int key = 'x';
    typed.textValidateNum(form.txtQty, key, 12, 3);
    EXPECT_EQ(key, 0);
}

TEST_F(CommonGenTest, SelectByValueOrNameRaisesClickAndClearsWhenNothingMatches) {
    // Matches ItemData 9, which is index 1, and raises Click once.
    EXPECT_TRUE(gen->callv("selectcomboitembyvalue", form.cboAccount.object(), 9).toBool());
    EXPECT_EQ(form.cboAccount.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    // the value often comes from a list cell, as text
    gen->callv("selectcomboitembyvalue", form.cboAccount.object(), "12");
    EXPECT_EQ(form.cboAccount.ListIndex(), 2);

    // no such account: no selection rather than the previous line's account
    for (Variant missing : {Variant(77), Variant("x"), Variant(), Variant(9.5)}) {
        form.cboAccount.setListIndex(0);
        EXPECT_FALSE(
            gen->callv("selectcomboitembyvalue", form.cboAccount.object(), missing).toBool());
        EXPECT_EQ(form.cboAccount.ListIndex(), -1) << missing.toString();
    }

    // A trailing space and a different case still match "Visa Card". The part "Card" alone does
    // not, and it clears the selection.
    EXPECT_TRUE(
        gen->callv("SelectComboItemByName", form.cboAccount.object(), "visa card ").toBool());
    EXPECT_EQ(form.cboAccount.ListIndex(), 1);
    CommonGen typed(gen);
    EXPECT_FALSE(typed.selectComboItemByName(form.cboAccount, "Card"));
    EXPECT_EQ(form.cboAccount.ListIndex(), -1);
}

TEST_F(CommonGenTest, ClearControlsEmptiesEntryControlsOnly) {
    form.txtQty.setText("5");
    form.txtDesc.setText("x");
    form.cboAccount.setListIndex(2);
    form.chkCash.setValue(1);
    form.optCredit.setValue(true);
    form.lblTitle.setCaption("Quotation");
    form.lvwLines.ListItems.Add(-1, "", "line");
    // Text boxes are emptied, the combo is unselected and the check box is cleared. The option
    // button, the label and the list view keep their values.
    gen->callv("clearControls", form.object());
    EXPECT_EQ(form.txtQty.Text(), "");
    EXPECT_EQ(form.txtDesc.Text(), "");
    EXPECT_EQ(form.cboAccount.ListIndex(), -1);
    EXPECT_EQ(form.cboAccount.Text(), "");
    EXPECT_EQ(form.chkCash.Value(), 0);
    EXPECT_TRUE(form.optCredit.Value());
    EXPECT_EQ(form.lblTitle.Caption(), "Quotation");
    EXPECT_EQ(form.lvwLines.ListItems.Count(), 1);
}

TEST_F(CommonGenTest, InsertAndDeleteListviewLines) {
    auto& list = form.lvwLines;
    // The arguments are the list, a position, the line's text and then its columns. A position of
    // 0 adds the line at the end.
    gen->callv("fnInsertListview", list.object(), 0, 1, "Freight", "by road", "12.50", 21);
    gen->callv("fnInsertListview", list.object(), 0, 2, "Packing", "", "3.00", 22);
    // a rewritten line goes back to its own position
    gen->callv("fnInsertListview", list.object(), 1, 0, "Insurance", "", "1.00", 23);
    EXPECT_EQ(lines(list, 5), "0,Insurance,,1.00,23|1,Freight,by road,12.50,21|2,Packing,,3.00,22");

    // Removes the second line, Freight.
    gen->callv("fnDeleteListview", list.object(), 2);
    EXPECT_EQ(lines(list, 2), "0,Insurance|2,Packing");
    list.ListItems.Item(2).setSelected(true);
    CommonGen typed(gen);
    // Packing is selected at position 2 and is the line removed. Position 5 is past the last line
    // and raises an error.
    typed.deleteListViewLine(list, 0);  // 0: the selected line
    EXPECT_EQ(lines(list, 2), "0,Insurance");
    EXPECT_THROW(typed.deleteListViewLine(list, 5), AutomationError);

    // Appends a line whose values are shown as text: 7 as "7" and 1.5 as "1.5".
    typed.insertListViewLine(list, 0, {Variant(7), Variant(1.5)});
    EXPECT_EQ(lines(list, 2), "0,Insurance|7,1.5");
}

}  // namespace
}  // namespace siq::suite::testing
