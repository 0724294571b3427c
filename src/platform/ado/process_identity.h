#pragma once
// Enough of a process to tell later, from another process, whether it has ended: its id, when
// it started (an id reused by a newer process is not taken for the old one) and its id space.
#include <cstdint>

namespace siq::ado {

struct ProcessIdentity {
    int64_t pid = 0;
    uint64_t started = 0;       // start time in clock ticks since boot; 0 when unknown
    uint64_t pidNamespace = 0;  // 0 when unknown
};

ProcessIdentity currentProcess();
// True only when the process has surely ended (a zombie has); false when unsure, as for a
// process seen through another id space.
bool processGone(const ProcessIdentity& p);

}  // namespace siq::ado
