// Sold and returned lines of a document, and the lines of an invoice read by number.
#include <string>
#include <vector>

#include "editor/line_records.h"
#include "records_fixture.h"

using siq::editor::invoiceLinesByNumber;
using siq::editor::writeReturnedLines;
using siq::editor::writeSoldLines;

namespace {

// An item line as item entry leaves it: 28 columns, the ones the writers read filled in.
std::vector<std::string> itemLine(const std::string& item, const std::string& packQty,
                                  const std::string& qty, const std::string& returned = "0") {
    // For sold lines the columns map as follows: 5 is the pack quantity, 7 the quantity, 9 the
    // unit price, 10 the item, 11 and 12 the packing type and unit, 13 the actual price, 16 the
    // description, 19 the cost, 20 the block price, 21 the guarantee, and 24, 26 and 27 the tax.
    // Column 14 marks a returned line, and 17 and 23 appear only in returned rows, as godown and
    // free quantity.
    std::vector<std::string> c(29);
    c[0] = "1";
    c[5] = packQty;
    c[7] = qty;
    c[9] = "240.00";     // line amount
    c[10] = item;        // item id
    c[11] = "7";         // packing type
    c[12] = "3";         // unit
    c[13] = "120.0000";  // actual rate
    c[14] = returned;
    c[16] = "Gift wrap, don't bend";
    c[17] = "2";  // godown of a returned line
    c[18] = "1";  // returned line: the returned invoice's id
    c[19] = "84";
    c[20] = "108.00";
    c[21] = "1 year";
    c[23] = "0.5";
    c[24] = "6";
    c[26] = "13.5849";
    c[27] = "1";
    return c;
}

const char* kSoldColumns =
    "select idItemId, idPackingTypeId, idPUnitId, idPQuantity, idQuantity, idUnitPrice, "
    "idActualUnitPrice, idGodownId, locationid, shipmentid, reqqty, idFreeQuantity, idCostPrice, "
    "idDescription, idBlockPrice, idGuarantee, idItemTaxPercentage, idItemTaxAmount, "
    "idItemTaxCategory, idRateType from losSIQuotationDetail ";

}  // namespace

using LineRecords = RecordsDb;

TEST_F(LineRecords, SoldLinesTakeTheirColumnsFromTheList) {
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("4", "2", "12"));
    conn->BeginTrans();
    writeSoldLines(ctx, 9, false, lists.lvwBillItems);
    conn->CommitTrans();
    // Godown, location and shipment are all 1, reqqty and free quantity are 0, and a sold line has
    // idRateType 0.
    EXPECT_EQ(rows(std::string(kSoldColumns) + "where idInvoiceId = 9 and idShopId = 1"),
              std::vector<std::string>{"4|7|3|2|12|240|120|1|1|1|0|0|84|Gift wrap, don't "
                                       "bend|108|1 year|6|13.5849|1|0"});
}

TEST_F(LineRecords, PackQuantityIsItsLeadingNumberAndBlankIsZero) {
    EditorLists lists;
    // The leading number of the pack text is stored: "3 box" gives 3, and blank or spaces give 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "0"}, {"   ", "0"}, {"2.5", "2.5"}, {"3 box", "3"}, {" 4", "4"}};
    for (const auto& [text, stored] : cases) addLine(lists.lvwBillItems, itemLine("4", text, "1"));
    writeSoldLines(ctx, 9, false, lists.lvwBillItems);
    const auto stored = rows(
        "select idPQuantity from losSIQuotationDetail where idInvoiceId = 9 order by idDetailId");
    ASSERT_EQ(stored.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(stored[i], cases[i].second) << "pack text '" << cases[i].first << "'";
    }
}

TEST_F(LineRecords, ResaveReplacesSoldLinesOnlyOfThatDocument) {
    // Demo SQ7 (id 7) holds two returned lines; SQ1 (id 1) three sold lines.
    const auto returnedBefore =
        rows("select * from losSIQuotationDetail where idInvoiceId = 7 and idRateType = 1");
    // Document 7's returned lines (rate type 1) are captured first, so the test can compare them
    // after the sold lines are rewritten.
    ASSERT_EQ(returnedBefore.size(), 2u);
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("4", "1", "6"));
    addLine(lists.lvwBillItems, itemLine("15", "2", "2"));
    writeSoldLines(ctx, 7, true, lists.lvwBillItems);
    // Removing index 1 leaves only item 15, so indexes count from 1.
    lists.lvwBillItems.ListItems.Remove(1);
    writeSoldLines(ctx, 7, true, lists.lvwBillItems);
    // A second identical rewrite adds nothing, so the rewrite replaces rather than adds.
    writeSoldLines(ctx, 7, true, lists.lvwBillItems);

    EXPECT_EQ(rows("select idItemId from losSIQuotationDetail where idInvoiceId = 7 and "
                   "idShopId = 1 and idRateType = 0"),
              std::vector<std::string>{"15"});
    // Rewriting sold lines leaves returned lines exactly as they were, column for column.
    EXPECT_EQ(rows("select * from losSIQuotationDetail where idInvoiceId = 7 and idRateType = 1"),
              returnedBefore);
    EXPECT_EQ(
        first("select count(*) from losSIQuotationDetail where idInvoiceId = 1 and idShopId = 1"),
        "3");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idInvoiceId = 7 and "
                    "idShopId = 2"),
              "0");
}

// A line marked returned is stored once, as a returned line naming its invoice: never also as a
// sold line, on the first save or on any later one.
TEST_F(LineRecords, ReturnedLinesAreNeverWrittenAsSoldLines) {
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("15", "2", "2"));
    addLine(lists.lvwBillItems, itemLine("4", "1", "6", "1"));
    // The first pass saves a new document and the next two re-save it. Each pass writes both sold
    // and returned lines, as a save does.
    for (const bool existing : {false, true, true}) {
        writeSoldLines(ctx, 9, existing, lists.lvwBillItems);
        writeReturnedLines(ctx, 9, lists.lvwBillItems);
    }
    const std::string lines =
        "select idItemId, idQuantity, reqqty from losSIQuotationDetail "
        "where idInvoiceId = 9 and idShopId = 1 and idRateType = ";
    EXPECT_EQ(rows(lines + "0"), std::vector<std::string>{"15|2|0"});
    // In a returned row the typed quantity 6 lands in reqqty, and idQuantity holds 1.
    EXPECT_EQ(rows(lines + "1"), std::vector<std::string>{"4|1|6"});
}

TEST_F(LineRecords, ReturnedLinesReplaceTheReturnedOnesOfTheDocument) {
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("4", "1", "6", "1"));
    addLine(lists.lvwBillItems, itemLine("15", "2", "2", "0"));  // not returned
    // A return mark of "1.0" counts as returned just like "1", while "0" does not.
    addLine(lists.lvwBillItems, itemLine("1", "3", "15", "1.0"));
    writeReturnedLines(ctx, 7, lists.lvwBillItems);

    // Returned lines take godown 2 and free quantity 0.5 from their own columns, and leave
    // description and block price NULL.
    EXPECT_EQ(rows("select idItemId, idPackingTypeId, idPUnitId, idPQuantity, idQuantity, "
                   "idUnitPrice, idActualUnitPrice, idGodownId, locationid, shipmentid, reqqty, "
                   "idFreeQuantity, idCostPrice, idDescription, idBlockPrice, idRateType from "
                   "losSIQuotationDetail where idInvoiceId = 7 and idShopId = 1 order by "
                   "idDetailId"),
              (std::vector<std::string>{"4|7|3|1|1|240|120|2|1|1|6|0.5|84|NULL|NULL|1",
                                        "1|7|3|3|1|240|120|2|1|1|15|0.5|84|NULL|NULL|1"}));
    // Sold lines of a document (the two unmarked ones) stay when its returned lines are
    // written again.
    addLine(lists.lvwBillItems, itemLine("9", "1", "24", "0"));
    // The added item 9 makes two unmarked lines (15 and 9), and each line kind keeps its own count
    // of two.
    writeSoldLines(ctx, 7, true, lists.lvwBillItems);
    writeReturnedLines(ctx, 7, lists.lvwBillItems);
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idInvoiceId = 7 and "
                    "idRateType = 0"),
              "2");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idInvoiceId = 7 and "
                    "idRateType = 1"),
              "2");
}

TEST_F(LineRecords, ReturnedLineShipmentIsTheShopsLowestOrOne) {
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("4", "1", "6", "1"));
    // Raising shop 1's stock shipment ids by 4 makes the lowest 5, and the returned line takes it.
    conn->Execute("update mosShopStock set shipmentid = shipmentid + 4 where ShopId = 1");
    writeReturnedLines(ctx, 7, lists.lvwBillItems);
    EXPECT_EQ(first("select shipmentid from losSIQuotationDetail where idInvoiceId = 7 and "
                    "idRateType = 1"),
              "5");
    ctx.intShopID = 2;  // no stock rows at all
    // Shop 2 has no stock rows, so the shipment falls back to 1.
    writeReturnedLines(ctx, 2, lists.lvwBillItems);
    EXPECT_EQ(first("select shipmentid from losSIQuotationDetail where idInvoiceId = 2 and "
                    "idShopId = 2 and idRateType = 1"),
              "1");
}

TEST_F(LineRecords, SoldLinesTakeTheLowestGodown) {
    // With godown 1 gone, sold lines take the lowest remaining godown, 2.
    conn->Execute("delete from aGodown where GodownId = 1");
    EditorLists lists;
    addLine(lists.lvwBillItems, itemLine("4", "1", "6"));
    writeSoldLines(ctx, 9, false, lists.lvwBillItems);
    EXPECT_EQ(first("select idGodownId from losSIQuotationDetail where idInvoiceId = 9"), "2");
}

TEST_F(LineRecords, InvoiceLinesByNumberOfTheShopOnly) {
    auto lines = invoiceLinesByNumber(ctx, "SQ1");
    std::vector<std::string> items;
    // The recordset yields SQ1's items in the order 1, 4, 15.
    for (; !lines->Eof(); lines->MoveNext()) items.push_back((*lines)["idItemId"].toString());
    EXPECT_EQ(items, (std::vector<std::string>{"1", "4", "15"}));

    // An unknown number, a number holding a quote and an always-true condition, and shop 2's plain
    // number "1" all find no lines in shop 1. So the typed text is matched as one whole value
    // within the shop.
    for (const std::string typed : {"SQ99", "SQ1' or '1'='1", "1"}) {
        auto none = invoiceLinesByNumber(ctx, typed);
        EXPECT_TRUE(none->Eof()) << typed;
    }
    ctx.intShopID = 2;
    // In shop 2, whose documents carry plain numbers, "1" does find lines.
    EXPECT_FALSE(invoiceLinesByNumber(ctx, "1")->Eof());
}
