// The write lock's queue after a till died or gave up: a ticket whose process has ended, or whose
// till stopped waiting, is dropped when its turn comes, not waited out.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/ado/connection.h"
#include "platform/ado/process_identity.h"
#include "platform/ado/recordset.h"
#include "platform/ado/write_queue.h"
#include "platform/automation/error.h"
#include "support/private_tmpfs.h"

namespace siq::ado::testing {
namespace {

using namespace std::chrono_literals;

TEST(ProcessIdentity, TellsAnEndedProcessOnlyWhenSure) {
    const ProcessIdentity me = currentProcess();
    EXPECT_FALSE(processGone(me));
    EXPECT_FALSE(processGone({}));  // nobody signed
    if (me.started != 0) {          // the same id, started later: the id was reused
        EXPECT_TRUE(processGone({me.pid, me.started + 1, me.pidNamespace}));
    }
    if (me.pidNamespace != 0) {  // seen through another id space: unsure
        EXPECT_FALSE(processGone({me.pid, 1, me.pidNamespace + 1}));
    }
}

// A child that takes a ticket, says so on `ready` once its turn has come (when `announce`),
// and then waits to be killed.
pid_t tillTakingATicket(const std::string& db, int ready, bool announce) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    WriteQueue queue(db);
    queue.waitTurn(std::chrono::hours(1));
    if (announce && ::write(ready, "x", 1) != 1) ::_exit(1);
    for (;;) ::pause();
}

TEST(WriteQueue, TicketsOfKilledTillsAreDroppedAtOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("siq_queue_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "shop.db").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = tillTakingATicket(db, ready[1], true);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const pid_t waiter = tillTakingATicket(db, ready[1], false);

    WriteQueue mine(db);
    for (int i = 0; i < 3000 && mine.inLine() < 2; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(mine.inLine(), 2u) << "the second till took no ticket";
    ::kill(holder, SIGKILL);
    ::kill(waiter, SIGKILL);
    ::waitpid(holder, nullptr, 0);  // the waiter stays a zombie: ended all the same

    // a line stalled by the dead would be skipped only after the stall, and not as a turn
    EXPECT_EQ(mine.waitTurn(10s), WriteQueue::Wait::Turn);
    EXPECT_EQ(mine.inLine(), 1u);
    mine.leave();
    EXPECT_EQ(mine.inLine(), 0u);
    ::waitpid(waiter, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    std::filesystem::remove_all(dir);
}

// A till that gave up waiting holds no one up: when the holder leaves, the tills behind the
// given-up ticket are served in turn at once, not skipped past it after the stall.
TEST(WriteQueue, AGivenUpTicketIsPassedOverAtOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("siq_giveup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "shop.db").string();
    constexpr auto kLong = 5s;  // a skip after this stall would show as SkippedStuck

    WriteQueue holder(db), second(db), quitter(db), fourth(db);
    ASSERT_EQ(holder.waitTurn(kLong), WriteQueue::Wait::Turn);
    std::promise<WriteQueue::Wait> secondTurn, fourthTurn;
    std::promise<void> secondDone;
    std::thread secondTill([&] {
        secondTurn.set_value(second.waitTurn(kLong));
        secondDone.get_future().wait();
        second.leave();
    });
    while (holder.inLine() < 2) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(quitter.waitTurn(50ms), WriteQueue::Wait::GaveUp);
    std::thread fourthTill([&] {
        fourthTurn.set_value(fourth.waitTurn(kLong));
        fourth.leave();
    });
    while (holder.inLine() < 4) std::this_thread::sleep_for(1ms);

    holder.leave();
    EXPECT_EQ(secondTurn.get_future().get(), WriteQueue::Wait::Turn);
    secondDone.set_value();
    EXPECT_EQ(fourthTurn.get_future().get(), WriteQueue::Wait::Turn);
    secondTill.join();
    fourthTill.join();
    EXPECT_EQ(holder.inLine(), 0u);
    std::filesystem::remove_all(dir);
}

// The disk fills after the queue file was made: taking a ticket must not touch a page the file
// system cannot give (SIGBUS), and a transaction the database ended on its own (a full disk,
// an I/O error) leaves the line at once, not after the next till gives up waiting.
TEST(WriteQueue, AFullDiskEndsNoProcessAndHoldsNoOneUp) {
    siq::testing::PrivateTmpfs disk(2);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string db = disk.path() + "/shop.db", filler = disk.path() + "/filler";
    Connection conn;
    conn.Open("sqlite:" + db);
    conn.Execute("create table t (k integer primary key, v text)");
    WriteQueue other(db);
    disk.fillUp(filler);

    WriteQueue late(db);  // made with no room left: no queue, never a crash
    EXPECT_EQ(late.waitTurn(10s), WriteQueue::Wait::Turn);
    late.leave();
    std::string failure;
    try {
        conn.BeginTrans();
        for (int i = 0; i < 5000; ++i)
            conn.Execute("insert into t values (" + std::to_string(i) + ", '" +
                         std::string(1000, 'x') + "')");
        conn.CommitTrans();
    } catch (const AutomationError& e) {
        failure = e.description();
    }
    EXPECT_NE(failure.find("database or disk is full"), std::string::npos) << failure;
    if (conn.inTransaction()) conn.RollbackTrans();
    EXPECT_EQ(other.inLine(), 0u);
    EXPECT_EQ(other.waitTurn(10s), WriteQueue::Wait::Turn);
    other.leave();

    // a statement's own error does not end the transaction: the ticket stays held till the end
    std::filesystem::remove(filler);
    conn.BeginTrans();
    conn.Execute("insert into t values (1, 'a')");
    EXPECT_THROW(conn.Execute("insert into t values (1, 'b')"), AutomationError);
    EXPECT_EQ(other.inLine(), 1u);
    conn.CommitTrans();
    EXPECT_EQ(other.inLine(), 0u);
    EXPECT_EQ(conn.Execute("select count(*) from t")->Fields(0).Value().toString(), "1");
    conn.Close();
}

}  // namespace
}  // namespace siq::ado::testing
