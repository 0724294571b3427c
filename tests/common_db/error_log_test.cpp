// The error routine: the number rule, what reaches ErrorTrack, the row in sysErrorLog and the
// screens' trap.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "common/error_log.h"
#include "common_db_fixture.h"
#include "platform/automation/class_catalog.h"
#include "platform/automation/error.h"

namespace siq {
namespace {

// Stands in for ErrorHandler.ErrorDetails and keeps the arguments of each ErrorTrack.
class RecordingErrorDetails : public DispatchObject {
  public:
    // Shared by every instance and never reset by the class itself: record() clears it, and each
    // ErrorTrack call appends one entry holding its arguments as text, in order, so calls()[i][1]
    // is the second argument of the i-th call.
    static inline std::vector<std::vector<std::string>> calls;

    RecordingErrorDetails() : DispatchObject("ErrorHandler.ErrorDetails") {
        addProperty(
            "adocon", [] { return Variant(); }, [](const Variant&) {});
        addMethod("ErrorTrack", [](std::span<Variant> args) {
            std::vector<std::string> texts;
            for (const Variant& a : args) texts.push_back(a.toString());
            calls.push_back(texts);
            return Variant(true);
        });
    }
};

class ErrorLogTest : public testing::CommonDbTest {
  protected:
    // Must run before LogError in a test that inspects calls(): it empties the shared record and
    // registers a factory under the ErrorHandler.ErrorDetails name, so the next lookup of that
    // class builds a RecordingErrorDetails. Tests that skip it reach the fixture's own
    // ErrorDetails and the real sysErrorLog.
    void record() {
        RecordingErrorDetails::calls.clear();
        ClassCatalog::instance().add({"ErrorHandler.ErrorDetails", "",
                                      [] { return std::make_shared<RecordingErrorDetails>(); }});
    }
    const std::vector<std::vector<std::string>>& calls() { return RecordingErrorDetails::calls; }
};

// The decimal text is cut to its last five characters, sign included: -2147217900 is
// "-2147217900", giving "17900"; -12345 gives "12345"; -1234 is only five characters, so the sign
// stays; 100000 gives "00000", that is 0.
TEST(ErrorNumber, LastFiveCharactersOfTheDecimalText) {
    struct Case {
        int32_t number, logged;
    } cases[] = {
        {-2147217900, 17900},
        {-2147467259, 67259},
        {123456, 23456},
        {12345, 12345},
        {53, 53},
        {0, 0},
        {-123, -123},
        {-1234, -1234},
        {-12345, 12345},
        {-10000, 10000},
        {100000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(lastFiveDigits(c.number), c.logged) << c.number;
}

TEST_F(ErrorLogTest, ArgumentsReachErrorTrackWithTheUsersNameAndTheNewNumber) {
    record();
    int32_t number = -2147217900;
    LogError("frmINV", 3, "cmdOk_Click ", number, "siq.ado", "no such table: aItem", "N", false);
    // LogError takes the number by reference and leaves the trimmed value behind for the caller.
    EXPECT_EQ(number, 17900);
    ASSERT_EQ(calls().size(), 1u);
    // The second argument is the user's name, looked up from the user id 3 that was passed, not
    // the id itself; the number arrives already trimmed.
    EXPECT_EQ(calls()[0],
              (std::vector<std::string>{"frmINV", "clerk", "cmdOk_Click ", "17900", "siq.ado",
                                        "no such table: aItem", "N", "True"}));
}

// Password=, pwd= and "PASSWORD =" values are hidden in both the source (argument 4) and the
// description (argument 5); the other key=value pairs are left readable.
TEST_F(ErrorLogTest, SecretsAreMaskedBeforeTheyArePassedOn) {
    record();
    const char* descriptions[] = {
        "Cannot open Provider=SQLOLEDB;Data Source=srv;User ID=sa;Password=Tiger42;",
        "login failed: uid=sa; pwd=Tiger42",
        "PASSWORD = Tiger42 was refused",
    };
    for (const char* description : descriptions) {
        int32_t number = 5;
        LogError("FrmMaster", 1, "Form_Load ", number, "pwd=Tiger42", description, "E");
    }
    ASSERT_EQ(calls().size(), 3u);
    for (const auto& call : calls()) {
        EXPECT_EQ(call[4].find("Tiger42"), std::string::npos) << call[4];
        EXPECT_EQ(call[5].find("Tiger42"), std::string::npos) << call[5];
    }
    EXPECT_NE(calls()[0][5].find("User ID=sa"), std::string::npos) << "the rest stays readable";
}

// Three ways the name lookup can fail: user 99 does not exist, then the lookup class is gone from
// the catalog, then the connection is also null (the removal above still holds). Each call is
// still logged, with an empty name.
TEST_F(ErrorLogTest, UnknownUserOrFailingLookupStillLogsWithAnEmptyName) {
    record();
    int32_t number = 11;
    LogError("frmINV", 99, "txtQty_Change", number, "q7tx2045", "Division by zero", "N");
    ClassCatalog::instance().remove("CommonModule.clsCommonDB");
    LogError("frmINV", 3, "txtQty_Change", number, "q7tx2045", "Division by zero", "N");
    callerContext().adocon = nullptr;
    LogError("frmINV", 3, "txtQty_Change", number, "q7tx2045", "Division by zero", "N");
    ASSERT_EQ(calls().size(), 3u);
    for (const auto& call : calls()) EXPECT_EQ(call[1], "");
}

// record() is not called, so no ErrorDetails class can be created at all; LogError swallows that
// failure but still rewrites the number.
TEST_F(ErrorLogTest, NeverThrowsWhenTheErrorLogItselfIsMissing) {
    ClassCatalog::instance().remove("ErrorHandler.ErrorDetails");
    int32_t number = -2147217900;
    EXPECT_NO_THROW(LogError("frmINV", 1, "Form_Load ", number, "x", "y", "N"));
    EXPECT_EQ(number, 17900);
}

// Without record() the fixture's own ErrorDetails writes exactly one sysErrorLog row; user id 2
// resolves to "supervisor" and the description is stored masked.
TEST_F(ErrorLogTest, RowReachesTheErrorLogTable) {
    int32_t number = -2147217900;
    LogError("frmINV", 2, "cmdOk_Click ", number, "siq.ado", "Login failed;pwd=Tiger42", "E");
    auto rs = conn->Execute(
        "select elFormName, elUserName, elRoutine, elErrorNumber, elSource, elDescription, elMode "
        "from sysErrorLog");
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ((*rs)["elFormName"].toString(), "frmINV");
    EXPECT_EQ((*rs)["elUserName"].toString(), "supervisor");
    EXPECT_EQ((*rs)["elRoutine"].toString(), "cmdOk_Click ");
    EXPECT_EQ((*rs)["elErrorNumber"].toInt(), 17900);
    EXPECT_EQ((*rs)["elSource"].toString(), "siq.ado");
    EXPECT_EQ((*rs)["elDescription"].toString().find("Tiger42"), std::string::npos);
    EXPECT_EQ((*rs)["elMode"].toString(), "E");
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
}

// trapped returns true and logs nothing when the body finishes; on an exception it logs and
// returns false. The user name comes from callerContext's intUserID (3 gives clerk) and the mode
// from registerContext's strMode.
TEST_F(ErrorLogTest, TrapLogsWithTheCallersUserAndMode) {
    record();
    callerContext().intUserID = 3;
    registerContext().strMode = "E";
    bool ran = false;
    EXPECT_TRUE(trapped("frmINV", "Form_Load ", [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(calls().empty());

    EXPECT_FALSE(trapped("frmINV", "cmdOk_Click ", [] {
        throw AutomationError(-2147217900, "siq.ado", "no such column: x");
    }));
    EXPECT_FALSE(trapped("frmINV", "txtQty_Change", [] { throw std::runtime_error("boom"); }));
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0], (std::vector<std::string>{"frmINV", "clerk", "cmdOk_Click ", "17900",
                                                    "siq.ado", "no such column: x", "E", "True"}));
    // A std::runtime_error has no number of its own, so it is logged as 51 with kProjectSource as
    // the source and its message as the description.
    EXPECT_EQ(calls()[1], (std::vector<std::string>{"frmINV", "clerk", "txtQty_Change", "51",
                                                    kProjectSource, "boom", "E", "True"}));
}

// A HostAbort is thrown on to the caller, and nothing is logged for it.
TEST_F(ErrorLogTest, TrapLetsTheHeadlessAbortThrough) {
    record();
    EXPECT_THROW(trapped("frmINV", "cmdOk_Click ", [] { throw forms::HostAbort{"no answer"}; }),
                 forms::HostAbort);
    EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace siq
