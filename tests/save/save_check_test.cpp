// The location and expiry checks of the OK action: with rows in the grids, each line's
// quantity must be placed exactly; a mismatch is refused with its message and writes nothing.
#include "save/save_fixture.h"

namespace siq::testing {
namespace {

class SaveCheckTest : public SaveTest {
  protected:
    static void addPlace(forms::FlexGrid& grid, int64_t item, double qty) {
        grid.setRows(grid.Rows() + 1);
        LocationRow place(grid, grid.Rows() - 1);
        place.setItemId(item);
        place.setItemQty(qty);
        place.setLocationId(1);
        place.setPackingTypeId(Variant::null());  // any packing of the item
    }
    static void addDate(forms::FlexGrid& grid, int64_t item, double qty) {
        grid.setRows(grid.Rows() + 1);
        ExpiryRow dated(grid, grid.Rows() - 1);
        dated.setItemId(item);
        dated.setItemQty(qty);
        dated.setExpiryDate("31/12/2027");
    }
};

struct GridCase {
    const char* name;
    bool expiry;        // the expiry grid, else the location grid
    double itemSixQty;  // placed for item 6, whose line holds 2 (item 9's holds 24)
    bool saved;
};

TEST_F(SaveCheckTest, LinesMustBePlacedExactlyWhenTheGridsHoldRows) {
    conn->Execute("update aItem set ExpiryNoOfDays=30 where ItemId=6");
    for (const GridCase& c :
         {GridCase{"location short", false, 1, false}, GridCase{"location exact", false, 2, true},
          GridCase{"expiry over", true, 3, false}, GridCase{"expiry exact", true, 2, true}}) {
        SCOPED_TRACE(c.name);
        auto& form = openEditor();
        fillDocument(form, c.name);
        auto& grid = c.expiry ? form.flxexpiry : form.flxLocations;
        if (c.expiry) {
            addDate(grid, 6, c.itemSixQty);
            addDate(grid, 9, 24);
        } else {
            addPlace(grid, 6, c.itemSixQty);
            addPlace(grid, 9, 24);
        }
        host.queueAnswer("Do you want to print bill ?", forms::vbNo);
        form.cmdOk_Click();
        EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo='" +
                        std::string(c.name) + "'"),
                  c.saved ? "1" : "0");
        if (!c.saved) {
            EXPECT_EQ(host.boxes().back().icon, forms::vbExclamation);
            EXPECT_EQ(host.boxes().back().text,
                      c.expiry ? "The InvoicedQuantity and the Sum of Expiry Quantity must be "
                                 "equal.\n\nTo enter quantities in expiry details, right click "
                                 "on a row and select Edit"
                               : "Received Quantity and the Sum of Location Quantity must be "
                                 "equal.\n\nTo enter quantities in locations, right click on a "
                                 "row and select Edit");
            EXPECT_NE(forms::findLoaded("frmINV"), nullptr);
        }
        forms::unloadAll();
    }
}

}  // namespace
}  // namespace siq::testing
