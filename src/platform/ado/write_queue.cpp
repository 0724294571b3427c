#include "platform/ado/write_queue.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cassert>
#include <thread>

namespace siq::ado {

namespace {

constexpr size_t kSlots = 64;
constexpr auto kPoll = std::chrono::microseconds(500);
// How often a waiter asks whether the till being served still lives.
constexpr int64_t kOwnerCheckMs = 5;
// A till signs its ticket right after taking it; one unsigned this long was killed in between.
constexpr int64_t kSignGraceMs = 500;
constexpr uint64_t kNoTicket = ~uint64_t{0};

int64_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);  // one clock for every process on the machine
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Gives the file at least `size` bytes, each backed by disk blocks. A file already that long
// and wholly allocated is left untouched; fallocate never changes bytes already written.
bool reserved(int fd, off_t size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    if (st.st_size >= size && st.st_blocks * 512 >= size) return true;
    return ::fallocate(fd, 0, 0, size) == 0;
}

}  // namespace

// Who took a ticket. Written by the ticket's owner, ticket last; read only while the ticket
// reads the same before and after, so a slot being reused for a later ticket is never mistaken.
struct Owner {
    std::atomic<uint64_t> ticket;
    std::atomic<int64_t> pid;
    std::atomic<uint64_t> started;
    std::atomic<uint64_t> pidNamespace;
};

struct WriteQueue::Shared {
    std::atomic<uint64_t> next;
    std::atomic<uint64_t> serving;
    // Tickets whose tills stopped waiting: skipped when their turn comes.
    std::atomic<uint64_t> givenUp[kSlots];
    Owner owners[kSlots];
};

static_assert(std::atomic<uint64_t>::is_always_lock_free, "the queue lives in shared memory");
static_assert(std::atomic<int64_t>::is_always_lock_free, "the queue lives in shared memory");

WriteQueue::WriteQueue(const std::string& databasePath) {
    if (databasePath.empty() || databasePath.front() == ':' ||
        databasePath.compare(0, 5, "file:") == 0)
        return;
    const std::string path = databasePath + "-siqqueue";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    // Every page is given its disk blocks before it is mapped: a page of a sparse file touched
    // on a full disk ends the process with SIGBUS. Without the blocks, no queue.
    if (!reserved(fd, sizeof(Shared))) {
        ::close(fd);
        return;
    }
    void* p = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (p != MAP_FAILED) shared_ = static_cast<Shared*>(p);  // a new file reads as zeros
}

WriteQueue::~WriteQueue() {
    leave();
    if (shared_) ::munmap(shared_, sizeof(Shared));
}

uint64_t WriteQueue::inLine() const {
    if (!shared_) return 0;
    const uint64_t serving = shared_->serving.load(), next = shared_->next.load();
    return next > serving ? next - serving : 0;
}

void WriteQueue::signTicket(const ProcessIdentity& me) {
    Owner& o = shared_->owners[ticket_ % kSlots];
    o.ticket.store(kNoTicket);
    o.pid.store(me.pid);
    o.started.store(me.started);
    o.pidNamespace.store(me.pidNamespace);
    o.ticket.store(ticket_);
}

WriteQueue::Owned WriteQueue::owner(uint64_t ticket) const {
    const Owner& o = shared_->owners[ticket % kSlots];
    const uint64_t signedFor = o.ticket.load();
    // not signed yet, or the slot already went to a later ticket (then nothing is known)
    if (signedFor != ticket)
        return signedFor == kNoTicket || signedFor < ticket ? Owned::Unsigned : Owned::Live;
    const ProcessIdentity owner{o.pid.load(), o.started.load(), o.pidNamespace.load()};
    if (o.ticket.load() != ticket) return Owned::Live;
    return processGone(owner) ? Owned::Gone : Owned::Live;
}

// The first ticket after `ticket` whose till still waits for it.
uint64_t WriteQueue::nextWaiting(uint64_t ticket) const {
    uint64_t after = ticket + 1;
    while (shared_->givenUp[after % kSlots].load() == after && after < shared_->next.load())
        ++after;
    return after;
}

WriteQueue::Wait WriteQueue::waitTurn(std::chrono::milliseconds stall) {
    assert(!holding_);  // a second ticket would strand the first: the line stops behind it
    if (!shared_) return Wait::Turn;
    const ProcessIdentity me = currentProcess();  // before the ticket: signing it is quick
    ticket_ = shared_->next.fetch_add(1);
    signTicket(me);
    uint64_t seen = shared_->serving.load(), unsignedTicket = kNoTicket;
    int64_t movedAt = nowMs(), checkedAt = movedAt, unsignedSince = movedAt;
    for (;;) {
        uint64_t s = shared_->serving.load();
        if (s >= ticket_) {  // our turn (or the line was reset past us)
            holding_ = s == ticket_;
            return Wait::Turn;
        }
        const int64_t now = nowMs();
        if (now - checkedAt >= kOwnerCheckMs) {
            checkedAt = now;
            // a till killed while holding or awaiting its turn never leaves: drop its ticket
            const Owned o = owner(s);
            if (o == Owned::Unsigned && unsignedTicket != s) {
                unsignedTicket = s;
                unsignedSince = now;
            }
            if (o == Owned::Gone || (o == Owned::Unsigned && now - unsignedSince > kSignGraceMs))
                shared_->serving.compare_exchange_strong(s, nextWaiting(s));
            continue;
        }
        if (s != seen) {
            seen = s;
            movedAt = now;
        } else if (now - movedAt > stall.count()) {
            uint64_t expected = s;
            if (s + 1 == ticket_ && shared_->serving.compare_exchange_strong(expected, ticket_)) {
                holding_ = true;
                return Wait::SkippedStuck;
            }
            shared_->givenUp[ticket_ % kSlots].store(ticket_);
            if (shared_->serving.load() == ticket_) {  // our turn came as we gave up
                holding_ = true;
                leave();
            }
            return Wait::GaveUp;
        }
        std::this_thread::sleep_for(kPoll);
    }
}

void WriteQueue::leave() {
    if (!shared_ || !holding_) return;
    holding_ = false;
    uint64_t expected = ticket_;
    // fails when a stalled line skipped us meanwhile: the line is no longer ours to move
    shared_->serving.compare_exchange_strong(expected, nextWaiting(ticket_));
}

}  // namespace siq::ado
