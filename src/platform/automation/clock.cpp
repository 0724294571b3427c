/*
 * Holds an optional pinned time per thread; clockTime returns it when set, else the system time,
 * and PinnedClock pins the current reading and restores the previous pin when destroyed.
 */
#include "platform/automation/clock.h"

namespace siq {

namespace {

std::optional<std::time_t>& pinned() {
    thread_local std::optional<std::time_t> at;
    return at;
}

}  // namespace

std::time_t clockTime() {
    return pinned() ? *pinned() : std::time(nullptr);
}

void pinClock(std::optional<std::time_t> at) {
    pinned() = at;
}

std::optional<std::time_t> pinnedClockTime() {
    return pinned();
}

PinnedClock::PinnedClock() : before_(pinned()) {
    pinClock(clockTime());
}

PinnedClock::~PinnedClock() {
    pinClock(before_);
}

}  // namespace siq
