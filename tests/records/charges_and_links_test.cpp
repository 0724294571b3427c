// Other charges of a document, the proforma back-link and the return that cancels an invoice.
#include <string>
#include <vector>

#include "editor/charge_records.h"
#include "editor/document_links.h"
#include "records_fixture.h"

using siq::editor::cancelReturnedInvoice;
using siq::editor::linkProformaToDocument;
using siq::editor::returnCancelRemarks;
using siq::editor::writeOtherCharges;

using ChargesAndLinks = RecordsDb;

// The demo's own charges stay in place; the extra shop 2 row shares document id 1, so the test can
// show that rewriting shop 1's charges leaves another shop's row alone.
TEST_F(ChargesAndLinks, OtherChargesReplaceThoseOfTheDocument) {
    // Demo: SQ1 (id 1) has a delivery charge on account 14, SQ4 (id 4) an installation charge.
    // Shop 2's document 1 has a charge of its own: same id, another shop.
    conn->Execute(
        "insert into losSpecialOC (ioShopId, ioInvoiceId, ioAccID, ioDescription, "
        "ioAmount, ioCompanyId) values (2, 1, 14, 'Other shop', 9, 1)");
    EditorLists lists;
    // Only the description, amount and account columns appear in the stored rows: "  Fitting  " is
    // kept trimmed as "Fitting", and 75.5 and 15 become ioAmount and ioAccID.
    addLine(lists.lvwOthers, {"1", "OIN002", "  Fitting  ", "75.5", "15"});
    addLine(lists.lvwOthers, {"2", "EXP002", "Box", "12", "17"});
    writeOtherCharges(ctx, 1, true, lists.lvwOthers);
    // Writing the same list twice still leaves two rows, not four, so each write replaces the
    // document's charges rather than adding to them.
    writeOtherCharges(ctx, 1, true, lists.lvwOthers);

    EXPECT_EQ(rows("select ioShopId, ioInvoiceId, ioAccID, ioDescription, ioAmount, ioCompanyId "
                   "from losSpecialOC where ioInvoiceId = 1 and ioShopId = 1 order by ioAccID"),
              (std::vector<std::string>{"1|1|15|Fitting|75.5|1", "1|1|17|Box|12|1"}));
    // Document 4's charge in the same shop is untouched by writes for document 1.
    EXPECT_EQ(first("select ioAccID from losSpecialOC where ioInvoiceId = 4"), "15");

    // An emptied list removes every charge of document 1 in shop 1, while shop 2's row with the
    // same invoice id survives.
    lists.lvwOthers.ListItems.Clear();
    writeOtherCharges(ctx, 1, true, lists.lvwOthers);
    EXPECT_EQ(first("select count(*) from losSpecialOC where ioInvoiceId = 1 and ioShopId = 1"),
              "0");
    EXPECT_EQ(rows("select ioAccID, ioDescription, ioAmount from losSpecialOC where "
                   "ioInvoiceId = 1 and ioShopId = 2"),
              std::vector<std::string>{"14|Other shop|9"});
}

TEST_F(ChargesAndLinks, ProformaCarriesTheDocumentId) {
    // The expectation shows the second argument picks the header row, and the first is stored in
    // its ihProformaID.
    linkProformaToDocument(ctx, 9, 8);
    EXPECT_EQ(first("select ihProformaID from losSIQuotationHeader where ihShopId = 1 and "
                    "ihInvoiceId = 8"),
              "9");
    // Shop 2's header stays NULL, so the link is bound to the context's shop.
    EXPECT_EQ(first("select ihProformaID from losSIQuotationHeader where ihShopId = 2 and "
                    "ihInvoiceId = 2"),
              "NULL");
}

TEST_F(ChargesAndLinks, ReturnRemarksAreCutTo245Characters) {
    const std::string note = "System Cancelled For Return";
    // The fixed note is appended to the remarks and the result cut to 245 characters. For example,
    // 230 x's keep 15 of the note's 27 characters, and 250 y's lose their own tail and the whole
    // note.
    EXPECT_EQ(returnCancelRemarks(""), note);
    EXPECT_EQ(returnCancelRemarks("Wrong size. "), "Wrong size. " + note);
    const std::string long230(230, 'x');
    EXPECT_EQ(returnCancelRemarks(long230), long230 + note.substr(0, 15));
    EXPECT_EQ(returnCancelRemarks(std::string(250, 'y')), std::string(245, 'y'));
    // Characters, not bytes: a two-byte letter at the cut stays whole.
    const std::string accented = std::string(244, 'a') + "\xC3\xA9" + "b";
    // 244 a's plus é make 245 characters in 246 bytes, so é stays and only the b is cut.
    EXPECT_EQ(returnCancelRemarks(accented), std::string(244, 'a') + "\xC3\xA9");
}

TEST_F(ChargesAndLinks, ReturnBeforeDespatchCancelsTheReturnedInvoice) {
    // 240 characters of existing remarks leave room for 5 characters of the note, giving
    // "...Syste", and the row is marked cancelled.
    conn->Execute("update losSIQuotationHeader set ihCancelledRemarks = '" + std::string(240, 'r') +
                  "' where ihShopId = 1 and ihInvoiceId = 4");
    EXPECT_TRUE(cancelReturnedInvoice(ctx, 4));
    EXPECT_EQ(rows("select ihCancelled, ihCancelledRemarks from losSIQuotationHeader where "
                   "ihShopId = 1 and ihInvoiceId = 4"),
              std::vector<std::string>{"1|" + std::string(240, 'r') + "Syste"});
    // A document with no remarks to keep gets the note alone.
    EXPECT_TRUE(cancelReturnedInvoice(ctx, 5));
    EXPECT_EQ(first("select ihCancelledRemarks from losSIQuotationHeader where ihShopId = 1 "
                    "and ihInvoiceId = 5"),
              "System Cancelled For Return");
    EXPECT_EQ(first("select ihCancelled from losSIQuotationHeader where ihShopId = 2 and "
                    "ihInvoiceId = 1"),
              "0");

    // An id with no header in this shop makes the call return false.
    EXPECT_FALSE(cancelReturnedInvoice(ctx, 99));
}
