// Waiting for the write lock: tills are served in turn, and a wait that runs out says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <chrono>
#include <mutex>
#include <thread>

#include "ado_fixture.h"
#include "platform/automation/error.h"

namespace siq::ado::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Eight writers each commit 12 times and hold the lock 15 ms per commit, so the run takes at least
// 8 × 12 × 15 = 1440 ms when serialized.
constexpr int kWriters = 8;
constexpr int kSavesEach = 12;
constexpr auto kHold = std::chrono::milliseconds(15);

TEST_F(AdoTest, EightWritersHoldingTheLockAreServedInTurn) {
    if (db->onServer())
        GTEST_SKIP() << "the write queue file is the embedded database's; the server queues lock "
                        "waits itself";
    // The barrier starts every writer's requests together, after all connections are open, so
    // opening time does not stagger them.
    std::barrier start(kWriters);
    std::mutex m;
    std::vector<int> order;  // writer of each commit, in commit order
    std::vector<std::string> failures;
    // Only thread w writes longest[w], so it needs no lock.
    std::vector<Clock::duration> longest(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            try {
                auto c = std::make_shared<Connection>();
                c->Open(connection);
                start.arrive_and_wait();
                for (int i = 0; i < kSavesEach; ++i) {
                    const auto asked = Clock::now();
                    // BeginTrans waits for the write lock; the time until it returns is the wait
                    // recorded.
                    c->BeginTrans();
                    longest[w] = std::max(longest[w], Clock::now() - asked);
                    c->Execute("insert into aGodown values (" + std::to_string(w) + ", 'w')");
                    std::this_thread::sleep_for(kHold);
                    {
                        // The writer is recorded while it still holds the write lock, before
                        // CommitTrans, so order matches commit order.
                        std::lock_guard lock(m);
                        order.push_back(w);
                    }
                    c->CommitTrans();
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(m);
                failures.push_back(e.what());
            }
        });
    }
    for (auto& t : writers) t.join();
    // gtest streams the message only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(failures.empty()) << failures.front();
    ASSERT_EQ(order.size(), static_cast<size_t>(kWriters * kSavesEach));

    // Until the first writer is done, nobody gets far ahead of anybody else.
    std::vector<int> done(kWriters);
    // Until some writer finishes its 12 commits, widest tracks the largest gap between the most
    // and fewest commits; counts {4,1,...} give 3. A gap of at most 3 means the writers take
    // turns.
    int widest = 0;
    for (int w : order) {
        if (++done[w] == kSavesEach) break;
        const auto [low, high] = std::minmax_element(done.begin(), done.end());
        widest = std::max(widest, *high - *low);
    }
    EXPECT_LE(widest, 3);
    const auto worst = *std::max_element(longest.begin(), longest.end());
    const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(worst).count();
    // The longest wait is stored in the test's XML output as well as printed.
    RecordProperty("longest_wait_ms", static_cast<int>(ms));
    std::printf("longest wait of %d writers holding the lock 15 ms: %ld ms (widest lead %d)\n",
                kWriters, ms, widest);
}

TEST_F(AdoTest, AWaitThatRunsOutSaysTheDatabaseIsBusy) {
    if (db->onServer())
        GTEST_SKIP() << "the write queue file is the embedded database's; the server queues lock "
                        "waits itself";
    // holder takes the write lock first; conn's BeginTrans then waits, gives up with the busy
    // message, and leaves no transaction open.
    auto holder = std::make_shared<Connection>();
    holder->Open(connection);
    holder->BeginTrans();
    try {
        conn->BeginTrans();
        ADD_FAILURE() << "the second transaction began";
    } catch (const AutomationError& e) {
        EXPECT_NE(e.description().find("The database is busy"), std::string::npos)
            << e.description();
    }
    EXPECT_FALSE(conn->inTransaction());
    holder->RollbackTrans();
    conn->BeginTrans();  // the line moves on once the holder is done
    conn->RollbackTrans();
}

}  // namespace
}  // namespace siq::ado::testing
