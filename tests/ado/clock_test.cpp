// The screens' now(), the database's getdate() and SQLite's own 'now' read the one clock.
#include <cstdlib>

#include "ado_fixture.h"
#include "platform/automation/clock.h"
#include "platform/automation/variant.h"

namespace siq::ado::testing {
namespace {

TEST_F(AdoTest, PinnedClockHoldsNowGetdateAndSqliteNowTogether) {
    if (db->onServer()) GTEST_SKIP() << "checks the embedded database's own translation";
    std::tm lateEvening{};
    lateEvening.tm_year = 2026 - 1900;
    lateEvening.tm_mon = 11;
    lateEvening.tm_mday = 31;
    lateEvening.tm_hour = 23;
    lateEvening.tm_min = 59;
    lateEvening.tm_sec = 59;
    lateEvening.tm_isdst = -1;
    pinClock(std::mktime(&lateEvening));
    auto text = [&](const std::string& sql) {
        return conn->Execute(sql)->Fields(0).Value().toString();
    };
    EXPECT_EQ(dateToIso(now()), "2026-12-31 23:59:59");
    EXPECT_NE(text("select getdate()").find("23:59:59"), std::string::npos);
    EXPECT_EQ(text("select strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')"),
              "2026-12-31 23:59:59");
    pinClock(std::nullopt);
    EXPECT_LE(std::abs(clockTime() - std::time(nullptr)), 1);
}

}  // namespace
}  // namespace siq::ado::testing
