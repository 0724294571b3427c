// RefreshEditorTotals against tables of item lines.
#include <string>
#include <vector>

#include "common/amount_in_words.h"
#include "editor/editor_totals.h"
#include "editor_fixture.h"

namespace siq::testing {
namespace {

struct TotalsCase {
    const char* name;
    std::vector<std::vector<std::pair<int, std::string>>> lines;  // column -> text
    const char* tax;
    const char* bill;
    const char* grand;
    const char* net;
};

class TotalsTest : public EditorTest {};

TEST_F(TotalsTest, BoxesAndWordsFollowTheLines) {
    const std::vector<TotalsCase> cases = {
        {"empty list", {}, "0", "0", "0", "0.00"},
        {"actual rate at the rate without tax counts rate x packs",
         {{{5, "2"}, {9, "23"}, {13, "10"}, {26, "3"}, {28, "10"}}},
         "3.00",
         "23",
         "20.00",
         "23.00"},
        {"actual rate below the rate without tax counts the amount",
         {{{5, "2"}, {9, "19.5"}, {13, "8"}, {26, "1.25"}, {28, "10"}}},
         "1.25",
         "19.5",
         "19.50",
         "19.50"},
        {"without tax and a blank rate without tax",
         {{{5, "3.000"}, {9, "37.50"}, {13, "12.5"}}, {{5, "1"}, {9, "0.125"}, {13, "0.125"}}},
         "0.00",
         "37.625",
         "37.63",
         "37.625"},
        {"mixed lines, non-numeric text counts 0",
         {{{5, "2"}, {9, "23"}, {13, "10"}, {26, "3"}, {28, "10"}},
          {{5, "1"}, {9, "19.5"}, {13, "8"}, {26, "abc"}, {28, "10"}}},
         "3.00",
         "42.5",
         "39.50",
         "42.50"},
    };
    auto& form = openEditor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.lvwBillItems.ListItems.Clear();
        for (const auto& cells : c.lines) {
            auto& item = form.lvwBillItems.ListItems.Add(-1, "", "1");
            for (const auto& [column, text] : cells) item.setColumn(column, text);
        }
        RefreshEditorTotals();
        EXPECT_EQ(form.txtTotalTax.Text(), c.tax);
        EXPECT_EQ(form.txtBillTotal.Text(), c.bill);
        EXPECT_EQ(form.txtGrandTotal.Text(), c.grand);
        EXPECT_EQ(form.txtInvoiceAmount.Text(), c.net);
        EXPECT_EQ(form.txtWords.Text(), fnAmountInWords(c.net));
    }
}

TEST_F(TotalsTest, WithoutALoadedEditorItRaises) {
    EXPECT_THROW(RefreshEditorTotals(), std::exception);
}

TEST_F(TotalsTest, OtherChargeTotalShowsTheGrandTotalTruncatedWhenTheShopTruncates) {
    auto& form = openEditor();  // shop 1 truncates
    form.txtGrandTotal.setText("152.75");
    form.txtOtherTotal.setText("5");
    EXPECT_EQ(form.lblTotal.Caption(), "152.00");
    EXPECT_EQ(form.txtWords.Text(), fnAmountInWords("152.00"));
}

TEST_F(TotalsTest, OtherChargeTotalShowsTheWholeGrandTotalOtherwise) {
    setCaller(2, "Q");
    auto& form = openEditor();
    form.txtGrandTotal.setText("152.75");
    form.txtOtherTotal.setText("5");
    EXPECT_EQ(form.lblTotal.Caption(), "152.75");
}

}  // namespace
}  // namespace siq::testing
