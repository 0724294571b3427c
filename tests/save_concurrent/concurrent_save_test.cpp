// Eight tills save at once through the editor's OK action against one database (the
// workspace's SQLite file, or a database on the PostgreSQL server of SIQ_TEST_PG_URL): every
// save gets its own id and number, every document is whole, no error reaches a person, and
// the saves really interleave.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "save/save_fixture.h"
#include "support/demo_database_for_test.h"

namespace siq::testing {
namespace {

constexpr int kTills = 8;
constexpr int kSavesPerTill = 100;
constexpr const char* kPrintQuestion = "Do you want to print bill ?";

class ConcurrentSaveTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        connection = "sqlite:" + (folder / "shop.db").string();
        if (!testServer().empty()) {
            server = std::make_unique<DemoDatabaseForTest>("tills", true);
            connection = server->connectionString();
            conn->Close();
            conn->Open(connection);
        }
    }

    // In a child process: its own connection, then `saves` documents through OK.
    // Gives the number of saves that did not close the editor or showed another message.
    int saveDocuments(int till, int saves) {
        auto own = std::make_shared<ado::Connection>();
        own->Open(connection);
        callerContext().adocon = own;
        int failed = 0;
        for (int i = 0; i < saves; ++i) {
            auto& form = openEditor();
            fillDocument(form, "T" + std::to_string(till) + "-" + std::to_string(i));
            host.queueAnswer(kPrintQuestion, forms::vbNo);
            form.cmdOk_Click();
            bool shownError = false;
            for (const auto& box : host.boxes())
                if (box.text != kPrintQuestion) {
                    std::fprintf(stderr, "till %d: %s\n", till, box.text.c_str());
                    shownError = true;
                }
            if (forms::findLoaded("frmINV")) {
                shownError = true;
                forms::unloadAll();
            }
            failed += shownError;
        }
        return failed;
    }

    std::unique_ptr<DemoDatabaseForTest> server;  // on the server only
    std::string connection;
};

TEST_F(ConcurrentSaveTest, EightTillsSavingAtOnceGetDistinctIdsAndNumbers) {
    conn->Close();  // each till opens its own
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> tills;
    for (int till = 0; till < kTills; ++till) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(barrier[1]);
            char go;
            // All tills start together once the parent opens the barrier.
            const bool started = read(barrier[0], &go, 1) == 1;
            _exit(started ? std::min(saveDocuments(till, kSavesPerTill), 100) : 101);
        }
        tills.push_back(pid);
    }
    close(barrier[0]);
    const std::string go(kTills, 'g');
    ASSERT_EQ(write(barrier[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    close(barrier[1]);
    for (pid_t pid : tills) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed in one till";
    }
    conn->Open(connection);
    callerContext().adocon = conn;
    EXPECT_EQ(errorLog(), "");

    const int total = kTills * kSavesPerTill;
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId=1 and "
                    "ihReferenceNo like 'T%-%'"),
              std::to_string(total));
    for (const std::string column : {"ihInvoiceId", "ihInvoiceNo"})
        EXPECT_EQ(first("select count(distinct " + column +
                        ") from losSIQuotationHeader where ihShopId=1 and ihInvoiceId > 8"),
                  std::to_string(total))
            << "distinct " << column;
    // The numbers follow SQ8 without a gap.
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihShopId=1 and ihInvoiceId "
                    "> 8 and ihInvoiceNo = 'SQ' + convert(varchar(10), ihInvoiceId)"),
              std::to_string(total));
    EXPECT_EQ(brokenDocuments(), 0);

    // Interleaved: in id order the documents change till far more often than once per till.
    auto rs = conn->Execute(
        "select ihReferenceNo from losSIQuotationHeader where ihShopId=1 and ihInvoiceId > 8 "
        "order by ihInvoiceId");
    std::string previous;
    int changes = 0;
    std::map<std::string, int> perTill;
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::string ref = rs->Fields(0).Value().toString();
        const std::string till = ref.substr(0, ref.find('-'));
        ++perTill[till];
        if (till != previous) ++changes;
        previous = till;
    }
    EXPECT_EQ(perTill.size(), static_cast<size_t>(kTills));
    EXPECT_GT(changes, 4 * kTills) << "the tills saved one after another, not at once";
}

}  // namespace
}  // namespace siq::testing
