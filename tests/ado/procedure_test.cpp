// Database procedures called through Command and as text, as a server would take them.
#include <gtest/gtest.h>

#include "ado_fixture.h"
#include "platform/ado/command.h"
#include "platform/ado/procedure_catalog.h"
#include "platform/ado/sql_quote.h"
#include "platform/automation/error.h"

namespace siq::ado::testing {
namespace {

class ProcedureTest : public AdoTest {
  protected:
    void SetUp() override {
        AdoTest::SetUp();
        auto& reg = ProcedureCatalog::instance();
        reg.add("spTestArgs", [this](Connection&, const std::vector<Variant>& args) {
            seen = args;
            return ProcedureResult{0, Recordset::fromRows({"n"}, {{Variant(int(args.size()))}})};
        });
        reg.add("spTestCustomer", [](Connection& c, const std::vector<Variant>& args) {
            return ProcedureResult{
                0, c.Execute("select customername, Address1 from cust where customername = " +
                             sqlText(args.at(0).toString()))};
        });
        reg.add("spTestLimit", [](Connection& c, const std::vector<Variant>& args) {
            c.Execute("insert into aGodown values (" + sqlNumber(args.at(0).toInt()) + ", 'p')");
            return ProcedureResult{args.at(1).toDouble() > 100 ? 1 : 0, nullptr};
        });
    }
    void TearDown() override {
        for (const char* n : {"spTestArgs", "spTestCustomer", "spTestLimit"})
            ProcedureCatalog::instance().remove(n);
    }
    std::vector<Variant> seen;
};

// The return value comes back in parameter 0, and the input parameters go to the procedure in the
// order they were appended. The procedure runs inside the caller's open transaction. An unknown
// procedure name fails when Execute is called.
TEST_F(ProcedureTest, CommandPassesInputsInOrderAndFillsTheReturnValue) {
    conn->BeginTrans();
    Command cmd;
    cmd.ActiveConnection = conn;
    cmd.CommandText = "spTestLimit";
    cmd.CommandType = adCmdStoredProc;
    // The return-value parameter is appended first, so it sits at index 0 and the inputs start at
    // index 1; the procedure's code is written into it after each Execute.
    cmd.Parameters().Append(cmd.CreateParameter("RETURN_VALUE", adInteger, adParamReturnValue, 4));
    // Append order is argument order: @id becomes args[0] (the godownid, 7) and @amount becomes
    // args[1] (150.5, which is over 100, so the code is 1).
    cmd.Parameters().Append(cmd.CreateParameter("@id", adInteger, adParamInput, 4, Variant(7)));
    cmd.Parameters().Append(
        cmd.CreateParameter("@amount", adDecimal, adParamInput, 8, Variant(150.5)));
    auto rs = cmd.Execute();
    // State 0 means closed, because spTestLimit returns a null recordset and so no rows.
    EXPECT_EQ(rs->State(), 0);
    EXPECT_EQ(cmd.Parameters(0).Value.toInt(), 1);
    // Index 2 is @amount; setting it to 3.0 and executing the same command again gives code 0,
    // since 3.0 is not over 100.
    cmd.Parameters(2).Value = Variant(3.0);
    cmd.Execute();
    EXPECT_EQ(cmd.Parameters(0).Value.toInt(), 0);
    // Each of the two executions inserted one row with id 7, so there are two.
    EXPECT_EQ(rows("select count(*) from aGodown where godownid=7"), "2");
    conn->RollbackTrans();  // the procedure ran inside the caller's transaction
    EXPECT_EQ(rows("select count(*) from aGodown where godownid=7"), "0");

    // The catalog has no entry under this name, so Execute throws an error whose description names
    // the procedure.
    cmd.CommandText = "spNoSuch";
    try {
        cmd.Execute();
        ADD_FAILURE();
    } catch (const AutomationError& e) {
        EXPECT_NE(e.description().find("Could not find stored procedure 'spNoSuch'."),
                  std::string::npos);
    }
}

// A procedure name followed by its arguments, with or without EXEC and with leading blanks, runs
// the registered procedure and yields its recordset.
TEST_F(ProcedureTest, TextCallsGiveTheProceduresRows) {
    auto rs = conn->Execute("spTestCustomer 'Ann'");
    EXPECT_EQ(rs->Fields("address1").Value().toString(), "Main St");

    Recordset opened;
    // The N prefix on a literal is accepted, and the keyset recordset counts the single row the
    // procedure returned.
    opened.Open("  EXEC spTestCustomer N'Bob'", conn, adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(opened.RecordCount(), 1);
    EXPECT_EQ(opened["customername"].toString(), "Bob");

    struct Call {
        const char* sql;
        std::vector<Variant> args;
    };
    // Each call is paired with the arguments spTestArgs must receive. A doubled quote is
    // unescaped, NULL becomes a null Variant, and 3.5 stays a number. A dbo. prefix and any letter
    // case of the name reach the same procedure, and a quoted '?' stays plain text.
    const Call calls[] = {
        {"spTestArgs 1, 2, 7, 15, 3, 0, 1", {1, 2, 7, 15, 3, 0, 1}},
        {"spTestArgs 'it''s', -2, 3.5, NULL", {"it's", -2, 3.5, Variant::null()}},
        {"execute dbo.spTestArgs", {}},
        {"SPTESTARGS '?'", {"?"}},
    };
    for (const Call& c : calls) {
        auto r = conn->Execute(c.sql);
        // The returned n must equal the argument count, and seen must hold exactly the parsed
        // values, which checks both counting and conversion.
        EXPECT_EQ(r->Fields(0).Value().toInt(), static_cast<int64_t>(c.args.size())) << c.sql;
        EXPECT_EQ(seen, c.args) << c.sql;
    }
    // A missing comma, a bare column name used as an argument, and an unregistered procedure each
    // throw instead of running.
    for (const char* bad : {"spTestArgs 1 2", "spTestArgs customername", "exec spMissing 1"})
        EXPECT_THROW(conn->Execute(bad), AutomationError) << bad;
}

}  // namespace
}  // namespace siq::ado::testing
