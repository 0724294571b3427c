#pragma once
// The one clock. Every reading of the current date and time (now(), today(), the database's
// getdate(), CURRENT_TIMESTAMP and 'now') comes from here, so a test or a scenario run can
// hold time still. Pinned per thread, as the screens run on one thread.
#include <ctime>
#include <optional>

#include "platform/automation/variant.h"

namespace siq {

// Seconds since the epoch: the pinned time when the clock is pinned, else the system's.
std::time_t clockTime();

// Holds this thread's clock at a time; nullopt lets it run again.
void pinClock(std::optional<std::time_t> at);
// The time this thread's clock is held at; nullopt while it runs.
std::optional<std::time_t> pinnedClockTime();

// Holds the clock at the present while it lives.
class PinnedClock {
  public:
    PinnedClock();
    ~PinnedClock();
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

  private:
    std::optional<std::time_t> before_;
};

}  // namespace siq

#include "platform/automation/variant.h"

namespace siq {

// Holds this thread's clock at a local date and time; releaseNow lets it run again.
void fixNow(Date d);
void releaseNow();

}  // namespace siq
