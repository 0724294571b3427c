#pragma once
// Tills waiting for the database's write lock are served in the order they asked, across
// threads and processes: each takes a ticket in a small shared file beside the database and
// begins its transaction when its number comes up. The database's own lock still guards the
// data; the queue only decides who tries next, so a lost or stale ticket costs time, never
// correctness. A ticket whose process has ended is dropped as soon as its turn comes.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/ado/process_identity.h"

namespace siq::ado {

class WriteQueue {
  public:
    // No queue (every wait succeeds at once) when the side file cannot be made, given its disk
    // blocks (a full disk, a file system without fallocate) or mapped.
    explicit WriteQueue(const std::string& databasePath);
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    enum class Wait {
        Turn,          // served in order
        SkippedStuck,  // at the head of a line stalled for `stall`: the stuck ticket is skipped
        GaveUp,        // the line did not move for `stall`: the ticket is given up
    };
    // Waits for this connection's turn. A till that died holding its ticket blocks no one for
    // longer than `stall`: the till next in line skips it (the database lock then decides).
    Wait waitTurn(std::chrono::milliseconds stall);
    // After the transaction ends (or failed to begin): the next ticket is served.
    void leave();
    // Tickets taken and not yet served past, this connection's own included.
    uint64_t inLine() const;

  private:
    struct Shared;
    enum class Owned { Live, Gone, Unsigned };
    void signTicket(const ProcessIdentity& me);
    Owned owner(uint64_t ticket) const;
    uint64_t nextWaiting(uint64_t ticket) const;

    Shared* shared_ = nullptr;
    uint64_t ticket_ = 0;
    bool holding_ = false;
};

}  // namespace siq::ado
