// The amount received: the three rules, Enter on an empty box, and the spread to the cent.
#include <cmath>

#include "common/number_reader.h"
#include "editor_fixture.h"
#include "platform/forms/input.h"

namespace siq::testing {
namespace {

class ReceivedTest : public EditorTest {
  protected:
    void enterAmount(editor::frmINV& form, const std::string& amount) {
        host.clearBoxes();
        form.txtAmtReceived.setText(amount);
        forms::input::key(form.txtAmtReceived, forms::vbKeyReturn);
    }
    static double lineSum(editor::frmINV& form) {
        double sum = 0;
        for (int i = 1; i <= form.lvwBillItems.ListItems.Count(); ++i) {
            const auto& line = form.lvwBillItems.ListItems.Item(i);
            const double amount = val(line.column(9));
            sum += val(line.column(14)) != 0 ? -std::fabs(amount) : amount;
        }
        return sum;
    }
};

TEST_F(ReceivedTest, WholeNumberTotalAcceptsOnlyThatAmount) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
    addSoldLine(form, "White Sugar", 3, 16.6667, "50.00", 2, 4);
    RefreshEditorTotals(form);
    for (const char* wrong : {"99", "100.5", "101"}) {
        enterAmount(form, wrong);
        EXPECT_EQ(lastMessage(), "Amount should be equal to 100") << wrong;
    }
    enterAmount(form, "100");
    EXPECT_EQ(lastMessage(), "(none)");
}

TEST_F(ReceivedTest, TruncatingShopAcceptsTheIntegerPartOrOneMore) {
    struct Case {
        const char* amount;
        const char* message;
    };
    for (const Case& c : {Case{"100", "(none)"}, Case{"101", "(none)"}, Case{"100.5", "(none)"},
                          Case{"99.99", "Net amount should be in between100 and 101"},
                          Case{"101.01", "Net amount should be in between100 and 101"}}) {
        SCOPED_TRACE(c.amount);
        auto& form = openEditor();  // shop 1 truncates
        addSoldLine(form, "Basmati Rice", 2, 25, "50.00", 1, 4);
        addSoldLine(form, "White Sugar", 3, 16.8167, "50.45", 2, 4);
        RefreshEditorTotals(form);
        enterAmount(form, c.amount);
        EXPECT_EQ(lastMessage(), c.message);
        forms::unloadAll();
    }
}

TEST_F(ReceivedTest, OtherShopsWantTheNetAmount) {
    setCaller(2, "Q");
    auto& form = openEditor();
    EXPECT_FALSE(form.txtAmtReceived.Enabled());  // the shop does not truncate
    form.txtAmtReceived.setEnabled(true);
    addSoldLine(form, "Basmati Rice", 2, 25.225, "50.45", 1, 4);
    RefreshEditorTotals(form);
    enterAmount(form, "50");
    EXPECT_EQ(lastMessage(), "Amount received should be 50.45");
    enterAmount(form, "50.45");
    EXPECT_EQ(lastMessage(), "(none)");
}

TEST_F(ReceivedTest, TheShopsSwitchIsReadWhenTheCheckRuns) {
    auto& form = openEditor();  // shop 1 truncates at load
    EXPECT_TRUE(form.txtAmtReceived.Enabled());
    conn->Execute("update aShops set TruncateCheck = 0 where ShopId = 1");
    addSoldLine(form, "Basmati Rice", 2, 25.225, "50.45", 1, 4);
    RefreshEditorTotals(form);
    enterAmount(form, "51");
    EXPECT_EQ(lastMessage(), "Amount received should be 50.45");
}

TEST_F(ReceivedTest, EnterOnAnEmptyBoxMovesOnSilently) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 2, 25.225, "50.45", 1, 4);
    RefreshEditorTotals(form);
    forms::input::focus(form.txtAmtReceived);
    enterAmount(form, "");
    EXPECT_TRUE(host.boxes().empty());
    EXPECT_NE(form.ActiveControl(), &form.txtAmtReceived);
}

TEST_F(ReceivedTest, AcceptedAmountIsSpreadSoTheLinesAddUpToIt) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 3, 11.11, "33.33", 1, 4);
    addSoldLine(form, "White Sugar", 4, 16.78, "67.12", 2, 4);
    addSoldLine(form, "Wheat Flour", 1, 0.01, "0.01", 3, 4);
    RefreshEditorTotals(form);
    enterAmount(form, "101");
    EXPECT_EQ(lastMessage(), "(none)");
    EXPECT_NEAR(lineSum(form), 101.0, 1e-9);
    EXPECT_EQ(form.txtInvoiceAmount.Text(), "101.00");
    for (int i = 1; i <= 3; ++i) {
        const auto& line = form.lvwBillItems.ListItems.Item(i);
        EXPECT_EQ(line.column(15), line.column(9));
        EXPECT_NEAR(val(line.column(8)), val(line.column(9)) / val(line.column(5)), 0.00005);
    }
}

TEST_F(ReceivedTest, SpreadTakesReturnedLinesWithTheOppositeSign) {
    auto& form = openEditor();
    addSoldLine(form, "Basmati Rice", 3, 40, "120.00", 1, 4);
    addSoldLine(form, "White Sugar", 1, 20.35, "20.35", 2, 4);
    form.lvwBillItems.ListItems.Item(2).setColumn(14, "1");  // returned
    for (double accepted : {99.0, 100.0, 101.0, 99.65}) {
        SCOPED_TRACE(accepted);
        form.spreadReceivedAmount(accepted);
        EXPECT_NEAR(lineSum(form), accepted, 1e-9);
        EXPECT_GT(val(form.lvwBillItems.ListItems.Item(2).column(9)), 0);
    }
}

}  // namespace
}  // namespace siq::testing
