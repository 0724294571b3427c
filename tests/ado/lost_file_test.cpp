// The SQLite file fails under an open connection (its disk gone) and comes back. Whichever call
// meets the failure raises the plain lost-connection message; no transaction stays open once
// the caller rolled back what was cut off, none of its statements runs outside it, and the next
// use opens the file again (the old handle stays broken, as a stale one does).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/automation/error.h"
#include "support/failing_disk.h"
#include "support/scratch_database.h"

namespace siq::ado::testing {
namespace {

using siq::testing::FailingDisk;

const std::string kLost =
    "The connection to the database was lost. Nothing was saved; press OK again when the server "
    "is back.";

void expectLost(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "the failed file went unnoticed";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.description(), kLost);
    }
}

std::string count(Connection& conn, const std::string& table) {
    return conn.Execute("select count(*) from " + table)->Fields(0).Value().toString();
}

enum class FailsAt { Begin, Statement, Commit };

TEST(LostFileTest, AFailedBeginStatementOrCommitLeavesNoTransactionAndTheFileIsOpenedAgain) {
    for (FailsAt at : {FailsAt::Begin, FailsAt::Statement, FailsAt::Commit}) {
        SCOPED_TRACE(static_cast<int>(at));
        siq::testing::ScratchDatabase db("lostfile");
        if (db.onServer()) GTEST_SKIP() << "a SQLite file's failure";
        {
            auto setUp = std::make_shared<Connection>();
            setUp->Open(db.connectionString());
            setUp->Execute("create table t (n int)");
            setUp->Execute("create table u (n int)");
            setUp->Execute("insert into t values (1)");
            setUp->Execute("insert into u values (1)");
        }
        FailingDisk::install();
        auto conn = std::make_shared<Connection>();
        conn->Open(db.connectionString());
        if (at != FailsAt::Begin) {
            conn->BeginTrans();
            conn->Execute("insert into t values (2)");
        }

        FailingDisk::lose();
        expectLost([&] {
            if (at == FailsAt::Begin) conn->BeginTrans();
            if (at == FailsAt::Statement) count(*conn, "u");  // pages not read yet
            if (at == FailsAt::Commit) conn->CommitTrans();
        });
        if (at == FailsAt::Statement) {
            // the cut-off transaction is the caller's to end; nothing of it runs on its own
            EXPECT_TRUE(conn->inTransaction());
            expectLost([&] { conn->Execute("insert into t values (3)"); });
            conn->RollbackTrans();
        }
        EXPECT_FALSE(conn->inTransaction());
        expectLost([&] { count(*conn, "t"); });  // still gone: the same message
        EXPECT_FALSE(conn->inTransaction());

        FailingDisk::bringBack();
        conn->BeginTrans();
        conn->Execute("insert into t values (4)");
        conn->CommitTrans();
        EXPECT_EQ(count(*conn, "t where n in (2, 3)"), "0");
        EXPECT_EQ(count(*conn, "t"), "2");
        conn->Close();
    }
}

}  // namespace
}  // namespace siq::ado::testing
