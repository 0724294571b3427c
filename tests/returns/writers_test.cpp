// The return writers against the demo database: each replaces its rows, the stock posts once.
#include <gtest/gtest.h>

#include "common/rows/grid_line_rows.h"
#include "returns/return_writers.h"
#include "returns_fixture.h"

namespace siq::testing {
namespace {

using WritersTest = ReturnsTest;

// The sold line is added next to the returned one, and the writer runs twice for document 50.
// Exactly one detail row must remain, so the second run replaces rather than adds and the sold
// line is not written. The row holds unit price 60 (from "(60.00)"), quantity 6, reqqty 5, godown
// 1 and rate type 1, and stock rises by 5 only once.
TEST_F(WritersTest, ReturnedLinesAreReplacedAndTheStockPostsOnce) {
    auto& ed = openReturn("RA");
    addReturnedLine(ed, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
    addSoldLine(ed, "not returned", 1, 2, "2.00", 15, 1);
    const std::string stock =
        "select isnull(sum(ssQuantity), 0) from mosShopStock where ShopId = 1 and ssItemId = 10";
    const std::string before = first(stock);
    for (int save = 0; save < 2; ++save)
        returns::UpdateReturnDetail(callerContext(), 50, ed.lvwBillItems, true);
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idShopId = 1 and "
                    "idInvoiceId = 50"),
              "1");
    EXPECT_EQ(rowOf("select idUnitPrice, idQuantity, reqqty, idGodownId, idRateType from "
                    "losSIQuotationDetail where idShopId = 1 and idInvoiceId = 50"),
              "60 6 5 1 1");
    EXPECT_EQ(first("select count(*) from mosStockPosting where spShopId = 1 and spInvoiceId = 50"),
              "1");
    EXPECT_DOUBLE_EQ(std::stod(first(stock)), std::stod(before) + 5);
}

// With the finished flag false, the detail is written but no stock posting is made for the
// document.
TEST_F(WritersTest, AnUnfinishedReturnPostsNoStock) {
    auto& ed = openReturn("RA");
    addReturnedLine(ed, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
    returns::UpdateReturnDetail(callerContext(), 50, ed.lvwBillItems, false);
    EXPECT_EQ(first("select count(*) from mosStockPosting where spInvoiceId = 50"), "0");
}

// Two expiry rows and one location row are filled in grid rows 1 and 2, and both writers run
// twice. The table must hold 2 and 1 rows. The date "15/04/2026" is read day first and stored as
// 2026-04-15, next to interface id 5010 and shop 1. An empty Variant packing type is stored as
// NULL, and a free quantity of 0.5 is kept as it is.
TEST_F(WritersTest, ArrivalsAreReplacedWithTheirCells) {
    auto& ed = openReturn("RA");
    // Three rows, of which only rows 1 and 2 are filled; row 0 is left untouched.
    ed.flxexpiry.setRows(3);
    ExpiryRow a(ed.flxexpiry, 1), b(ed.flxexpiry, 2);
    a.setExpiryDate("15/04/2026"), a.setItemQty(6), a.setPackingTypeId(Variant(7)),
        a.setPackingQty(1), a.setItemId(4), a.setFreeQty(0);
    b.setExpiryDate("2026-05-01"), b.setItemQty(2), b.setPackingTypeId(Variant()),
        b.setPackingQty(2), b.setItemId(15), b.setFreeQty(1);
    ed.flxLocations.setRows(2);
    LocationRow l(ed.flxLocations, 1);
    l.setLocationId(2), l.setItemQty(6), l.setPackingTypeId(Variant()), l.setPackingQty(1),
        l.setItemId(4), l.setFreeQty(0.5);
    for (int save = 0; save < 2; ++save) {
        returns::SaveReturnExpiries(callerContext(), 50, ed.flxexpiry);
        returns::SaveReturnLocations(callerContext(), 50, ed.flxLocations);
    }
    EXPECT_EQ(first("select count(*) from losExpiryArrivalDetails where eadTransactionId = 50"),
              "2");
    EXPECT_EQ(rowOf("select eadInterfaceId, eadShopId, eadDetailId, convert(varchar(10), "
                    "eadExpiryDate, 120), eadItemId, eadItemQty, eadPackingTypeId, eadPackingQty "
                    "from losExpiryArrivalDetails where eadTransactionId = 50 and eadDetailId = 1"),
              "5010 1 1 2026-04-15 4 6 7 1");
    EXPECT_EQ(rowOf("select eadPackingTypeId from losExpiryArrivalDetails where "
                    "eadTransactionId = 50 and eadDetailId = 2"),
              "NULL");
    EXPECT_EQ(first("select count(*) from losLocationArrivalDetails where ladTransId = 50"), "1");
    EXPECT_EQ(rowOf("select ladLocationId, ladItemId, ladItemQty, ladPackingTypeId, ladFreeQty "
                    "from losLocationArrivalDetails where ladTransId = 50"),
              "2 4 6 NULL 0.5");
}

// The editor's grids and list view are empty here, so the save adds no rate type 1 detail to
// return 7. It keeps the 1 expiry and 2 location arrivals already stored for that return.
TEST_F(WritersTest, EmptyGridsLeaveTheDocumentsArrivalsAlone) {
    auto& ed = openReturn("RA");
    // SQ7, the demo's return, has one expiry and two location arrivals.
    returns::SaveReturnAfterDespatch(callerContext(), ed, 7);
    EXPECT_EQ(first("select count(*) from losExpiryArrivalDetails where eadTransactionId = 7"),
              "1");
    EXPECT_EQ(first("select count(*) from losLocationArrivalDetails where ladTransId = 7"), "2");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idShopId = 1 and "
                    "idInvoiceId = 7 and idRateType = 1"),
              "0");
}

}  // namespace
}  // namespace siq::testing
