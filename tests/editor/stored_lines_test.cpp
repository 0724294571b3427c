// Stored lines read back into the item list: every kind of line with the texts the clerk saw,
// names when a document opens and codes when a proforma is copied, empty where the row that
// names it is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/document_lines.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "support/demo_workspace.h"

namespace siq::testing {
namespace {

struct ListForm : forms::Form {
    ListForm() : Form("ListForm") {}
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
};

// Code, description, packing, unit, base unit, quantity, amount, item code.
constexpr int kColumns[] = {1, 2, 3, 4, 6, 7, 9, 22};
using Texts = std::vector<std::string>;

class StoredLinesTest : public DemoWorkspaceTest {
  protected:
    StoredLinesTest() : DemoWorkspaceTest("stored-lines") {}

    void SetUp() override {
        DemoWorkspaceTest::SetUp();
        const char* lines[] = {
            // sold: Basmati Rice in bags of 5 kg
            "(1, 900, 1, 5, 2, 2, 10, 25, 0, 0)",
            // returned: quantity in reqqty, idquantity names the returned invoice
            "(1, 900, 2, 1, 1, 1, 77, 12.5, 3, 1)",
            // free quantity at no price
            "(1, 900, 3, 1, 2, 1, 1, 0, 0, 0)",
            // its packing and unit rows are gone
            "(1, 900, 4, 999, 998, 1, 1, 4, 0, 0)",
            // its description view row is gone
            "(1, 900, 5, 1, 1, 1, 1, 6, 0, 0)",
            // the same item on a second line
            "(1, 900, 1, 1, 1, 1, 4, 8, 0, 0)",
            // an item no longer in the catalogue
            "(1, 900, 555, 1, 1, 1, 1, 1, 0, 0)",
        };
        for (const char* values : lines)
            conn->Execute(
                std::string("insert into losSIQuotationDetail (idShopId, idInvoiceId, "
                            "idItemId, idPackingTypeId, idPUnitId, idPQuantity, idQuantity, "
                            "idUnitPrice, reqqty, idRateType) values ") +
                values);
        conn->Execute("update losSIQuotationDetail set idFreeQuantity = 2 where idItemId = 3");
        conn->Execute("drop view vwItemDescription");
        conn->Execute(
            "create view vwItemDescription as select ItemId, ItemDescription from aItem "
            "where ItemId <> 5");
    }

    std::vector<Texts> load(editor::PackingTexts texts) {
        ListForm form;
        auto rows = conn->Execute(
            "select * from losSIQuotationDetail where idInvoiceId = 900 order by idDetailId");
        editor::addStoredItemLines(*conn, form.lvwBillItems, *rows, texts);
        std::vector<Texts> shown;
        for (int i = 1; i <= form.lvwBillItems.ListItems.Count(); ++i) {
            Texts line;
            for (int c : kColumns) line.push_back(form.lvwBillItems.ListItems.Item(i).column(c));
            shown.push_back(line);
        }
        return shown;
    }
};

TEST_F(StoredLinesTest, OpeningShowsTheNamesOfEveryKindOfLine) {
    const std::vector<Texts> expected = {
        {"GR001", "Basmati Rice", "Bag of 5 kg", "Kilogram", "Kilogram", "10.000", "25.00",
         "GR001"},
        {" ", "White Sugar", "Piece", "Piece", "Kilogram", "3.000", "(12.50)", "GR002"},
        {"GR003", "Wheat Flour", "Piece", "Kilogram", "Kilogram", "1.000", "0.00", "GR003"},
        {"GR004", "Fresh Milk", "", "", "Litre", "1.000", "4.00", "GR004"},
        {"GR005", "", "Piece", "Piece", "Piece", "1.000", "6.00", "GR005"},
        {"GR001", "Basmati Rice", "Piece", "Piece", "Kilogram", "4.000", "8.00", "GR001"},
        {"", "", "Piece", "Piece", "", "1.000", "1.00", ""},
    };
    EXPECT_EQ(load(editor::PackingTexts::Names), expected);
}

TEST_F(StoredLinesTest, CopyingAProformaShowsTheCodes) {
    const std::vector<Texts> expected = {
        {"GR001", "Basmati Rice", "BG5", "KG", "KG", "10.000", "25.00", "GR001"},
        {" ", "White Sugar", "PC", "PCS", "KG", "3.000", "(12.50)", "GR002"},
        {"GR003", "Wheat Flour", "PC", "KG", "KG", "1.000", "0.00", "GR003"},
        {"GR004", "Fresh Milk", "", "", "LTR", "1.000", "4.00", "GR004"},
        // the copy reads the description from the item itself
        {"GR005", "Yoghurt Cup", "PC", "PCS", "PCS", "1.000", "6.00", "GR005"},
        {"GR001", "Basmati Rice", "PC", "PCS", "KG", "4.000", "8.00", "GR001"},
        {"", "", "PC", "PCS", "", "1.000", "1.00", ""},
    };
    EXPECT_EQ(load(editor::PackingTexts::Codes), expected);
}

// The stored numbers of a sold and a returned line, each in its own column and format.
TEST_F(StoredLinesTest, EveryStoredNumberLandsInItsColumn) {
    conn->Execute(
        "update losSIQuotationDetail set idItemTaxAmount = 5, idItemTaxPercentage = 12.5, "
        "idItemTaxCategory = 3, idActualUnitPrice = 13.25, idCostPrice = 9.5, idBlockPrice = 11, "
        "idGuarantee = '1 year', idDescription = 'gift wrap', idGodownId = 4 "
        "where idInvoiceId = 900 and idItemId = 1 and idPQuantity = 2");
    ListForm form;
    auto rows = conn->Execute(
        "select * from losSIQuotationDetail where idInvoiceId = 900 order by idDetailId");
    editor::addStoredItemLines(*conn, form.lvwBillItems, *rows, editor::PackingTexts::Names);
    const int columns[] = {5,  8,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                           19, 20, 21, 23, 24, 25, 26, 27, 28, 29};
    auto shown = [&](int line) {
        Texts texts;
        for (int c : columns) texts.push_back(form.lvwBillItems.ListItems.Item(line).column(c));
        return texts;
    };
    EXPECT_EQ(shown(1), (Texts{"2.000", "12.50",     "1",   "5",  "2",    "13.25", "0",
                               "25.00", "gift wrap", "4",   "10", "9.50", "11.00", "1 year",
                               "0.000", "12.5",      "2.5", "5",  "3",    "10.00", "20.00"}));
    // its quantity comes from reqqty; idquantity, the returned invoice, goes to column 18
    EXPECT_EQ(shown(2), (Texts{"1.000", "12.50", "2", "1",  "1",    "0.00",  "1",
                               "12.50", "",      "0", "77", "0.00", "",      "",
                               "0.000", "0",     "0", "0",  "0",    "12.50", "12.50"}));
}

}  // namespace
}  // namespace siq::testing
