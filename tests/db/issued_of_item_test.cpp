// One item's issued quantities, as item entry reads them, are the issued view's rows for it.
#include <string>

#include "common/issued_quantities.h"
#include "demo_fixture.h"

using IssuedOfItem = DemoDb;

namespace {

// The rows of a statement, one "item godown location quantity" line each.
std::string rowsOf(siq::ado::Connection& conn, const std::string& sql) {
    std::string out;
    for (auto rs = conn.Execute(sql); !rs->Eof(); rs->MoveNext()) {
        for (int c = 0; c < 4; ++c) out += rs->Fields(c).Value().toString() + " ";
        out += "\n";
    }
    return out;
}

}  // namespace

TEST_F(IssuedOfItem, HoldsTheViewsRowsForEveryItem) {
    // Besides the demo's lines (despatched, unfinished, cancelled, returned ones among them):
    // a proforma that is finished, and pending issues beside a document line and elsewhere.
    conn->Execute(
        "update losSIQuotationHeader set ihTransFinished = 1 where ihShopId = 1 and "
        "ihInvoiceId = 8");
    conn->Execute(
        "insert into aPendingIssue (piIssueId, piItemId, piGodownId, piLocationId, "
        "piQuantity) values (3, 6, 1, 1, 5.5), (4, 6, 2, 3, 1.25)");
    const std::string columns = "select indItemId, indGodownId, indLocationId, issuedGood from ";
    const std::string order = " order by indGodownId, indLocationId";
    int itemsWithRows = 0;
    for (int item = 1; item <= 41; ++item) {
        const std::string id = std::to_string(item);
        const std::string expected =
            rowsOf(*conn, columns + "vwAlreadyIssuedItems where indItemId = " + id + order);
        EXPECT_EQ(rowsOf(*conn, columns + siq::issuedOfItem(item) + " RI" + order), expected)
            << "item " << id;
        if (!expected.empty()) ++itemsWithRows;
    }
    EXPECT_GE(itemsWithRows, 7);
}
