// The bill archive's rows on either database: bytes kept exactly, numbered per document.
#include "printing/bill_archive.h"
#include "records_fixture.h"

namespace {

using siq::printing::archiveBill;
using siq::printing::archivedBill;

TEST_F(RecordsDb, ArchivedBillsKeepEveryByteAndCountPerDocument) {
    std::string every;  // all 256 byte values: code pages, form feeds and NULs alike
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    EXPECT_EQ(archiveBill(5, "cups:Front Desk", every, false), 1);
    EXPECT_EQ(archiveBill(5, "LPT1", "copy\r\n", true), 2);
    EXPECT_EQ(archiveBill(6, "LPT1", "other\r\n", false), 1);
    ctx.intShopID = 2;
    useContext();
    EXPECT_EQ(archiveBill(5, "LPT1", "shop 2\r\n", false), 1);
    ctx.intShopID = 1;
    useContext();

    const auto printed = archivedBill(5, 1);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->bytes, every);
    EXPECT_EQ(printed->port, "cups:Front Desk");
    EXPECT_FALSE(printed->reprint);
    EXPECT_TRUE(archivedBill(5, 2)->reprint);
    EXPECT_FALSE(archivedBill(5, 3));
    EXPECT_EQ(first("select baUserId from siqBillArchive where baShopId = 1 and "
                    "baInvoiceId = 5 and baPrintNo = 1"),
              "3");
    EXPECT_NE(first("select baPrintedAt from siqBillArchive where baShopId = 1 and "
                    "baInvoiceId = 5 and baPrintNo = 1"),
              "NULL");

    // Inside an open transaction the row goes with it.
    conn->BeginTrans();
    archiveBill(7, "LPT1", "rolled back\r\n", false);
    conn->RollbackTrans();
    EXPECT_FALSE(archivedBill(7, 1));
}

// A bill of thousands of lines is kept whole: its hex text is larger than any one statement
// may be, and a port name may hold a quote.
TEST_F(RecordsDb, ALongBillIsArchivedWhole) {
    std::string bytes(600'000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    EXPECT_EQ(archiveBill(8, "cups:Ann's Desk", bytes, false), 1);
    const auto kept = archivedBill(8, 1);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->bytes == bytes) << kept->bytes.size() << " bytes came back";
    EXPECT_EQ(kept->port, "cups:Ann's Desk");
}

}  // namespace
