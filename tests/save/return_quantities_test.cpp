// A return after despatch is held at OK against what its invoice sold, item by item: each
// item's returned packets and free goods (its lines added up) never beyond that item's.
#include <optional>
#include <string>
#include <vector>

#include "editor/save_rechecks.h"
#include "platform/forms/list_view.h"
#include "save/save_fixture.h"

namespace siq::testing {
namespace {

// One returned line: the item's id, its packets and its free goods.
struct Returned {
    int64_t item;
    double packs, free;
};

// A case's lines and the message they must draw.
struct QuantityCase {
    const char* name;
    std::vector<Returned> lines;
    const char* refusal;  // nullptr: the save may go on
};

// A bare form with only the list view the recheck reads, so the rule is tried without opening the
// editor.
struct LinesForm : forms::Form {
    LinesForm() : Form("LinesForm") {}
    forms::ListView lvwBillItems{*this, "lvwBillItems"};
};

class ReturnQuantitiesTest : public SaveTest {};

TEST_F(ReturnQuantitiesTest, EachItemIsHeldToWhatItsInvoiceSold) {
    // SQ40, finished and despatched: item 1, 5 packets and 1 free; item 2, 2 packets.
    conn->Execute(
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihCustomerId, "
        "ihTransFinished, ihProforma, ihCancelled) values (1, 40, 'SQ40', 1, 1, 0, 0)");
    // Columns in order: shop, invoice, item, packing, unit, packets, quantity, free, rate type,
    // despatch; item 1 sold 5 packets with 1 free, item 2 sold 2 with none.
    for (const char* values :
         {"(1, 40, 1, 1, 1, 5, 5, 1, 0, 1)", "(1, 40, 2, 1, 1, 2, 2, 0, 0, 1)"})
        conn->Execute(
            "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, "
            "idPackingTypeId, idPUnitId, idPQuantity, idQuantity, idFreeQuantity, idRateType, "
            "despatch) values " +
            std::string(values));
    const char* over = "Return quantity should not be more than invoice quantity";
    const char* overFree = "Returned Free Quantity should not be more than Free Quantity";
    for (const QuantityCase& c : {
             // Lines of one item are summed before the check: 3 + 3 = 6 packets against the 5
             // sold, refused though each line alone fits; item 3, never sold, has nothing to
             // return against.
             QuantityCase{"all of both items", {{1, 5, 1}, {2, 2, 0}}, nullptr},
             QuantityCase{"the second item beyond its own", {{1, 1, 0}, {2, 3, 0}}, over},
             QuantityCase{"one item's lines added up", {{1, 3, 0}, {1, 3, 0}}, over},
             QuantityCase{"free goods beyond the item's", {{1, 1, 2}}, overFree},
             QuantityCase{"free goods of an item sold without", {{2, 1, 1}}, overFree},
             QuantityCase{"an item the invoice never sold", {{1, 1, 0}, {3, 1, 0}}, over},
         }) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so lines of an earlier case do not add to this one's.
        LinesForm form;
        for (const Returned& r : c.lines) {
            BillLine line(form.lvwBillItems.ListItems.Add(-1, "", ""));
            line.setReturned(true);
            line.setReturnedInvoiceId(40);
            line.setItemId(r.item);
            line.setPackingQty(r.packs);
            line.setFreeQty(r.free);
        }
        const editor::Refusal refusal =
            editor::returnAfterDespatchRefusal(callerContext(), 0, form.lvwBillItems);
        // With no refusal, value_or gives "none", which matches the nullptr cases.
        EXPECT_EQ(refusal.value_or("none"), c.refusal ? c.refusal : "none");
    }
}

}  // namespace
}  // namespace siq::testing
