// A till on a server that restarts or stops: the connection is reopened on the next use, a
// transaction lost with the old one is never continued outside it, and the editor's OK works
// again once the server answers. Runs on a cluster of its own (see CMakeLists.txt), which the
// test restarts and stops.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "save/save_fixture.h"
#include "support/demo_database_for_test.h"
#include "support/failing_backend.h"

namespace siq::testing {
namespace {

const std::string kLost =
    "The connection to the database was lost. Nothing was saved; press OK again when the server "
    "is back.";

// pg_ctl on the test's own cluster: "restart", "stop" or "start" (from its saved options).
void cluster(const std::string& action) {
    const char* ctl = std::getenv("SIQ_TEST_PG_CTL");
    ASSERT_NE(ctl, nullptr);
    const std::string how = action == "start" ? "restart" : action;  // restart keeps the options
    const std::string command = std::string(ctl) + " -w -t 60 -m fast " + how + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class ServerRestartTest : public SaveTest {
  protected:
    void SetUp() override {
        if (!std::getenv("SIQ_TEST_PG_CTL") || testServer().empty())
            GTEST_SKIP() << "needs a cluster of its own (scripts/with-postgres.sh)";
        SaveTest::SetUp();
        server_ = std::make_unique<DemoDatabaseForTest>("restart", true);
        conn->Close();
        conn = std::make_shared<ado::Connection>();
        conn->Open(server_->connectionString());
        callerContext().adocon = conn;
    }
    void TearDown() override {
        if (!server_) return;
        SaveTest::TearDown();
        server_.reset();
    }

    std::string lastBox() const { return host.boxes().empty() ? "" : host.boxes().back().text; }

    // OK without printing: the editor closes and the document is stored once.
    void expectOkSavesOnce(editor::frmINV& form, const std::string& reference) {
        host.queueAnswer("Do you want to print bill ?", forms::vbNo);
        form.cmdOk_Click();
        EXPECT_EQ(forms::findLoaded("frmINV"), nullptr) << lastBox();
        EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo = '" +
                        reference + "'"),
                  "1");
    }

    std::unique_ptr<DemoDatabaseForTest> server_;
};

TEST_F(ServerRestartTest, TheConnectionOutlivesARestartAndALostTransactionStaysLost) {
    conn->Execute("create table probe (n int)");
    cluster("restart");
    // idle through the restart: the next transaction simply begins on a new connection
    conn->BeginTrans();
    conn->Execute("insert into probe values (1)");
    conn->CommitTrans();

    // a transaction the restart cut off: its next statement fails, none runs outside it
    conn->BeginTrans();
    conn->Execute("insert into probe values (2)");
    cluster("restart");
    try {
        conn->Execute("insert into probe values (3)");
        ADD_FAILURE() << "a statement of a lost transaction must fail";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.description(), kLost);
    }
    EXPECT_THROW(conn->Execute("insert into probe values (4)"), AutomationError);
    EXPECT_TRUE(conn->inTransaction());
    conn->RollbackTrans();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(first("select count(*) from probe"), "1");

    // a stopped server: one plain message, no transaction believed open, then back to work
    cluster("stop");
    try {
        conn->BeginTrans();
        ADD_FAILURE() << "no transaction can begin without the server";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.description(), kLost);
    }
    EXPECT_FALSE(conn->inTransaction());
    cluster("start");
    conn->BeginTrans();
    conn->Execute("insert into probe values (5)");
    conn->CommitTrans();
    EXPECT_EQ(first("select count(*) from probe"), "2");
}

TEST_F(ServerRestartTest, OkWithTheServerDownKeepsTheEditorAndTheNextOkSavesOnce) {
    auto& form = openEditor();
    fillDocument(form, "DOWN-1");
    cluster("stop");
    form.cmdOk_Click();
    EXPECT_NE(lastBox().find(kLost), std::string::npos) << lastBox();
    ASSERT_NE(forms::findLoaded("frmINV"), nullptr);
    EXPECT_EQ(form.txtRefno.Text(), "DOWN-1");
    EXPECT_EQ(form.lvwBillItems.ListItems.Count(), 2);
    EXPECT_FALSE(conn->inTransaction());

    form.cmdOk_Click();  // still down: the same message, nothing else
    EXPECT_NE(lastBox().find(kLost), std::string::npos) << lastBox();

    cluster("start");
    expectOkSavesOnce(form, "DOWN-1");
    EXPECT_EQ(brokenDocuments(), 0);
}

TEST_F(ServerRestartTest, OkAfterARestartSavesAtOnce) {
    auto& form = openEditor();
    fillDocument(form, "RESTART-1");
    cluster("restart");
    expectOkSavesOnce(form, "RESTART-1");
}

// The server restarts while the document is being written: nothing of it stays, its key
// neither, and OK again stores it once.
TEST_F(ServerRestartTest, ARestartDuringTheSaveStoresNothingAndOkAgainStoresItOnce) {
    auto& form = openEditor();
    fillDocument(form, "MIDWAY-1");
    bool restarted = false;
    conn->wrapBackend([&](std::unique_ptr<ado::Backend> real) {
        return std::make_unique<FailingBackend>(std::move(real), [&](std::string sql) {
            std::erase_if(sql, [](char c) { return c == '"' || c == '[' || c == ']'; });
            if (!restarted && startsWithNoCase(sql, "insert into losSpecialOC")) {
                restarted = true;
                cluster("restart");
            }
            return false;
        });
    });
    form.cmdOk_Click();
    EXPECT_TRUE(restarted);
    EXPECT_NE(lastBox().find(kLost), std::string::npos) << lastBox();
    ASSERT_NE(forms::findLoaded("frmINV"), nullptr);
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo = 'MIDWAY-1'"),
              "0");
    EXPECT_EQ(first("select count(*) from losSaveKey"), "0");
    expectOkSavesOnce(form, "MIDWAY-1");
    EXPECT_EQ(brokenDocuments(), 0);
}

// The answer to a COMMIT the server carried out never reaches the till: the COMMIT waits for a
// standby that does not exist (it is stored already, only not replicated), and the till's
// server process is ended while it waits. OK again finds the save's key and stores nothing.
TEST_F(ServerRestartTest, OkAgainAfterALostAnswerToCommitStoresTheDocumentOnce) {
    auto& form = openEditor();
    fillDocument(form, "LOST-1");
    ado::Connection admin;
    admin.Open(server_->connectionString());
    admin.Execute("alter system set synchronous_standby_names = 'nobody'");
    admin.Execute("select pg_reload_conf()");
    conn->Execute("select set_config('synchronous_commit', 'on', false)");
    for (int i = 0;
         i < 500 && first("select current_setting('synchronous_standby_names')") != "nobody"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string till = first("select pg_backend_pid()");

    std::thread killer([&] {
        ado::Connection watch;
        watch.Open(server_->connectionString());
        const std::string waiting = "select count(*) from pg_stat_activity where pid = " + till +
                                    " and wait_event = 'SyncRep'";
        for (int i = 0; i < 3000; ++i) {
            if (watch.Execute(waiting)->Fields(0).Value().toInt() == 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        watch.Execute("select pg_terminate_backend(" + till + ")");
        watch.Execute("alter system reset synchronous_standby_names");
        watch.Execute("select pg_reload_conf()");
        watch.Close();
    });
    form.cmdOk_Click();
    killer.join();
    admin.Close();
    ASSERT_NE(forms::findLoaded("frmINV"), nullptr) << "the answer to COMMIT came back";
    EXPECT_NE(lastBox().find("while the change was being stored"), std::string::npos) << lastBox();
    EXPECT_EQ(first("select count(*) from losSIQuotationHeader where ihReferenceNo = 'LOST-1'"),
              "1");

    expectOkSavesOnce(form, "LOST-1");
    const std::string number =
        first("select ihInvoiceNo from losSIQuotationHeader where ihReferenceNo = 'LOST-1'");
    bool told = false;
    for (const auto& box : host.boxes())
        told = told || box.text.find("saved as number " + number) != std::string::npos;
    EXPECT_TRUE(told) << "the clerk is told the document's number";
    EXPECT_EQ(brokenDocuments(), 0);
}

// Several tills can play scenario files against one server database: --existing uses it as it
// is and leaves it in place.
TEST_F(ServerRestartTest, ScriptsPlayAgainstAnExistingServerDatabase) {
    const std::string scenario = (folder / "till.scn").string();
    std::ofstream(scenario) << "sql \"update losSIQuotationHeader set ihReferenceNo='TILL-A' "
                               "where ihShopId=1 and ihInvoiceId=1\"\n"
                               "expect-sql \"select count(*) from losSIQuotationHeader where "
                               "ihReferenceNo='TILL-A'\" 1\n";
    const std::string command = std::string(SIQ_BINARY_DIR) + "/app/siq/siq script --db '" +
                                server_->connectionString() + "' --existing " + scenario +
                                " >/dev/null 2>&1";
    for (int run = 0; run < 2; ++run) EXPECT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(first("select ihReferenceNo from losSIQuotationHeader where ihShopId=1 and "
                    "ihInvoiceId=1"),
              "TILL-A");
}

}  // namespace
}  // namespace siq::testing
