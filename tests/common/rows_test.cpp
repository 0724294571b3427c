// Each typed row writes a field into its list's cell in the list's own format and reads it back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/rows/allocation_row.h"
#include "common/rows/bill_line.h"
#include "common/rows/charge_line.h"
#include "common/rows/godown_row.h"
#include "common/rows/grid_line_rows.h"
#include "platform/forms/forms.h"

namespace siq {
namespace {

// Adds one item to each list and sets two rows on each grid, so every row object below can point
// at item 1 or grid row 1 without adding one first.
class ListsForm : public forms::Form {
  public:
    ListsForm() : Form("frmRowsTest") {
        lvwBillItems.ListItems.Add();
        lvwOthers.ListItems.Add();
        lvwAll.ListItems.Add();
        lvwGodown.ListItems.Add();
        // Eight columns reach column 7, the highest column the location and expiry rows write.
        for (auto* grid : {&flxLocations, &flxexpiry}) {
            grid->setCols(8);
            grid->setRows(2);
        }
    }
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
    forms::ListView lvwOthers{*this, "lvwOthers"};
    forms::ListView lvwAll{*this, "lvwAll"};
    forms::ListView lvwGodown{*this, "lvwGodown"};
    forms::FlexGrid flxLocations{*this, "flxLocations"};
    forms::FlexGrid flxexpiry{*this, "flxexpiry"};
};

// One field: what is written, the cell it lands in with its text, and the value read back.
template <class Row>
struct Field {
    const char* name;
    std::function<void(Row&)> write;
    int column;
    // This is the exact text the cell must hold after write, compared as a string, so the number
    // of decimals shown is checked too.
    std::string cell;
    // It is left empty when the field has no getter; checkFields then checks only the cell text.
    std::function<double(const Row&)> read;
    double value;
};

// Runs the fields in order on one row, so a field that writes a column again, such as the rate
// rounding case, finds the cell as the earlier field left it. The row arrives by value, and the
// AllocationRow test shows the copy writes the same list cells the caller's row reads.
template <class Row>
void checkFields(forms::Control& list, Row row, int gridRow,
                 const std::vector<Field<Row>>& fields) {
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        f.write(row);
        // The check reads through the list's own cell accessor rather than the row, so a row that
        // writes the wrong column fails here even when its getter agrees with itself.
        EXPECT_EQ(list.cell(gridRow, f.column).toString(), f.cell);
        if (f.read) {
            // Values come back parsed from the cell text, so a rounded display also rounds what is
            // read: 1.234567 shows as 1.2346 and reads back as 1.2346.
            EXPECT_DOUBLE_EQ(f.read(row), f.value);
        }
    }
}

TEST(RowsTest, BillLineWritesEachColumnInItsFormatAndReadsItBack) {
    ListsForm form;
    using R = BillLine;
    // Columns 0 to 29 are taken in order; where two fields share a column the second overwrites
    // the first. Quantities show three decimals, rates and amounts two to four, tax figures no
    // padding, and the ...Text setters keep the text as typed.
    const std::vector<Field<R>> fields = {
        {"line number", [](R& r) { r.setLineNumber(3); }, 0, "3", nullptr, 0},
        {"code", [](R& r) { r.setCode("C1"); }, 1, "C1", nullptr, 0},
        {"description", [](R& r) { r.setDescription("Rice 'basmati'"); }, 2, "Rice 'basmati'",
         nullptr, 0},
        {"packing name", [](R& r) { r.setPackingName("Bag"); }, 3, "Bag", nullptr, 0},
        {"unit name", [](R& r) { r.setUnitName("Kg"); }, 4, "Kg", nullptr, 0},
        {"packing qty", [](R& r) { r.setPackingQty(2.5); }, 5, "2.500",
         [](const R& r) { return r.packingQty(); }, 2.5},
        {"base unit", [](R& r) { r.setBaseUnitName("Gram"); }, 6, "Gram", nullptr, 0},
        {"quantity", [](R& r) { r.setQuantity(1234.5); }, 7, "1234.500",
         [](const R& r) { return r.quantity(); }, 1234.5},
        {"rate", [](R& r) { r.setRate(10.5); }, 8, "10.50", [](const R& r) { return r.rate(); },
         10.5},
        {"rate rounds at four", [](R& r) { r.setRate(1.234567); }, 8, "1.2346",
         [](const R& r) { return r.rate(); }, 1.2346},
        {"amount", [](R& r) { r.setAmount(47.7); }, 9, "47.70",
         [](const R& r) { return r.amount(); }, 47.7},
        {"returned amount in parentheses", [](R& r) { r.setReturnedAmount(12.5); }, 9, "(12.50)",
         [](const R& r) { return r.amount(); }, 12.5},
        {"item id", [](R& r) { r.setItemId(6); }, 10, "6",
         [](const R& r) { return double(r.itemId()); }, 6},
        {"packing type id", [](R& r) { r.setPackingTypeId(10); }, 11, "10",
         [](const R& r) { return double(r.packingTypeId()); }, 10},
        {"unit id", [](R& r) { r.setUnitId(4); }, 12, "4",
         [](const R& r) { return double(r.unitId()); }, 4},
        {"actual rate", [](R& r) { r.setActualRate(9); }, 13, "9.00",
         [](const R& r) { return r.actualRate(); }, 9},
        {"actual rate as typed", [](R& r) { r.setActualRateText("9.5"); }, 13, "9.5",
         [](const R& r) { return r.actualRate(); }, 9.5},
        {"returned", [](R& r) { r.setReturned(true); }, 14, "1",
         [](const R& r) { return double(r.isReturned()); }, 1},
        {"sold", [](R& r) { r.setReturned(false); }, 14, "0",
         [](const R& r) { return double(r.isReturned()); }, 0},
        {"loaded amount", [](R& r) { r.setLoadedAmount(108); }, 15, "108.00",
         [](const R& r) { return r.loadedAmount(); }, 108},
        {"note", [](R& r) { r.setNote("Deliver Friday"); }, 16, "Deliver Friday", nullptr, 0},
        {"no godown", [](R& r) { r.setNoGodown(); }, 17, " ",
         [](const R& r) { return double(r.godownId()); }, 0},
        {"godown", [](R& r) { r.setGodownId(2); }, 17, "2",
         [](const R& r) { return double(r.godownId()); }, 2},
        {"returned invoice", [](R& r) { r.setReturnedInvoiceId(41); }, 18, "41",
         [](const R& r) { return r.returnedInvoiceId(); }, 41},
        {"cost price", [](R& r) { r.setCostPrice(7.125); }, 19, "7.125",
         [](const R& r) { return r.costPrice(); }, 7.125},
        {"cost price as typed", [](R& r) { r.setCostPriceText("05.00"); }, 19, "05.00",
         [](const R& r) { return r.costPrice(); }, 5},
        {"block price", [](R& r) { r.setBlockPrice(3.0); }, 20, "3.00",
         [](const R& r) { return r.blockPrice(); }, 3},
        {"block price Null", [](R& r) { r.setBlockPrice(Variant::null()); }, 20, "",
         [](const R& r) { return r.blockPrice(); }, 0},
        {"guarantee", [](R& r) { r.setGuarantee("One year"); }, 21, "One year", nullptr, 0},
        {"item code", [](R& r) { r.setItemCode("RICE5"); }, 22, "RICE5", nullptr, 0},
        {"free qty", [](R& r) { r.setFreeQty(1); }, 23, "1.000",
         [](const R& r) { return r.freeQty(); }, 1},
        {"tax percent", [](R& r) { r.setTaxPercent(12.5); }, 24, "12.5",
         [](const R& r) { return r.taxPercent(); }, 12.5},
        {"tax per unit", [](R& r) { r.setTaxPerUnit(0.25); }, 25, "0.25",
         [](const R& r) { return r.taxPerUnit(); }, 0.25},
        {"tax amount", [](R& r) { r.setTaxAmount(2); }, 26, "2",
         [](const R& r) { return r.taxAmount(); }, 2},
        {"tax category", [](R& r) { r.setTaxCategory(3); }, 27, "3",
         [](const R& r) { return double(r.taxCategory()); }, 3},
        {"rate without tax", [](R& r) { r.setRateWithoutTax(9.5); }, 28, "9.50",
         [](const R& r) { return r.rateWithoutTax(); }, 9.5},
        {"amount without tax", [](R& r) { r.setAmountWithoutTax(95); }, 29, "95.00",
         [](const R& r) { return r.amountWithoutTax(); }, 95},
    };
    // Checks against grid row 1, the one bill item the form added.
    checkFields(form.lvwBillItems, BillLine(form.lvwBillItems.ListItems.Item(1)), 1, fields);
}

// A heading names the column under it; ids stay out of sight, and the cost-price switch and
// the currency heading find their columns.
TEST(RowsTest, BillLineHeadingsStandAboveTheirColumns) {
    ListsForm form;
    auto& headers = form.lvwBillItems.ColumnHeaders;
    // The headings go in after the item exists; the count must match kColumns first, or headed
    // below could miss a column.
    BillLine::addColumnHeaders(form.lvwBillItems);
    ASSERT_EQ(headers.Count(), BillLine::kColumns);
    BillLine line(form.lvwBillItems.ListItems.Item(1));
    line.setDescription("Rice");
    line.setQuantity(2);
    line.setRate(10.5);
    line.setAmount(21);
    line.setItemId(6);
    line.setNote("Friday");
    line.setCostPrice(7.125);
    line.setGuarantee("One year");
    line.setFreeQty(1);
    line.setTaxAmount(2);
    // Here shown means the heading has a nonzero width; ItemId is the only hidden heading in this
    // list.
    const struct {
        const char* heading;
        std::string cell;
        bool shown;
    } cases[] = {
        {"Description", "Rice", true}, {"Qty", "2.000", true},
        {"Rate", "10.50", true},       {"Amount", "21.00", true},
        {"ItemId", "6", false},        {"Note", "Friday", true},
        {"Cost Price", "7.125", true}, {"Guarantee", "One year", true},
        {"Free Qty", "1.000", true},   {"Tax", "2", true},
    };
    // Returns the 1-based header whose text matches, or 0 when none does, which ASSERT_GT then
    // turns into a failure.
    auto headed = [&](const std::string& text) {
        for (int h = 1; h <= headers.Count(); ++h)
            if (headers.Item(h).Text() == text) return h;
        return 0;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const int h = headed(c.heading);
        ASSERT_GT(h, 0);
        // Header h stands above cell column h - 1, because headers count from 1 while cell column
        // 0 is the item text; Description, written to column 2, must therefore be header 3.
        EXPECT_EQ(form.lvwBillItems.cell(1, h - 1).toString(), c.cell);
        EXPECT_EQ(headers.Item(h).Width() > 0, c.shown);
    }
    BillLine::hideCostPrice(form.lvwBillItems);
    // Hiding the cost price is checked through its header's width alone.
    EXPECT_EQ(headers.Item(headed("Cost Price")).Width(), 0);
    BillLine::setAmountHeading(form.lvwBillItems, "Amount(Rf)");
    // The renamed heading still stands above the amount column, so it finds the 21.00 written
    // earlier.
    EXPECT_EQ(form.lvwBillItems.cell(1, headed("Amount(Rf)") - 1).toString(), "21.00");
}

// A row over a fresh item reads its unwritten cells as blank, zero or false instead of failing.
TEST(RowsTest, BillLineReadsEmptyAndForeignCells) {
    ListsForm form;
    BillLine line(form.lvwBillItems.ListItems.Item(1));
    EXPECT_TRUE(line.packingQtyBlank());
    EXPECT_TRUE(line.freeQtyBlank());
    EXPECT_EQ(line.amount(), 0);
    EXPECT_EQ(line.itemId(), 0);
    EXPECT_FALSE(line.isReturned());
    // Column 9 holds the amount. A leading space before the parentheses still counts as a returned
    // amount, and the value read is a positive 5.25.
    form.lvwBillItems.setCell(1, 9, Variant(std::string(" (5.25)")));
    EXPECT_TRUE(line.amountInParentheses());
    EXPECT_DOUBLE_EQ(line.amount(), 5.25);
    // Column 15 is the loaded amount: the number at the start of the text is read and the trailing
    // letters are dropped, giving 12.5.
    form.lvwBillItems.setCell(1, 15, Variant(std::string("12.5abc")));
    EXPECT_DOUBLE_EQ(line.loadedAmount(), 12.5);
    // Column 5, the packing quantity, also counts as blank when it holds only spaces.
    form.lvwBillItems.setCell(1, 5, Variant(std::string("  ")));
    EXPECT_TRUE(line.packingQtyBlank());
}

TEST(RowsTest, ChargeLineWritesEachColumn) {
    ListsForm form;
    using R = ChargeLine;
    // These are ChargeLine columns 0 to 4; the typed amount 7.5 overwrites the 25 in column 3.
    const std::vector<Field<R>> fields = {
        {"line number", [](R& r) { r.setLineNumber(1); }, 0, "1", nullptr, 0},
        {"account name", [](R& r) { r.setAccountName("Freight"); }, 1, "Freight", nullptr, 0},
        {"description", [](R& r) { r.setDescription("Lorry"); }, 2, "Lorry", nullptr, 0},
        {"amount", [](R& r) { r.setAmount(25); }, 3, "25.00", [](const R& r) { return r.amount(); },
         25},
        {"amount as typed", [](R& r) { r.setAmountText("7.5"); }, 3, "7.5",
         [](const R& r) { return r.amount(); }, 7.5},
        {"account id", [](R& r) { r.setAccountId(17); }, 4, "17",
         [](const R& r) { return double(r.accountId()); }, 17},
    };
    checkFields(form.lvwOthers, ChargeLine(form.lvwOthers.ListItems.Item(1)), 1, fields);
    form.lvwOthers.ListItems.Add();
    // A second item holding 2.25 makes chargeTotal add the amounts read from each item: 7.5, the
    // last amount written to item 1, plus 2.25 gives 9.75.
    ChargeLine(form.lvwOthers.ListItems.Item(2)).setAmount(2.25);
    EXPECT_DOUBLE_EQ(chargeTotal(form.lvwOthers), 9.75);
}

TEST(RowsTest, AllocationRowWritesEachColumnAndCopiesTheStockPlace) {
    ListsForm form;
    using R = AllocationRow;
    // These are allocation columns 2 and 9 to 20. Quantities here show five decimals, where a bill
    // line shows three.
    const std::vector<Field<R>> fields = {
        {"item id", [](R& r) { r.setItemId(5); }, 2, "5",
         [](const R& r) { return double(r.itemId()); }, 5},
        {"packing type", [](R& r) { r.setPackingTypeId(10); }, 9, "10",
         [](const R& r) { return double(r.packingTypeId()); }, 10},
        {"unit", [](R& r) { r.setUnitId(3); }, 10, "3",
         [](const R& r) { return double(r.unitId()); }, 3},
        {"packing qty", [](R& r) { r.setPackingQty(2); }, 11, "2.00000",
         [](const R& r) { return r.packingQty(); }, 2},
        {"quantity", [](R& r) { r.setQuantity(12); }, 12, "12.00000",
         [](const R& r) { return r.quantity(); }, 12},
        {"rate", [](R& r) { r.setRate(54); }, 13, "54.00", [](const R& r) { return r.rate(); }, 54},
        {"actual rate", [](R& r) { r.setActualRate(54.125); }, 14, "54.125",
         [](const R& r) { return r.actualRate(); }, 54.125},
        {"free qty", [](R& r) { r.setFreeQty(1); }, 15, "1.00000",
         [](const R& r) { return r.freeQty(); }, 1},
        {"tax percent", [](R& r) { r.setTaxPercent(5); }, 16, "5",
         [](const R& r) { return r.taxPercent(); }, 5},
        {"tax amount", [](R& r) { r.setTaxAmount(5.4); }, 17, "5.4",
         [](const R& r) { return r.taxAmount(); }, 5.4},
        {"tax category", [](R& r) { r.setTaxCategory(2); }, 18, "2",
         [](const R& r) { return double(r.taxCategory()); }, 2},
        {"cost price", [](R& r) { r.setCostPrice(40); }, 19, "40.00",
         [](const R& r) { return r.costPrice(); }, 40},
        {"amount", [](R& r) { r.setAmount(108); }, 20, "108.00",
         [](const R& r) { return r.amount(); }, 108},
    };
    // It is kept as a local so that the isOf checks and the place copy act on the same list item
    // that checkFields' copy wrote to.
    AllocationRow row(form.lvwAll.ListItems.Item(1));
    checkFields(form.lvwAll, row, 1, fields);
    // isOf compares the item id 5 and packing type 10 read back from the list, so another packing
    // type fails.
    EXPECT_TRUE(row.isOf(5, 10));
    EXPECT_FALSE(row.isOf(5, 11));

    // The stock place travels as item entry's list shows it.
    auto& place = form.lvwGodown.ListItems.Item(1);
    // These are godown columns 0 to 8; column 0, holding 1, is the only one not copied below.
    const char* texts[] = {"1", "Main", "Shelf A", "S1", "150.000", "12.00000", "4", "7", "2"};
    for (int c = 0; c < 9; ++c) form.lvwGodown.setCell(1, c, Variant(std::string(texts[c])));
    row.setPlace(GodownRow(place));
    // The place lands reordered. Godown column 8 goes to column 0, 1 stays at 1, 6 goes to 3, 2 to
    // 4, 7 to 5, 3 to 6, 4 to 7 and 5 to 8. Column 2 keeps the item id 5 written earlier.
    const char* copied[] = {"2", "Main", "5", "4", "Shelf A", "7", "S1", "150.000", "12.00000"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(form.lvwAll.cell(1, c).toString(), copied[c]) << c;
    // The getters read the copied cells: godown id 2, location id 4 and shipment id 7 come from
    // godown columns 8, 6 and 7.
    EXPECT_EQ(row.godownId(), 2);
    EXPECT_EQ(row.locationId(), 4);
    EXPECT_EQ(row.shipmentId(), 7);
    EXPECT_DOUBLE_EQ(row.availableQty(), 150);
    EXPECT_DOUBLE_EQ(row.baseQty(), 12);
}

TEST(RowsTest, GodownRowChoosesPutsBackAndResets) {
    ListsForm form;
    GodownRow row(form.lvwGodown.ListItems.Item(1));
    auto cell = [&](int c) { return form.lvwGodown.cell(1, c).toString(); };
    // setChosen writes the pack quantity to column 9, the base quantity to column 5 with five
    // decimals, and the free quantity to column 10.
    row.setChosen(2, 12, 1);
    EXPECT_EQ(cell(9), "2.000");
    EXPECT_EQ(cell(5), "12.00000");
    EXPECT_EQ(cell(10), "1.000");
    EXPECT_DOUBLE_EQ(row.chosenPackQty(), 2);
    EXPECT_DOUBLE_EQ(row.chosenBaseQty(), 12);
    EXPECT_DOUBLE_EQ(row.chosenFreeQty(), 1);
    // putBackChosen writes the same three columns, but column 5 now gets three decimals, so 18
    // shows as 18.000 rather than 18.00000.
    row.putBackChosen(18, 3, 0.5);
    EXPECT_EQ(cell(5), "18.000");
    EXPECT_EQ(cell(9), "3.000");
    EXPECT_EQ(cell(10), "0.500");
    // resetChosen zeroes only columns 5 and 9; the free quantity in column 10 keeps 0.500.
    row.resetChosen();
    EXPECT_EQ(cell(5), "0.000");
    EXPECT_EQ(cell(9), "0.000");
    EXPECT_EQ(cell(10), "0.500");
    form.lvwGodown.setCell(1, 4, Variant(std::string("1500.000")));
    // showTips puts the column 4 quantity into that sub-item's tooltip with thousands separators
    // and two decimals, so 1500.000 becomes 1,500.00. available() still reads 1500 from the cell.
    row.showTips();
    EXPECT_EQ(row.item().ListSubItems(4).ToolTipText, "1,500.00");
    EXPECT_DOUBLE_EQ(row.available(), 1500);
}

TEST(RowsTest, LocationAndExpiryRowsWriteTheirColumnsAndNullPackings) {
    ListsForm form;
    using L = LocationRow;
    // These are location columns 1 to 7 on grid row 1; the packing id goes in as a Variant so that
    // it can also be Null.
    const std::vector<Field<L>> locations = {
        {"name", [](L& r) { r.setLocationName("Shelf A"); }, 1, "Shelf A", nullptr, 0},
        {"item qty", [](L& r) { r.setItemQty(4); }, 2, "4.000",
         [](const L& r) { return r.itemQty(); }, 4},
        {"location id", [](L& r) { r.setLocationId(3); }, 3, "3",
         [](const L& r) { return double(r.locationId()); }, 3},
        {"packing", [](L& r) { r.setPackingTypeId(Variant(10L)); }, 4, "10",
         [](const L& r) { return double(r.packingTypeId().toInt()); }, 10},
        {"packing qty", [](L& r) { r.setPackingQty(2); }, 5, "2.000",
         [](const L& r) { return r.packingQty(); }, 2},
        {"item id", [](L& r) { r.setItemId(6); }, 6, "6",
         [](const L& r) { return double(r.itemId()); }, 6},
        {"free qty", [](L& r) { r.setFreeQty(1); }, 7, "1.000",
         [](const L& r) { return r.freeQty(); }, 1},
    };
    // A grid row is named by its grid and row index rather than by a list item.
    LocationRow location(form.flxLocations, 1);
    checkFields(form.flxLocations, location, 1, locations);
    EXPECT_TRUE(location.isOf(6, 10));
    EXPECT_FALSE(location.isOf(6, 11));
    // Writing Null leaves column 4 as an empty string, and packingTypeId then reads back Null
    // rather than 0.
    location.setPackingTypeId(Variant::null());
    EXPECT_EQ(form.flxLocations.TextMatrix(1, 4), "");
    EXPECT_TRUE(location.packingTypeId().isNull());
    EXPECT_TRUE(location.isOf(6, 11));  // no packing given: any packing of the item

    using E = ExpiryRow;
    // These are expiry columns 1 to 5 and 7, with column 6 left unwritten. An empty Variant for
    // the packing writes an empty cell that reads back as Null, counted as 1.
    const std::vector<Field<E>> expiries = {
        {"date", [](E& r) { r.setExpiryDate("31/12/2027"); }, 1, "31/12/2027", nullptr, 0},
        {"item qty", [](E& r) { r.setItemQty(4.5); }, 2, "4.500",
         [](const E& r) { return r.itemQty(); }, 4.5},
        {"packing", [](E& r) { r.setPackingTypeId(Variant()); }, 3, "",
         [](const E& r) { return double(r.packingTypeId().isNull()); }, 1},
        {"packing qty", [](E& r) { r.setPackingQty(1); }, 4, "1.000",
         [](const E& r) { return r.packingQty(); }, 1},
        {"item id", [](E& r) { r.setItemId(6); }, 5, "6",
         [](const E& r) { return double(r.itemId()); }, 6},
        {"free qty", [](E& r) { r.setFreeQty(0); }, 7, "0.000",
         [](const E& r) { return r.freeQty(); }, 0},
    };
    checkFields(form.flxexpiry, ExpiryRow(form.flxexpiry, 1), 1, expiries);
}

}  // namespace
}  // namespace siq
