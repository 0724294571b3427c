// ErrorHandler.ErrorDetails: both sinks, a rolled-back save, a closed connection, secrets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/forms/constants.h"
#include "platform/forms/headless_host.h"
#include "suite/error_log_sinks.h"
#include "suite/error_tracker.h"
#include "suite/secret_mask.h"
#include "suite_fixture.h"

namespace siq::suite::testing {
namespace {

// Adds readers for the two places an error lands: the siq-error.log file in the application folder
// and the sysErrorLog table.
class ErrorDetailsTest : public SuiteTest {
  protected:
    std::string logFile() {
        // SetUp made dir the application folder. If no file was written, nothing is inserted and
        // the result is an empty string.
        std::ifstream in(dir / "siq-error.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string logRows() {
        // Rows come out in elId order, which is the order they were written, as comma-joined
        // fields in this fixed column order.
        return rows(
            "select elFormName, elUserName, elRoutine, elErrorNumber, elSource, elDescription, "
            "elMode from sysErrorLog order by elId");
    }
    Variant track(const char* form, const char* description) {
        auto details = CreateObject("ErrorHandler.ErrorDetails");
        // The routine name keeps its trailing space, and the final true asks for a message box
        // (see the last test).
        return details->callv("ErrorTrack", form, "anna", "cmdOk_Click ", 13, "frmINV.txtRate",
                              description, "N", true);
    }
};

TEST_F(ErrorDetailsTest, WritesTheTableRowAndTheLogFileLine) {
    setSharedConnection(conn);
    // The result is true only when both sinks were written; the closed-connection test shows false
    // when either one fails.
    EXPECT_TRUE(track("frmINV", "Type mismatch").toBool());
    EXPECT_EQ(logRows(), "frmINV,anna,cmdOk_Click ,13,frmINV.txtRate,Type mismatch,N");
    const std::string line = logFile();
    // Something comes before the first tab of each line, so only the tab-separated tail is
    // matched. The fields follow the same order as the table row.
    EXPECT_NE(line.find("\tfrmINV\tanna\tcmdOk_Click \t13\tfrmINV.txtRate\tType mismatch\tN\n"),
              std::string::npos)
        << line;
    EXPECT_EQ(rows("select count(*) from sysErrorLog where elLoggedTime is not null"), "1");
}

TEST_F(ErrorDetailsTest, ARolledBackSaveDoesNotTakeTheRowWithIt) {
    setSharedConnection(conn);
    // The quotation insert and the error happen inside one transaction that is then rolled back.
    conn->BeginTrans();
    exec("insert into losSIQuotationHeader (ihShopId, ihInvoiceId) values (1, 1)");
    track("frmINV", "save failed");
    conn->RollbackTrans();
    // The file line is written at once, whatever happens to the transaction.
    EXPECT_NE(logFile().find("save failed"), std::string::npos);

    // the kept row goes in with the next call that reaches the database
    ErrorTracker(CreateObject("ErrorHandler.ErrorDetails"))
        .errorTrack("FrmMaster", "anna", "Form_Load ", 5, "x", "next one", "E");
    // The kept row lands before the new one, so deferred rows are written first.
    EXPECT_EQ(rows("select elDescription from sysErrorLog order by elId"), "save failed|next one");
    // The rollback still removed the quotation row, so the kept row was not written inside the
    // transaction.
    EXPECT_EQ(rows("select count(*) from losSIQuotationHeader"), "0");

    conn->BeginTrans();
    track("frmINV", "kept");
    conn->RollbackTrans();
    // This writes the deferred row now, without waiting for another tracking call. The count of 3
    // is "save failed", "next one" and "kept".
    flushPendingErrorRows();
    EXPECT_EQ(rows("select count(*) from sysErrorLog"), "3");
}

TEST_F(ErrorDetailsTest, SurvivesAClosedConnectionAndAnUnwritableFolder) {
    setSharedConnection(conn);
    conn->Close();
    // The closed connection makes the call return false, yet the file line is still written.
    EXPECT_FALSE(track("frmINV", "closed").toBool());
    EXPECT_NE(logFile().find("closed"), std::string::npos);

    // A folder that does not exist makes the file write fail. With the connection reopened, only
    // the row lands.
    setAppFolder((dir / "no" / "such" / "folder").string());
    conn->Open("sqlite:" + dbPath);
    EXPECT_FALSE(track("frmINV", "no folder").toBool());
    // The "closed" row is not kept for later, unlike the rolled-back one: only "no folder" is in
    // the table.
    EXPECT_EQ(rows("select elDescription from sysErrorLog"), "no folder");

    exec("drop table sysErrorLog");
    EXPECT_NO_THROW(track("frmINV", "no table"));
}

// The mask keeps the key and its separator and puts **** in place of the value. A quoted value
// goes as a whole, and a bare "pwd" with no "=" is left alone.
TEST_F(ErrorDetailsTest, NeverWritesAPassword) {
    setSharedConnection(conn);
    track("frmPrint", "Logon failed: DSN=shop;UID=admin;PWD=s3cret;Password = 'x y';pwd");
    const std::string masked = "Logon failed: DSN=shop;UID=admin;PWD=****;Password = ****;pwd";
    EXPECT_EQ(rows("select elDescription from sysErrorLog"), masked);
    EXPECT_EQ(logFile().find("s3cret"), std::string::npos);

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"password=abc", "password=****"},
        {"user password =abc def", "user password =**** def"},
        {"pwd=;x", "pwd=****;x"},
        {"newpassword=abc", "newpassword=****"},
        {"pwd = \"a;b\" rest", "pwd = **** rest"},
        {"passwords are fine", "passwords are fine"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(maskSecrets(c.text), c.expected) << c.text;
}

TEST_F(ErrorDetailsTest, TheRowOfABusyDatabaseWaitsInsteadOfBeingLost) {
    setSharedConnection(conn);
    auto holder = std::make_shared<ado::Connection>();
    holder->Open("sqlite:" + dbPath);
    // The second connection holds a write transaction on the same file, so the tracked row cannot
    // be written yet.
    holder->BeginTrans();  // another till's long write
    track("frmINV", "The database is busy: another till has held it for 10 seconds.");
    EXPECT_NE(logFile().find("The database is busy"), std::string::npos);
    holder->CommitTrans();
    // Once the lock is released, the next call writes the waiting row ahead of its own.
    track("frmINV", "later");
    EXPECT_EQ(rows("select elDescription from sysErrorLog order by elId"),
              "The database is busy: another till has held it for 10 seconds.|later");
}

TEST_F(ErrorDetailsTest, TrueAsTheLastArgumentTellsThePersonInACriticalBox) {
    forms::HeadlessHost host;
    // The headless host records message boxes instead of showing them, for as long as the scope
    // lives.
    forms::HostScope scope(host);
    auto details = CreateObject("ErrorHandler.ErrorDetails");
    details->put("MsgboxTitle", "Shop Title");
    details->callv("ErrorTrack", "frmINV", "anna", "cmdOk_Click ", 13, "x", "Type mismatch pwd=abc",
                   "N", true);
    // A false last argument shows no box, yet the error is still logged.
    details->callv("ErrorTrack", "frmINV", "anna", "Form_Load ", 5, "x", "quiet", "N", false);
    ASSERT_EQ(host.boxes().size(), 1u);
    // The box text is the routine without its trailing space, then ": ", then the masked
    // description.
    EXPECT_EQ(host.boxes()[0].text, "cmdOk_Click: Type mismatch pwd=****");
    EXPECT_EQ(host.boxes()[0].title, "Shop Title");
    EXPECT_EQ(host.boxes()[0].icon, forms::vbCritical);
    EXPECT_NE(logFile().find("quiet"), std::string::npos);
}

}  // namespace
}  // namespace siq::suite::testing
