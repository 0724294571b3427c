// Tills saving at once: each save reads the next id and number inside its transaction.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ado_fixture.h"

namespace siq::ado::testing {
namespace {

constexpr int kProcesses = 4;
constexpr int kSavesEach = 200;

// One till: returns the process exit code.
int saveDocuments(const std::string& connection, int till) {
    try {
        auto c = std::make_shared<Connection>();
        c->Open(connection);
        for (int i = 0; i < kSavesEach; ++i) {
            c->BeginTrans();
            auto id = c->Execute("select isnull(max(ihInvoiceId),0)+1 from hdr where ihShopId=9");
            const int64_t nextId = (*id)[0].toInt();
            id->Close();
            auto no = c->Execute(
                "Select isnull(max(convert(int,right(ihInvoiceNo,len(ihInvoiceNo)-1))),0) from hdr "
                "where ihShopId = 9 and len(ihInvoiceNo)>len('S') and isnumeric(isnull(right("
                "ihInvoiceNo,len(ihInvoiceNo)-1),0)) =1 and substring(ihInvoiceNo,1,len('S'))='S'");
            const int64_t nextNo = (*no)[0].toInt() + 1;
            no->Close();
            Recordset rs;
            rs.Open("select * from hdr where ihShopId=9 and 1 = 2", c, adOpenKeyset,
                    adLockOptimistic);
            rs.AddNew();
            rs.Fields("ihShopId").setValue(9);
            rs.Fields("ihInvoiceId").setValue(nextId);
            rs.Fields("ihInvoiceNo").setValue("S" + std::to_string(nextNo));
            rs.Fields("ihCustomerid").setValue(till);
            rs.UpdateBatch();
            rs.Close();
            c->CommitTrans();
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "till %d: %s\n", till, e.what());
        return 1;
    }
}

TEST_F(AdoTest, ConcurrentSavesGetDistinctIdsAndNumbers) {
    std::vector<pid_t> children;
    for (int till = 0; till < kProcesses; ++till) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) _exit(saveDocuments(connection, till));
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const int total = kProcesses * kSavesEach;
    EXPECT_EQ(rows("select count(*), count(distinct ihInvoiceId), count(distinct ihInvoiceNo), "
                   "min(ihInvoiceId), max(ihInvoiceId) from hdr where ihShopId=9"),
              std::to_string(total) + "," + std::to_string(total) + "," + std::to_string(total) +
                  ",1," + std::to_string(total));
    for (int till = 0; till < kProcesses; ++till)
        EXPECT_EQ(rows("select count(*) from hdr where ihShopId=9 and ihCustomerid=" +
                       std::to_string(till)),
                  std::to_string(kSavesEach));
}

}  // namespace
}  // namespace siq::ado::testing
