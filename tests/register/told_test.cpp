// A register that cannot load what it needs says so in a critical box, besides the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/forms/constants.h"
#include "platform/forms/form_catalog.h"
#include "platform/forms/input.h"
#include "platform/report/report_engine.h"
#include "register/FrmMaster.h"
#include "register_fixture.h"

namespace siq::testing {
namespace {

using reg::FrmMaster;

// Adds to the register fixture a filter over the message boxes the host recorded.
class RegisterToldTest : public RegisterTest {
  protected:
    // The critical boxes shown, as "title|text".
    std::vector<std::string> criticalBoxes() const {
        // Only boxes with the critical icon are kept. Joining title and text with '|' lets one
        // string check both the title and the start of the text.
        std::vector<std::string> out;
        for (const auto& b : host.boxes())
            if (b.icon == forms::vbCritical) out.push_back(b.title + "|" + b.text);
        return out;
    }
};

TEST_F(RegisterToldTest, AFailedLoadIsShownWithTheRoutineAndTheDescription) {
    // Each case is a way to spoil the workspace, together with the words the box must then
    // contain.
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* said;
    } cases[] = {
        {"empty database",
         [this] {
             // Reopening the connection on an empty SQLite file makes every table the load reads
             // missing, which gives the "no such table" error.
             conn->Close();
             conn->Open("sqlite:" + (folder / "empty.db").string());
         },
         "no such table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tearing down and setting up again gives each case a fresh workspace and host, so one
        // case's spoiled connection cannot reach the next.
        TearDown();
        SetUp();
        c.spoil();
        // Loading the form runs its load routine. The failure must appear as a critical box titled
        // "Special Invoice" whose text starts with the routine name.
        forms::get<FrmMaster>();
        const auto boxes = criticalBoxes();
        ASSERT_FALSE(boxes.empty());
        // rfind with a start position of 0 matches only at the beginning, so this is a prefix
        // test.
        EXPECT_EQ(boxes[0].rfind("Special Invoice|Form_Load: ", 0), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(c.said), std::string::npos) << boxes[0];
    }
}

// The report engine is registered so that the print button gets as far as looking for the reports
// folder, which has just been deleted. Boxes are cleared after the load, so exactly one critical
// box, naming the folder, must come from the click.
TEST_F(RegisterToldTest, AMissingReportsFolderIsShownWhenPrinting) {
    report::registerReportEngine();
    std::filesystem::remove_all(folder / "reports");
    auto& f = forms::get<FrmMaster>();
    host.clearBoxes();
    forms::input::click(f.Cmdprev);
    const auto boxes = criticalBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("reports"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace siq::testing
