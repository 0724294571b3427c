#include "platform/ado/write_queue.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace siq::ado {

namespace {

constexpr size_t kGivenUpSlots = 64;
constexpr auto kPoll = std::chrono::microseconds(500);

int64_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);  // one clock for every process on the machine
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

struct WriteQueue::Shared {
    std::atomic<uint64_t> next;
    std::atomic<uint64_t> serving;
    // Tickets whose tills stopped waiting: skipped when their turn comes.
    std::atomic<uint64_t> givenUp[kGivenUpSlots];
};

static_assert(std::atomic<uint64_t>::is_always_lock_free, "the queue lives in shared memory");

WriteQueue::WriteQueue(const std::string& databasePath) {
    if (databasePath.empty() || databasePath.front() == ':' ||
        databasePath.compare(0, 5, "file:") == 0)
        return;
    const std::string path = databasePath + "-siqqueue";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size < static_cast<off_t>(sizeof(Shared)) &&
        ::ftruncate(fd, sizeof(Shared)) != 0) {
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

WriteQueue::Wait WriteQueue::waitTurn(std::chrono::milliseconds stall) {
    if (!shared_) return Wait::Turn;
    ticket_ = shared_->next.fetch_add(1);
    uint64_t seen = shared_->serving.load();
    int64_t movedAt = nowMs();
    for (;;) {
        const uint64_t s = shared_->serving.load();
        if (s >= ticket_) {  // our turn (or the line was reset past us)
            holding_ = s == ticket_;
            return Wait::Turn;
        }
        const int64_t now = nowMs();
        if (s != seen) {
            seen = s;
            movedAt = now;
        } else if (now - movedAt > stall.count()) {
            uint64_t expected = s;
            if (s + 1 == ticket_ && shared_->serving.compare_exchange_strong(expected, ticket_)) {
                holding_ = true;
                return Wait::SkippedStuck;
            }
            shared_->givenUp[ticket_ % kGivenUpSlots].store(ticket_);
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
    uint64_t after = ticket_ + 1;
    while (shared_->givenUp[after % kGivenUpSlots].load() == after && after < shared_->next.load())
        ++after;
    // fails when a stalled line skipped us meanwhile: the line is no longer ours to move
    shared_->serving.compare_exchange_strong(expected, after);
}

}  // namespace siq::ado
