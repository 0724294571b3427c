// The editor that cannot read the shop's settings says so in a critical box, besides the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editor_fixture.h"
#include "platform/forms/constants.h"

namespace siq::testing {
namespace {

class EditorToldTest : public EditorTest {};

TEST_F(EditorToldTest, UnreadableSettingsAreShownWithTheRoutineAndTheDescription) {
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* said;
    } cases[] = {
        {"missing settings", [this] { std::filesystem::remove(folder / "ShopSetting.txt"); },
         "ShopSetting.txt"},
        {"malformed settings", [this] { writeFile("ShopSetting.txt", "this is no setting\n"); },
         "not a setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.spoil();
        auto& reg = registerContext();
        suite::UserAuditing audit;
        audit.openObject(callerContext().adocon, callerContext().intShopID, 1, 5010, now());
        reg.objUserAuditing = audit.object();
        reg.strMode = "N";
        host.clearBoxes();
        forms::get<editor::frmINV>().Show();
        std::vector<std::string> critical;
        for (const auto& b : host.boxes())
            if (b.icon == forms::vbCritical) critical.push_back(b.title + "|" + b.text);
        ASSERT_FALSE(critical.empty());
        EXPECT_EQ(critical[0].rfind("Special Invoice|Form_Load: ", 0), 0u) << critical[0];
        EXPECT_NE(critical[0].find(c.said), std::string::npos) << critical[0];
    }
}

}  // namespace
}  // namespace siq::testing
