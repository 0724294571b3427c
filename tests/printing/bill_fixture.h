/*
 * Fixture for the text-bill tests. SetUp pins the clock, writes the print settings and column
 * widths into ShopSetting.txt, and inserts the header of document 900 of shop 1 with a two-line
 * address. Each test then adds detail lines with addLine, corrects the total with setAmount,
 * prints through PrintBill, and compares bill.prn with a golden file. TearDown releases the pinned
 * clock before the base fixture's teardown runs.
 */
#pragma once
// A saved document of shop 1 made line by line for the text bill, printed to bill.prn with a
// fixed clock, and golden files to compare it with.
#include <cstdlib>

#include "platform/automation/clock.h"
#include "printing/text_bill.h"
#include "printing_fixture.h"

namespace siq::testing {

class BillTest : public PrintingTest {
  protected:
    // The header insert and every addLine hard-code 900 as the invoice id, so this constant must
    // stay equal to them.
    static constexpr int kDocument = 900;

    void SetUp() override {
        PrintingTest::SetUp();
        // A fixed time keeps the printed date and time byte-identical to the golden files.
        fixNow(makeDate(2026, 3, 10, 14, 5, 9));
        setting("printtoscreen", "0");
        setting("port", "bill.prn");
        // the edge-case widths: D = 80 - 5 - 10 - 6 - 12 - 14 = 33
        for (auto [key, value] : {std::pair{"pagewidth", "80"},
                                  {"SlNo", "5"},
                                  {"Qty", "10"},
                                  {"Unit", "6"},
                                  {"Rate", "12"},
                                  {"Amount", "14"}})
            setting(key, value);
        // The address is kept in ihCancelledRemarks as two lines joined by CR LF;
        // singleLineAddress keeps only the first line. The amount starts at 0 until setAmount is
        // called.
        conn->Execute(
            "insert into losSIQuotationHeader (ihShopId, ihInvoiceId, ihInvoiceNo, ihInvoiceDate, "
            "ihCustomerId, ihReferenceNo, ihCancelledRemarks, ihInvoiceAmount, ihFinancialID, "
            "ihCustomerName) values (1, 900, 'SQ900', '2026-03-10 00:00:00', 2, 'REF-900', "
            "'Boat Lane 7' + char(13) + char(10) + 'Harbour Town', 0, 2, 'Island Traders')");
    }
    void TearDown() override {
        releaseNow();
        PrintingTest::TearDown();
    }

    // One line of item 15 (its own unit, capacity 1); lines differ by price or description.
    void addLine(double quantity, double unitPrice, double actualPrice, double reqqty = 1,
                 const std::string& description = "") {
        ++lines_;
        // The same quantity goes into both idPQuantity and idQuantity; an empty description is
        // stored as NULL rather than as an empty string.
        conn->Execute(
            "insert into losSIQuotationDetail (idShopId, idInvoiceId, idItemId, idPackingTypeId, "
            "idPUnitId, idPQuantity, idQuantity, idUnitPrice, idActualUnitPrice, idGodownId, "
            "reqqty, idDescription, idRateType) values (1, 900, 15, 1, 1, " +
            std::to_string(quantity) + ", " + std::to_string(quantity) + ", " +
            std::to_string(unitPrice) + ", " + std::to_string(actualPrice) + ", 1, " +
            std::to_string(reqqty) + ", " +
            (description.empty() ? std::string("NULL") : "'" + description + "'") + ", 0)");
    }
    void setAmount(double amount) {
        conn->Execute("update losSIQuotationHeader set ihInvoiceAmount = " +
                      std::to_string(amount) + " where ihInvoiceId = 900");
    }

    void singleLineAddress() {
        conn->Execute("update losSIQuotationHeader set ihCancelledRemarks = 'Boat Lane 7'");
    }

    // Returns the lines currently in bill.prn, as written by this print or left there by an
    // earlier one.
    std::vector<std::string> print() {
        printing::PrintBill(kDocument);
        return outputLines("bill.prn");
    }

    // The output against tests/printing/golden/NAME.txt (SIQ_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const std::string& name) {
        // SIQ_SOURCE_DIR points into the source tree, so golden files are read from and rewritten
        // there rather than in the build folder.
        const std::string path = std::string(SIQ_SOURCE_DIR) + "/tests/printing/golden/" + name;
        const std::string actual = readOutput("bill.prn");
        // When the variable is set, the actual output is written before the file is read back, so
        // the comparison passes and the golden file takes the new output.
        if (std::getenv("SIQ_UPDATE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
        std::ifstream in(path, std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(actual, expected.str()) << "golden file " << name;
    }

    int lines_ = 0;
};

}  // namespace siq::testing
