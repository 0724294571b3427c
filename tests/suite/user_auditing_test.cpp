// PosUserAuditing.clsUserAuditing: the session, screen snapshots and audit rows.
#include <gtest/gtest.h>

#include "suite/user_auditing.h"
#include "suite_fixture.h"

namespace siq::suite::testing {
namespace {

// Each test gets a fresh component created by name after the suite components are registered, plus
// one EntryForm with every control kind.
class UserAuditingTest : public SuiteTest {
  protected:
    void SetUp() override {
        SuiteTest::SetUp();
        auditing = CreateObject("PosUserAuditing.clsUserAuditing");
    }
    std::shared_ptr<Dispatch> auditing;
    EntryForm form;
};

TEST_F(UserAuditingTest, OpenObjectHandsTheConnectionBackAsItCame) {
    const Date opened = makeDate(2024, 3, 1, 9, 30);
    // The arguments go in a vector so the call can write back into them; the first one is checked
    // to still be the same connection object.
    std::vector<Variant> args{Variant(conn), Variant(1),  Variant(2),
                              Variant(3),    Variant(-5), Variant(opened)};
    auditing->call("OpenObject", args);
    EXPECT_EQ(args[0].toObject(), conn);
    // LoggedTime takes the last argument of OpenObject.
    EXPECT_EQ(auditing->get("LoggedTime").toDate(), opened);

    // a closed connection comes back closed and unchanged too
    auto closed = std::make_shared<ado::Connection>();
    // The typed wrapper drives the same component, so late-bound and typed calls share one state.
    UserAuditing typed(auditing);
    std::shared_ptr<ado::Connection> handed = closed;
    typed.openObject(handed, 2, 3, 4, opened);
    EXPECT_EQ(handed, closed);
    // State 0 means closed, so OpenObject neither opened nor replaced the connection.
    EXPECT_EQ(handed->State(), 0);
}

TEST_F(UserAuditingTest, DataChangedComparesWithTheSnapshot) {
    UserAuditing typed(auditing);
    EXPECT_FALSE(typed.dataChanged(form));  // no snapshot yet

    form.txtQty.setText("2");
    form.cboAccount.AddItem("Cash");
    form.cboAccount.AddItem("Card");
    form.setTag("loaded");
    auditing->callv("SaveInToTag", form.object());
    EXPECT_FALSE(auditing->callv("DataChanged", form.object()).toBool());

    // A snapshot is taken before every edit, so each control kind must be detected on its own.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"text", [&] { form.txtDesc.setText("x"); }},
        {"combo", [&] { form.cboAccount.setListIndex(1); }},
        {"list box", [&] { form.lstShops.AddItem("1"), form.lstShops.setListIndex(0); }},
        {"check", [&] { form.chkCash.setValue(1); }},
        {"option", [&] { form.optCash.setValue(true); }},
        {"date", [&] { form.dtpDate.setValue(makeDate(2024, 1, 2)); }},
        {"list view lines", [&] { form.lvwLines.ListItems.Add(-1, "", "a"); }},
        {"grid rows", [&] { form.flxGrid.setRows(5); }},
    };
    for (const auto& [what, edit] : edits) {
        typed.saveInToTag(form);
        edit();
        EXPECT_TRUE(typed.dataChanged(form)) << what;
    }
    typed.saveInToTag(form);
    form.lblTitle.setCaption("not an entry");
    form.setTag("other");
    // Neither the label's caption nor the changed tag counts as a data change.
    EXPECT_FALSE(typed.dataChanged(form));
}

TEST_F(UserAuditingTest, ASnapshotOfAnUnloadedInstanceDoesNotCount) {
    UserAuditing typed(auditing);
    // adopt registers a live instance of the form. The second instance does not compare against
    // the snapshot of the unloaded first one.
    auto& first = static_cast<EntryForm&>(forms::adopt(std::make_shared<EntryForm>()));
    typed.saveInToTag(first);
    forms::unload(first);
    auto& second = static_cast<EntryForm&>(forms::adopt(std::make_shared<EntryForm>()));
    second.txtQty.setText("9");
    EXPECT_FALSE(typed.dataChanged(second));
    // This unloads the adopted instances so they do not reach later tests.
    forms::unloadAll();
}

TEST_F(UserAuditingTest, BothCallShapesWriteOneAuditRow) {
    UserAuditing typed(auditing);
    std::shared_ptr<ado::Connection> shared = conn;
    // Shop 1, user 3 and interface 45 from here appear in every audit row below.
    typed.openObject(shared, 1, 3, 45, makeDate(2024, 3, 1, 9, 0));
    const Date started = makeDate(2024, 3, 1, 9, 15, 20);
    // This overrides the time given to openObject, so both rows carry 09:15:20.
    typed.setLoggedTime(started);

    // the cancellation, inside its transaction
    conn->BeginTrans();
    // With no form argument, the form name and mode columns stay empty.
    auditing->callv("SaveUserAuditingInfo", "17", "Q17", true, "D");
    conn->CommitTrans();
    // the save
    form.setTag("loaded");
    auditing->callv("SaveUserAuditingInfo", form.object(), "N", 11, -1, "Q18", 18);

    EXPECT_EQ(rows("select uaShopId, uaUserId, uaInterfaceId, uaFormName, uaDocumentId, "
                   "uaDocumentNo, uaAction, uaMode, uaLoggedTime from sysUserAudit order by uaId"),
              "1,3,45,,17,Q17,D,,2024-03-01 09:15:20|"
              "1,3,45,frmEntry,18,Q18,N,N,2024-03-01 09:15:20");
    // uaTime is a separate stamp from uaLoggedTime: both rows have it on or after 2024-03-02,
    // after the 2024-03-01 logged time.
    EXPECT_EQ(rows("select count(*) from sysUserAudit where uaTime >= '2024-03-02'"), "2");

    // a rolled-back cancellation leaves no row
    conn->BeginTrans();
    // Unlike error rows, an audit row is written inside the caller's transaction, so the rollback
    // removes it.
    typed.saveUserAuditingInfo("19", "Q19", "D");
    conn->RollbackTrans();
    EXPECT_EQ(rows("select count(*) from sysUserAudit"), "2");
}

}  // namespace
}  // namespace siq::suite::testing
