// The bill archive: a printed bill kept byte for byte, and the register's reprint of it.
#include <filesystem>

#include "bill_fixture.h"
#include "printing/bill_archive.h"

namespace siq::testing {
namespace {

class BillArchiveTest : public BillTest {
  protected:
    void SetUp() override {
        BillTest::SetUp();
        // In the printer's code page (windows-1252) the accent is one byte that is no UTF-8.
        addLine(2, 100, 50, 1, "Caf\u00e9 cr\u00e8me");
        addLine(3, 30, 10);
        setAmount(130);
    }
    std::string stored(int printNo) {
        const auto bill = printing::archivedBill(kDocument, printNo);
        return bill ? bill->bytes : "(none)";
    }
};

TEST_F(BillArchiveTest, APrintedBillAndItsReprintAreKeptByteForByte) {
    struct Case {
        const char* markreprint;  // nullptr: the setting missing
        bool marked;
    };
    for (const Case& c : {Case{"1", true}, Case{nullptr, false}, Case{"0", false}}) {
        SCOPED_TRACE(c.markreprint ? c.markreprint : "missing");
        conn->Execute("delete from siqBillArchive");
        if (c.markreprint)
            setting("markreprint", c.markreprint);
        else
            removeSetting("markreprint");

        print();
        const std::string first = readOutput("bill.prn");
        ASSERT_NE(first.find("Caf\xe9"), std::string::npos);
        EXPECT_EQ(stored(1), first);
        expectGolden("archived_bill.txt");

        std::filesystem::remove(folder / "bill.prn");
        EXPECT_EQ(printing::ReprintBill(kDocument), 2);
        const std::string copy = readOutput("bill.prn");
        if (c.marked) {
            expectGolden("archived_reprint.txt");
            EXPECT_EQ(copy, printing::reprintMark(2, 80) + "\r\n" + first);
        } else {
            EXPECT_EQ(copy, first);
        }
        EXPECT_EQ(stored(2), copy);
        const auto second = printing::archivedBill(kDocument, 2);
        ASSERT_TRUE(second);
        EXPECT_TRUE(second->reprint);
        EXPECT_EQ(second->port, "bill.prn");

        // A reprint of the reprint copies the printed bill, not the marked copy.
        EXPECT_EQ(printing::ReprintBill(kDocument), 3);
        EXPECT_EQ(readOutput("bill.prn"),
                  c.marked ? printing::reprintMark(3, 80) + "\r\n" + first : first);
    }
    EXPECT_EQ(printing::reprintMark(2, 80), std::string(28, ' ') + "*** REPRINT (print 2) ***");
    EXPECT_EQ(errorLog(), "");
}

TEST_F(BillArchiveTest, OnlyBillsThatReachedThePrinterAreKept) {
    setting("port", "no-such-folder/bill.prn");  // fails: nothing left the shop
    print();
    EXPECT_NE(errorLog(), "");
    forms::unloadAll();             // the print dialog reads its choice when it loads
    setting("printtoscreen", "1");  // "To Screen": shown, never sent
    print();
    EXPECT_TRUE(std::filesystem::exists(folder / "Direct.txt"));
    EXPECT_EQ(first("select count(*) from siqBillArchive"), "0");
    EXPECT_EQ(printing::ReprintBill(kDocument), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

}  // namespace
}  // namespace siq::testing
