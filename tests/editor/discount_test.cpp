// The invoice discount percent against the shop's limit, the second discount, re-pricing.
#include "editor_fixture.h"
#include "platform/forms/input.h"

namespace siq::testing {
namespace {

// Types a percent into the invoice discount box and presses Return, which is when the form checks
// it against the shop's limit and re-prices the lines.
class DiscountTest : public EditorTest {
  protected:
    void enterPercent(editor::frmINV& form, const std::string& percent) {
        form.txtDisPercent.setText(percent);
        forms::input::key(form.txtDisPercent, forms::vbKeyReturn);
    }
};

TEST_F(DiscountTest, PercentUpToTheShopLimitIsAcceptedAboveItRefused) {
    struct Case {
        const char* percent;
        const char* message;
        const char* percentAfter;
    };
    // Each case holds the typed percent, the expected lastMessage ("(none)" for an accepted
    // percent) and what the box holds afterwards. A refused percent is cleared from the box.
    for (const Case& c : {Case{"10", "(none)", "10"}, Case{"9.5", "(none)", "9.5"},
                          Case{"10.01", "Discount entered is not possible", ""}}) {
        SCOPED_TRACE(c.percent);
        auto& form = openEditor();  // shop 1: limit 10, Basmati Rice is restricted
        addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
        RefreshEditorTotals(form);
        enterPercent(form, c.percent);
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(form.txtDisPercent.Text(), c.percentAfter);
        // Unloading every form gives the next case a freshly loaded editor.
        forms::unloadAll();
    }
}

TEST_F(DiscountTest, AcceptedPercentRepricesTheLines) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);    // below both tiers
    addSoldLine(form, "Basmati Rice", 10, 25, "250.00", 1, 4);  // reaches the wholesale tier
    RefreshEditorTotals(form);
    enterPercent(form, "10");
    auto& lines = form.lvwBillItems.ListItems;
    EXPECT_EQ(lines.Item(1).column(8), "22.50");
    EXPECT_EQ(lines.Item(1).column(9), "45.00");
    // 21.375 is 25 x 0.9 x 0.95, so the ten-pack line also gets a further 5% off for its tier; 10
    // x 21.375 = 213.75.
    EXPECT_EQ(lines.Item(2).column(8), "21.375");
    EXPECT_EQ(lines.Item(2).column(9), "213.75");
    // The invoice amount is the sum of the two lines: 45.00 + 213.75 = 258.75.
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "258.75");
}

TEST_F(DiscountTest, ShopWithoutLimitRefusesUnlessEveryItemIsNonRestricted) {
    setCaller(2, "Q");
    // Shop 2 has no discount limit, so a percent is accepted only when every line is
    // non-restricted.
    conn->Execute("update aShops set WholesaleAllowed = 1 where ShopId = 2");
    {
        auto& form = openEditor();
        addSoldLine(form, "Basmati Rice", 1, 25, "25.00", 1, 4);
        RefreshEditorTotals(form);
        enterPercent(form, "5");
        EXPECT_EQ(lastMessage(), "Discount is not set by HeadQuarters");
        EXPECT_EQ(form.txtDisPercent.Text(), "");
        forms::unloadAll();
    }
    auto& form = openEditor();
    addSoldLine(form, "Bilge Pump", 1, 990, "990.00", 38, 1);  // non-restricted in shop 2
    RefreshEditorTotals(form);
    enterPercent(form, "5");
    EXPECT_EQ(lastMessage(), "(none)");
    // 990 less 5% is 940.50.
    EXPECT_EQ(form.lvwBillItems.ListItems.Item(1).column(9), "940.50");
}

TEST_F(DiscountTest, ZeroPercentRestoresTheUndiscountedTotals) {
    auto& form = openEditor();
    // The line amount of 45.00 is below packs x rate. A 0 percent re-prices it back to 2 x 25 =
    // 50.00, and adding the other total of 5 gives 55.00.
    addSoldLine(form, "Basmati Rice", 2, 25, "45.00", 1, 4);
    form.txtOtherTotal.setText("5");
    enterPercent(form, "0");
    EXPECT_EQ(form.txtGrandTotal.Text(), "50.00");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "55.00");
}

TEST_F(DiscountTest, DiscountAmountBecomesAPercentOfTheBill) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    RefreshEditorTotals(form);
    form.txtDiscAmt.setText("5");
    // Focusing and then leaving the amount box raises the exit event that converts the amount into
    // a percent.
    forms::input::focus(form.txtDiscAmt);
    forms::input::leave(form.txtDiscAmt);
    // 5 / 50.00 gives 10 percent. The amount is reformatted to two decimals and taken off the
    // bill: 50 - 5 = 45.00.
    EXPECT_EQ(form.txtDisPercent.Text(), "10");
    EXPECT_EQ(form.txtDiscAmt.Text(), "5.00");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "45.00");
}

TEST_F(DiscountTest, DiscountAmountAppliesItsExactPercent) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 119.25, "238.50", 1, 4);  // below both tiers
    RefreshEditorTotals(form);
    form.txtDiscAmt.setText("10");
    forms::input::focus(form.txtDiscAmt);
    forms::input::leave(form.txtDiscAmt);
    // 10 / 238.50 = 0.0419287..., which is shown as 4.1929 percent. Applying it takes 10 off the
    // line, leaving 228.50.
    EXPECT_EQ(form.txtDisPercent.Text(), "4.1929");
    EXPECT_EQ(form.lvwBillItems.ListItems.Item(1).column(9), "228.50");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "228.50");
}

TEST_F(DiscountTest, SecondDiscountByAmountOrPercentAndTheAccount) {
    auto& form = openEditor();
    // The second discount works from the grand total alone, so no lines are needed.
    form.txtGrandTotal.setText("200.00");
    EXPECT_FALSE(form.cboDiscountAcc.Enabled());
    form.optAmount.setValue(true);
    // With optAmount chosen, 15 is taken as money: it is formatted as 15.00, the invoice drops to
    // 200 - 15 = 185.00, and the discount account list becomes enabled.
    form.txtdiscount.setText("15");
    EXPECT_EQ(form.txtdiscount.Text(), "15.00");
    EXPECT_EQ(form.txtdiscountamt.Text(), "15.00");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "185.00");
    EXPECT_TRUE(form.cboDiscountAcc.Enabled());
    form.optPercentage.setValue(true);  // clears the box
    EXPECT_EQ(form.txtdiscount.Text(), "");
    EXPECT_FALSE(form.cboDiscountAcc.Enabled());
    // As a percent, 2.5 of 200 is 5.00, which leaves 195.00.
    form.txtdiscount.setText("2.5");
    EXPECT_EQ(form.txtdiscountamt.Text(), "5.00");
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "195.00");
    form.txtdiscount.setText("0");
    // A zero discount disables the account list again.
    EXPECT_FALSE(form.cboDiscountAcc.Enabled());
}

// Cash/credit and amount/percentage are separate choices: one pair never clears the other.
TEST_F(DiscountTest, DiscountKindAndCashOrCreditAreIndependent) {
    auto& form = openEditor();
    forms::input::click(form.optCash);
    forms::input::click(form.optPercentage);
    EXPECT_TRUE(form.optCash.Value());
    EXPECT_TRUE(form.optPercentage.Value());
    forms::input::click(form.optAmount);
    EXPECT_TRUE(form.optCash.Value());
    forms::input::click(form.optCredit);
    // optCredit clears optCash, and optAmount already cleared optPercentage; each click changes
    // only its own pair.
    EXPECT_TRUE(form.optAmount.Value());
    EXPECT_FALSE(form.optCash.Value());
    EXPECT_FALSE(form.optPercentage.Value());
}

TEST_F(DiscountTest, NonRestrictedNeedsEveryLineListed) {
    auto& form = openEditor();
    // With no lines there is nothing restricted, so the check passes.
    EXPECT_TRUE(form.checkNonrestricted());  // no lines
    addSoldLine(form, "Instant Coffee", 1, 65, "65.00", 14, 1);
    EXPECT_TRUE(form.checkNonrestricted());
    addSoldLine(form, "Basmati Rice", 1, 25, "25.00", 1, 4);
    // A single restricted line makes the whole bill fail the check.
    EXPECT_FALSE(form.checkNonrestricted());
}

TEST_F(DiscountTest, RepricingWithoutCustomerAsksForOne) {
    auto& form = openEditor();
    // ListIndex -1 leaves no customer chosen, and clearing the boxes makes lastMessage report only
    // what ApplyDiscount shows.
    form.cboCustomer.setListIndex(-1);
    host.clearBoxes();
    form.ApplyDiscount();
    EXPECT_EQ(lastMessage(), "select customer");
}

}  // namespace
}  // namespace siq::testing
