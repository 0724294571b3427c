#include <gtest/gtest.h>
#include <stdlib.h>

#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/caller_context.h"
#include "entry/component.h"
#include "platform/ado/connection.h"
#include "platform/automation/class_catalog.h"
#include "platform/automation/error.h"
#include "platform/forms/forms.h"
#include "platform/forms/headless_host.h"
#include "platform/forms/input.h"
#include "register/FrmMaster.h"
#include "suite/install_components.h"

namespace siq::entry {
namespace {

// The tests need the headless host's pump and message box record, so the current host is cast to
// it; any other host would throw std::bad_cast.
forms::HeadlessHost& headless() {
    return dynamic_cast<forms::HeadlessHost&>(forms::host());
}

// Stands in for the register, so that these tests need no database behind it.
class StandInRegister : public forms::Form {
  public:
    StandInRegister() : Form("FrmMaster") {
        // Clicking CmdClose unloads the form, which is what lets Show return in these tests.
        CmdClose.Click = [this] { forms::unload(*this); };
    }
    forms::CommandButton CmdClose{*this, "CmdClose"};
};

class ShowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SIQ_PROJECT_KEY", "KEY-2045", 1);
        initialiseComponent();
        forms::FormFactory::add("FrmMaster", [] { return std::make_unique<StandInRegister>(); });
    }
    void TearDown() override {
        headless().setPump(nullptr);
        forms::unloadAll();
        reg::FrmMaster::registerForm();
        ::unsetenv("SIQ_PROJECT_KEY");
    }

    // Each id is user plus a distinct offset, so the test can tell which value landed in which
    // context field; for user 5 the shop, company and financial ids are 6, 7 and 8.
    static std::shared_ptr<Dispatch> quotation(int user, int interfaceId, const char* title) {
        auto q = CreateObject("Q7TX2045.CLSSIQUOTATION");
        // The same key that SetUp places in SIQ_PROJECT_KEY.
        q->put("strProjectKey", "KEY-2045");
        q->put("intUserID", user);
        q->put("intShopID", user + 1);
        q->put("intcompanyid", user + 2);
        q->put("intFinancialID", user + 3);
        q->put("intinterfaceid", interfaceId);
        q->put("MsgboxTitle", title);
        q->put("strInvoiceType", "Q");
        q->put("ProcessDate", makeDate(2024, 3, 1, 18, 30, 15));
        return q;
    }
};

TEST_F(ShowTest, CopiesTheContextAndShowsTheRegisterUntilItCloses) {
    auto q = quotation(5, -2, "Shop");
    std::string shown;
    CallerContext seen;
    // The pump runs while the register is shown: it records the active form's name and a copy of
    // the caller context, then clicks CmdClose so Show can return.
    headless().setPump([&] {
        shown = forms::activeForm() ? forms::activeForm()->Name() : "";
        seen = callerContext();
        auto& shownForm = dynamic_cast<StandInRegister&>(*forms::activeForm());
        forms::input::click(shownForm.CmdClose);
        return true;
    });
    // Lookup ignores case, so SHOW reaches the show method.
    q->callv("SHOW");
    EXPECT_EQ(shown, "FrmMaster");
    EXPECT_EQ(seen.intUserID, 5);
    EXPECT_EQ(seen.intShopID, 6);
    EXPECT_EQ(seen.intcompanyid, 7);
    EXPECT_EQ(seen.intFinancialID, 8);
    EXPECT_EQ(seen.intinterfaceid, -2);
    EXPECT_EQ(seen.MsgboxTitle, "Shop");
    EXPECT_EQ(seen.strInvoiceType, "Q");
    EXPECT_EQ(seen.ProcessDate, makeDate(2024, 3, 1, 18, 30, 15));
    // Nothing was assigned: a new, unopened connection, the same one the object keeps.
    ASSERT_NE(seen.adocon, nullptr);
    EXPECT_EQ(seen.adocon->State(), 0);
    EXPECT_EQ(q->get("adocon").toObject(), seen.adocon);
    // Once Show returns the register is no longer loaded.
    EXPECT_EQ(forms::findLoaded("FrmMaster"), nullptr);
}

TEST_F(ShowTest, WithoutAConfiguredKeyNothingIsShown) {
    ::unsetenv("SIQ_PROJECT_KEY");
    ::setenv("SIQ_APP_DIR", "/nonexistent-siq-folder", 1);
    auto q = quotation(9, 1, "Other");
    q->put("strProjectKey", "");
    bool pumped = false;
    // The pump would set pumped and return false; pumped staying false shows that Show never
    // displayed a form.
    headless().setPump([&] { return pumped = true, false; });
    // A value written into this thread's context beforehand survives, so Show without a key does
    // not copy the object's properties into it.
    callerContext().intUserID = 123;
    q->callv("Show");
    EXPECT_FALSE(pumped);
    EXPECT_EQ(callerContext().intUserID, 123);
    ::unsetenv("SIQ_APP_DIR");
}

TEST_F(ShowTest, WithoutAConfiguredKeyTheErrorLogSaysSo) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("siq_nokey_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The conf exists but holds no ProjectKey line, and the environment key is removed below, so
    // no key is configured at all.
    std::ofstream(folder / "siq.conf") << "ReportUser=u\n";
    suite::installSuiteComponents();  // installed on the shop's machine
    ::unsetenv("SIQ_PROJECT_KEY");
    ::setenv("SIQ_APP_DIR", folder.c_str(), 1);
    auto q = quotation(9, 1, "Other");
    q->callv("Show");
    ::unsetenv("SIQ_APP_DIR");
    std::ifstream log(folder / "siq-error.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // Exactly one line is logged, and no message box is raised for the missing key.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("No project key is configured"), std::string::npos) << lines[0];
    EXPECT_TRUE(headless().boxes().empty());
    std::filesystem::remove_all(folder);
}

// A failing register load reaches the caller as the error of Show.
class FailingRegister : public forms::Form {
  public:
    FailingRegister() : Form("FrmMaster") {
        Load = [] { throw AutomationError(err::FileNotFound, "FrmMaster", "File not found"); };
    }
};

TEST_F(ShowTest, AnErrorWhileOpeningTheRegisterIsTheErrorOfShow) {
    forms::FormFactory::add("FrmMaster", [] { return std::make_unique<FailingRegister>(); });
    auto q = quotation(1, 1, "T");
    try {
        q->callv("Show");
        ADD_FAILURE() << "Show did not fail";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

TEST_F(ShowTest, EachThreadHasItsOwnContextAndRegister) {
    std::barrier bothInside(2);
    struct Seen {
        int32_t user = 0;
        int32_t interfaceId = 0;
        std::string title;
        std::shared_ptr<ado::Connection> connection;
        forms::Form* form = nullptr;
    };
    Seen seen[2];
    std::shared_ptr<ado::Connection> given[2];
    // Each thread builds its own object with distinct values and its own connection; setPump is
    // called in each thread, and the test expects each pump to see only its own thread's values.
    const auto run = [&](int i) {
        auto q = quotation(100 * (i + 1), -(i + 1), i == 0 ? "Till A" : "Till B");
        given[i] = std::make_shared<ado::Connection>();
        q->putRef("adocon", Variant(given[i]));
        headless().setPump([&, i] {
            bothInside.arrive_and_wait();  // both threads are inside Show now
            const CallerContext& c = callerContext();
            seen[i] = {c.intUserID, c.intinterfaceid, c.MsgboxTitle, c.adocon,
                       forms::findLoaded("FrmMaster")};
            // The second wait keeps both registers loaded until both threads have recorded theirs,
            // so the two form pointers are compared while both forms were live.
            bothInside.arrive_and_wait();
            forms::unload(*forms::findLoaded("FrmMaster"));
            return true;
        });
        q->callv("Show");
        headless().setPump(nullptr);
    };
    // Resets the main thread's context so the last check can show neither worker wrote into it.
    callerContext() = CallerContext{};
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    EXPECT_EQ(seen[0].user, 100);
    EXPECT_EQ(seen[1].user, 200);
    EXPECT_EQ(seen[0].interfaceId, -1);
    EXPECT_EQ(seen[1].interfaceId, -2);
    EXPECT_EQ(seen[0].title, "Till A");
    EXPECT_EQ(seen[1].title, "Till B");
    EXPECT_EQ(seen[0].connection, given[0]);
    EXPECT_EQ(seen[1].connection, given[1]);
    // Each thread's Show loaded a register of its own.
    EXPECT_NE(seen[0].form, seen[1].form);
    EXPECT_EQ(callerContext().intUserID, 0);  // this thread's context was never written
}

}  // namespace
}  // namespace siq::entry
