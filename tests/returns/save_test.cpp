// Returns through the editor's lookup and its OK action, on the demo database.
#include <gtest/gtest.h>

#include <thread>

#include "common/caller_context.h"
#include "editor/return_hooks.h"
#include "platform/forms/form_catalog.h"
#include "returns/frmReturn.h"
#include "returns_fixture.h"

namespace siq::testing {
namespace {

using ReturnSaveTest = ReturnsTest;

// A before-despatch return ("RB") of SQ4 loads its three lines and locks them. Saving cancels
// invoice 4 with the system remark and stores exactly one document whose OC detail count is 4. The
// register then switches to editing mode "E" with nothing in the error log.
TEST_F(ReturnSaveTest, BeforeDespatchCancelsTheInvoiceAndSwitchesToExisting) {
    auto& ed = openReturn("RB");
    lookUp(ed, "SQ4");
    ASSERT_EQ(ed.lvwBillItems.ListItems.Count(), 3);
    EXPECT_TRUE(ed.blnLinesLocked);
    save(ed);
    EXPECT_EQ(registerContext().strMode, "E");
    EXPECT_EQ(rowOf("select ihCancelled, ihCancelledRemarks from losSIQuotationHeader where "
                    "ihShopId = 1 and ihInvoiceId = 4"),
              "1 System Cancelled For Return");
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId = 1 and "
                    "ihNoOfOCDetails = 4"),
              "1");
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ReturnSaveTest, AfterDespatchPostsTheStockOnceAcrossSaves) {
    // isnull turns "no stock rows" into 0, so std::stod always gets a number.
    const std::string stock =
        "select isnull(sum(ssQuantity), 0) from mosShopStock where ShopId = 1 and ssItemId = 10";
    const double before = std::stod(first(stock));
    auto& ed = openReturn("RA");
    lookUp(ed, "SQ6");
    // After the lookup of a despatched invoice, the return button must be enabled before a line
    // can be added.
    ASSERT_TRUE(ed.cmdReturn.Enabled());
    // Returns 5 packs of item 10 from invoice 6 into godown 1, at an amount of 60.00.
    addReturnedLine(ed, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
    // Only a finished return posts stock, as the writers test with finished set to false shows.
    ed.chktransFinished.setValue(1);
    save(ed);
    ASSERT_EQ(errorLog(), "");
    // The new return is taken to be the highest document id of shop 1.
    const std::string id =
        first("select max(ihInvoiceId) from losSIQuotationHeader where ihShopId = 1");
    EXPECT_EQ(
        first("select count(*) from mosStockPosting where spShopId = 1 and spInvoiceId = " + id),
        "1");
    EXPECT_DOUBLE_EQ(std::stod(first(stock)), before + 5);

    // Opened again and saved: its returned lines are rewritten, the stock is not posted twice.
    registerContext().strMode = "E";
    auto& again = forms::get<editor::frmINV>();
    again.Show();
    again.lngInvoiceID = std::stoll(id);
    suite::CommonGen().selectComboItemByValue(again.cboCustomer, Variant(1L));
    addReturnedLine(again, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
    again.chktransFinished.setValue(1);
    save(again);
    ASSERT_EQ(errorLog(), "");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail where idShopId = 1 and idRateType "
                    "= 1 and idInvoiceId = " +
                    id),
              "1");
    EXPECT_EQ(
        first("select count(*) from mosStockPosting where spShopId = 1 and spInvoiceId = " + id),
        "1");
    EXPECT_DOUBLE_EQ(std::stod(first(stock)), before + 5);
}

// The hooks are cleared only after the lookup, so the lookup itself works and only the OK action
// meets the missing path. The save must log the refusal, store no document and leave the editor
// loaded.
TEST_F(ReturnSaveTest, AfterDespatchWithoutTheReturnPathRefusesAndStoresNothing) {
    const std::string documents = "select count(*) from losSIQuotationHeader where ihShopId = 1";
    const std::string before = first(documents);
    auto& ed = openReturn("RA");
    lookUp(ed, "SQ6");
    addReturnedLine(ed, 10, 1, 1, "5.000", "5.000", "60.00", 6, 1);
    editor::installReturnHooks({});  // this thread has no return path
    save(ed);
    EXPECT_NE(errorLog().find("the return path is not installed"), std::string::npos);
    EXPECT_EQ(first(documents), before);
    EXPECT_NE(forms::findLoaded("frmINV"), nullptr);  // the screen stays open with its values
}

// The hooks are per thread: a new thread sees an empty hook. The flag starts as true, so the test
// fails unless the other thread really wrote false. The test thread's own hook must survive that
// other thread's run.
TEST_F(ReturnSaveTest, TheReturnPathIsInstalledPerThread) {
    ASSERT_TRUE(editor::returnHooks().saveReturnAfterDespatch);
    bool elsewhere = true;
    std::thread other([&] { elsewhere = bool(editor::returnHooks().saveReturnAfterDespatch); });
    other.join();
    EXPECT_FALSE(elsewhere);
    EXPECT_TRUE(editor::returnHooks().saveReturnAfterDespatch);
}

// With the despatch header for issue note 6 deleted, the lookup must still succeed with no message
// and no logged error. The expiry-from-GDN grid keeps a single row, and the return button and the
// returned invoice id of 6 are still set.
TEST_F(ReturnSaveTest, AfterDespatchWithoutADespatchRowLoadsQuietly) {
    conn->Execute("delete from meiSpecialDespatchToShopHeader where dhIssueNoteId = 6");
    auto& ed = openReturn("RA");
    lookUp(ed, "SQ6");
    EXPECT_EQ(lastMessage(), "(none)");
    EXPECT_EQ(errorLog(), "");
    EXPECT_EQ(ed.flxExpiryFromGdn.Rows(), 1);
    EXPECT_TRUE(ed.cmdReturn.Enabled());
    EXPECT_EQ(ed.lngReturnedInvoiceID, 6);
}

// Other uncancelled returns of the invoice count: together they never exceed what was sold.
TEST_F(ReturnSaveTest, ReturnsOfAnInvoiceNeverExceedWhatWasSold) {
    conn->Execute("update losSettings set sGoodsReturnPeriod = 0");
    auto& ed = openReturn("RA");
    lookUp(ed, "SQ6");
    ASSERT_EQ(ed.lngReturnedInvoiceID, 6);
    // An earlier return of 3 of the 5 packets, saved before this lookup's check could see it.
    conn->Execute(
        "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihCustomerId, "
        "ihCancelled) values (1, 30, 'SQ30', 1, 0)");
    // The earlier return 30 holds 3 packs of item 10 at rate type 1, entered after the lookup so
    // only the entry screen's own check can count it.
    conn->Execute(
        "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, "
        "idPUnitId, idPQuantity, idQuantity, reqqty, idRateType) values (1, 30, 10, 1, 1, 3, 6, "
        "3, 1)");
    // The first invoice and the first item show the 5 packs sold on invoice 6.
    auto& entry = forms::get<returns::frmReturn>();
    entry.Show();
    entry.cboInvoiceNo.setListIndex(0);
    entry.cboItem.setListIndex(0);
    ASSERT_EQ(entry.txtInvoiceQty.Text(), "5");
    entry.txtReturnQty.setText("3");
    // 3 earlier packs plus 3 now make 6, more than the 5 sold, so the entry is refused with the
    // quantity message.
    EXPECT_FALSE(entry.fnNoerrors());
    EXPECT_EQ(lastMessage(), "Return quantity should not be more than invoice quantity");
    // Cancelled, the earlier return gives its goods back to the count.
    conn->Execute("update losSIQuotationHeader set ihCancelled = 1 where ihInvoiceId = 30");
    host.clearBoxes();
    entry.txtReturnQty.setText("2");
    EXPECT_EQ(entry.fnNoerrors(), false);  // the locations must still take the return
    EXPECT_EQ(lastMessage(), "The Sum of Location Quantity  and Return Quantity must be equal");
}

// What another till changed between the lookup and OK is read again under the save lock: the
// save is refused with the change named, nothing is written and the editor stays open.
TEST_F(ReturnSaveTest, ReturnRefusedAtOkWhenItsInvoiceChangedMeanwhile) {
    // A case names the return kind, the invoice, the packs of the returned line, an update made
    // after the lookup (empty for none) and the exact refusal expected at OK.
    struct Case {
        const char* kind;
        const char* invoice;
        const char* packs;  // of the returned line ("RA")
        const char* meanwhile;
        const char* refusal;
    };
    // The cases cover cancellation of the invoice, its finished flag being reset, a return of 6
    // packs against 5 sold, lines despatched after an "RB" lookup, and cancellation of SQ4.
    const Case cases[] = {
        {"RA", "SQ6", "5.000",
         "update losSIQuotationHeader set ihCancelled = 1 where ihShopId = 1 and ihInvoiceId = 6",
         "Invoice SQ6 was cancelled at another till. The return was not saved."},
        {"RA", "SQ6", "5.000",
         "update losSIQuotationHeader set ihTransFinished = 0 where ihShopId = 1 and "
         "ihInvoiceId = 6",
         "Invoice SQ6 was changed at another till and can no longer be returned. The return was "
         "not saved."},
        {"RA", "SQ6", "6.000", "", "Return quantity should not be more than invoice quantity"},
        {"RB", "SQ4", "",
         "update losSIQuotationDetail set despatch = 1 where idShopId = 1 and idInvoiceId = 4",
         "Invoice has been despatched, Do Special Invoice Return After Despatch"},
        {"RB", "SQ4", "",
         "update losSIQuotationHeader set ihCancelled = 1 where ihShopId = 1 and ihInvoiceId = 4",
         "Invoice SQ4 was cancelled at another till. The return was not saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.meanwhile + " " + c.packs);
        auto& ed = openReturn(c.kind);
        lookUp(ed, c.invoice);
        // The lookup must pass cleanly, so any refusal seen later comes from the OK action.
        ASSERT_EQ(lastMessage(), "(none)");
        // Only "RA" adds a line; "RB" returns the locked lines loaded by the lookup.
        if (std::string(c.kind) == "RA")
            addReturnedLine(ed, 10, 1, 1, c.packs, c.packs, "60.00", 6, 1);
        if (*c.meanwhile) conn->Execute(c.meanwhile);
        // Header, detail and posting counts are read as one row, so a single comparison after the
        // save proves that nothing was written.
        const std::string before = rowOf(
            "select count(*), (select count(*) from losSIQuotationDetail), (select "
            "count(*) from mosStockPosting) from losSIQuotationHeader");
        host.clearBoxes();
        save(ed);
        EXPECT_EQ(lastMessage(), c.refusal);
        EXPECT_NE(forms::findLoaded("frmINV"), nullptr) << "the editor stays open";
        EXPECT_EQ(rowOf("select count(*), (select count(*) from losSIQuotationDetail), (select "
                        "count(*) from mosStockPosting) from losSIQuotationHeader"),
                  before);
        EXPECT_EQ(errorLog(), "");
        // Unloading the forms and restoring invoices 4 and 6 to uncancelled, finished and
        // undespatched lets the next case start from the demo state.
        forms::unloadAll();
        conn->Execute(
            "update losSIQuotationHeader set ihCancelled = 0, ihTransFinished = 1 where "
            "ihShopId = 1 and ihInvoiceId in (4, 6)");
        conn->Execute("update losSIQuotationDetail set despatch = 0 where idInvoiceId = 4");
    }
}

}  // namespace
}  // namespace siq::testing
