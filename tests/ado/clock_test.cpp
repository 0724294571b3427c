// The screens' now(), the database's getdate() and SQLite's own 'now' read the one clock.
#include <cstdlib>

#include "ado_fixture.h"
#include "platform/automation/clock.h"
#include "platform/automation/variant.h"

namespace siq::ado::testing {
namespace {

std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// On the server too: its getdate() and 'now' follow the program's clock.
TEST_F(AdoTest, PinnedClockHoldsNowGetdateAndSqliteNowTogether) {
    auto text = [&](const std::string& sql) {
        return conn->Execute(sql)->Fields(0).Value().toString();
    };
    pinClock(localTime(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(dateToIso(now()), "2026-12-31 23:59:59");
    EXPECT_EQ(text("select getdate()"), "2026-12-31 23:59:59");
    EXPECT_EQ(text("select strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')"),
              "2026-12-31 23:59:59");
    EXPECT_EQ(text("select date('now', 'localtime', '+1 days')"), "2027-01-01");
    // a clock moved inside a transaction that is then rolled back stays moved
    conn->BeginTrans();
    pinClock(localTime(2020, 2, 29, 8, 0, 0));
    EXPECT_EQ(text("select getdate()"), "2020-02-29 08:00:00");
    conn->RollbackTrans();
    EXPECT_EQ(text("select getdate()"), "2020-02-29 08:00:00");
    pinClock(std::nullopt);
    EXPECT_LE(std::abs(clockTime() - std::time(nullptr)), 1);
    EXPECT_EQ(text("select getdate()").substr(0, 10), dateToIso(now()).substr(0, 10));
}

}  // namespace
}  // namespace siq::ado::testing
