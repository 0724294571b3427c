// A till killed at a random point of a save leaves its document whole or not at all, and the
// database intact.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "save/save_fixture.h"

namespace siq::testing {
namespace {

constexpr int kRuns = 100;

std::string integrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

class KilledSaveTest : public SaveTest {
  protected:
    // In the child: tells the parent it is about to save, then saves until it is killed.
    [[noreturn]] void saveUntilKilled(int ready) {
        auto own = std::make_shared<ado::Connection>();
        own->Open("sqlite:" + (folder / "shop.db").string());
        callerContext().adocon = own;
        bool told = false;
        for (int i = 0;; ++i) {
            auto& form = openEditor();
            fillDocument(form, "K-" + std::to_string(getpid()) + "-" + std::to_string(i));
            host.queueAnswer("Do you want to print bill ?", forms::vbNo);
            if (!told) {
                told = write(ready, "r", 1) == 1;
            }
            form.cmdOk_Click();
            forms::unloadAll();
        }
    }
};

TEST_F(KilledSaveTest, AKilledSaveLeavesTheWholeDocumentOrNone) {
    conn->Close();
    const std::string path = (folder / "shop.db").string();
    std::mt19937 random(20261213);
    // A save takes a few milliseconds: kills land anywhere in the first few saves. A slow
    // build (sanitizers, a loaded machine) saves slower: while no run has got past a commit,
    // every ten runs wait twice as long, so stored documents get checked too.
    int maxDelayMicros = 40000;
    int documents = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (run > 0 && run % 10 == 0 && documents == 0) maxDelayMicros *= 2;
        std::uniform_int_distribution<int> delayMicros(0, maxDelayMicros);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            saveUntilKilled(ready[1]);
        }
        close(ready[1]);
        char r;
        ASSERT_EQ(read(ready[0], &r, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        ASSERT_EQ(integrityCheck(path), "ok") << "run " << run;
        conn->Open("sqlite:" + path);
        EXPECT_EQ(brokenDocuments(), 0) << "run " << run;
        documents =
            std::stoi(first("select count(*) from losSIQuotationHeader where ihShopId=1 "
                            "and ihInvoiceId > 8"));
        if (run + 1 < kRuns) conn->Close();
    }
    // Some runs were killed after a commit, so stored documents were checked too.
    EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace siq::testing
