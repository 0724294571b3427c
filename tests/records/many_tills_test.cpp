// Tills saving at once against one database: 8 processes start together behind a barrier and
// each saves 100 documents (header through the numbering, two sold lines) in its own save
// transaction, as the editor's save does.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/header_record.h"
#include "editor/line_records.h"
#include "records_fixture.h"

namespace {

constexpr int kTills = 8;
constexpr int kDocumentsEach = 100;

std::vector<std::string> soldLine(const std::string& item, const std::string& qty) {
    std::vector<std::string> c(29);
    c[0] = "1";
    // The same text serves as pack quantity and quantity.
    c[5] = qty;
    c[7] = qty;
    c[9] = "10.00";
    c[10] = item;
    c[11] = "1";
    c[12] = "1";
    c[13] = "10.0000";
    c[14] = "0";
    c[19] = "1";
    c[24] = "0";
    c[27] = "1";
    return c;
}

}  // namespace

using ManyTills = RecordsDb;

TEST_F(ManyTills, SavesAtOnceGetDistinctIdsAndNumbersAndStayWhole) {
    // The pipe is a start barrier: every till blocks in read until all write ends are closed, and
    // read then returns at end of file.
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> tills;
    for (int till = 0; till < kTills; ++till) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid != 0) {
            tills.push_back(pid);
            continue;
        }
        // A child holds a copy of the write end after fork and must close it. Otherwise its own
        // read would never see end of file.
        close(barrier[1]);
        char go;
        (void)!read(barrier[0], &go, 1);  // returns when the parent closes its end
        int failures = 0;
        try {
            // Each till opens its own connection, so its transactions are separate from the other
            // tills'.
            auto own = std::make_shared<siq::ado::Connection>();
            own->Open(db_->connectionString());
            siq::CallerContext mine = ctx;
            mine.adocon = own;
            // User ids 100 to 107 mark each till's documents for the counts after the run.
            mine.intUserID = 100 + till;
            // The thread's context points at this till's connection too, so code reading it does
            // not reach the parent's connection.
            siq::callerContext() = mine;
            for (int n = 0; n < kDocumentsEach; ++n) {
                EditorLists lists;
                // The quantity cycles through 1, 2 and 3 so the tills' lines differ.
                addLine(lists.lvwBillItems, soldLine("4", std::to_string(1 + n % 3)));
                addLine(lists.lvwBillItems, soldLine("15", "1"));
                siq::editor::HeaderRecord record;
                record.customerId = 2;
                record.lastCustomerId = 2;
                record.lastBankCashAccountId = 1;
                record.invoiceDate = siq::makeDate(2024, 3, 15);
                record.dueDate = siq::makeDate(2024, 3, 15);
                record.noOfDetails = 2;
                record.invoiceAmount = "20";
                record.customerName = "Till " + std::to_string(till);
                // Header, number and lines commit together, or roll back together on an error. The
                // error is then printed and counted.
                own->BeginTrans();
                try {
                    const auto written = siq::editor::writeNewHeader(mine, record);
                    siq::editor::writeSoldLines(mine, written.invoiceId, false, lists.lvwBillItems);
                    own->CommitTrans();
                } catch (const std::exception& e) {
                    own->RollbackTrans();
                    std::fprintf(stderr, "till %d: %s\n", till, e.what());
                    ++failures;
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "till %d: %s\n", till, e.what());
            ++failures;
        }
        // _exit ends the child without running the exit handlers it inherited from the parent. The
        // exit status tells the parent whether any save failed.
        _exit(failures == 0 ? 0 : 1);
    }
    close(barrier[0]);
    // Closing the parent's write end is the signal: every till's read returns together.
    close(barrier[1]);  // every till starts now
    for (pid_t pid : tills) {
        int status = 0;
        // Each till is reaped and must have exited normally with status 0.
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a till reported errors";
    }
    const int total = kTills * kDocumentsEach;
    const std::string saved = "from losSIQuotationHeader where ihShopId = 1 and ihUserId >= 100";
    // 8 tills × 100 documents make 800 rows, and the distinct counts show no two saves shared an
    // id or a number.
    EXPECT_EQ(first("select count(*) " + saved), std::to_string(total));
    EXPECT_EQ(first("select count(distinct ihInvoiceId) " + saved), std::to_string(total));
    EXPECT_EQ(first("select count(distinct ihInvoiceNo) " + saved), std::to_string(total));
    // ids and numbers of the shop run on without a gap or a double
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId = 1"),
              first("select max(ihInvoiceId) from losSIQuotationHeader where ihShopId = 1"));
    for (int till = 0; till < kTills; ++till)
        EXPECT_EQ(
            first("select count(*) " + saved + " and ihUserId = " + std::to_string(100 + till)),
            std::to_string(kDocumentsEach));
    // each document whole: its two lines, and nobody else's
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader h where ihShopId = 1 and "
                    "ihUserId >= 100 and (select count(*) from losSIQuotationDetail d where "
                    "d.idShopId = h.ihShopId and d.idInvoiceId = h.ihInvoiceId) <> 2"),
              "0");
    EXPECT_EQ(first("select count(*) from losSIQuotationDetail d where idShopId = 1 and not "
                    "exists (select 1 from losSIQuotationHeader h where h.ihShopId = d.idShopId "
                    "and h.ihInvoiceId = d.idInvoiceId)"),
              "0");
}
