// Every value of a sold line reaches its own column of the stored line. The writer names the
// columns one by one, so two values trading places would pass every count of rows.
#include "save/save_fixture.h"

namespace siq::testing {
namespace {

struct StoredColumn {
    const char* column;
    double number;  // when `text` is nullptr
    const char* text = nullptr;
};

class StoredSoldLineTest : public SaveTest {};

TEST_F(StoredSoldLineTest, EveryValueOfTheLineLandsInItsColumn) {
    auto& form = openEditor();
    fillDocument(form, "COLUMNS");
    // Line 1 (item 6) with a value of its own in every column the save writes.
    BillLine line(form.lvwBillItems.ListItems.Item(1));
    line.setPackingQty(3);
    line.setQuantity(36);
    line.setAmount(47.7);
    line.setActualRate(15.8);
    line.setCostPrice(11.25);
    line.setNote("gift wrap");
    line.setBlockPrice(13.5);
    line.setGuarantee("one year");
    line.setTaxPercent(6.5);
    line.setTaxAmount(2.91);
    line.setTaxCategory(4);
    line.setUnitId(2);
    host.queueAnswer("Do you want to print bill ?", forms::vbNo);

    form.cmdOk_Click();

    ASSERT_EQ(forms::findLoaded("frmINV"), nullptr) << lastMessage();
    const std::string id =
        first("select ihInvoiceId from losSIQuotationHeader where ihReferenceNo = 'COLUMNS'");
    const std::string godown = first("select min(godownid) from aGodown");
    for (const StoredColumn& c : {
             StoredColumn{"idShopId", 1},
             StoredColumn{"idInvoiceId", std::stod(id)},
             StoredColumn{"idItemId", 6},
             StoredColumn{"idPackingTypeId", 5},
             StoredColumn{"idPUnitId", 2},
             StoredColumn{"idPQuantity", 3},
             StoredColumn{"idQuantity", 36},
             StoredColumn{"idUnitPrice", 47.7},
             StoredColumn{"idActualUnitPrice", 15.8},
             StoredColumn{"idGodownId", std::stod(godown)},
             StoredColumn{"locationid", 1},
             StoredColumn{"shipmentid", 1},
             StoredColumn{"reqqty", 0},
             StoredColumn{"idFreeQuantity", 0},
             StoredColumn{"idCostPrice", 11.25},
             StoredColumn{"idDescription", 0, "gift wrap"},
             StoredColumn{"idBlockPrice", 13.5},
             StoredColumn{"idGuarantee", 0, "one year"},
             StoredColumn{"idItemTaxPercentage", 6.5},
             StoredColumn{"idItemTaxAmount", 2.91},
             StoredColumn{"idItemTaxCategory", 4},
             StoredColumn{"idRateType", 0},
         }) {
        SCOPED_TRACE(c.column);
        const std::string stored =
            first(std::string("select ") + c.column +
                  " from losSIQuotationDetail where idInvoiceId = " + id + " and idItemId = 6");
        if (c.text)
            EXPECT_EQ(stored, c.text);
        else
            EXPECT_DOUBLE_EQ(std::stod(stored), c.number);
    }
}

}  // namespace
}  // namespace siq::testing
