/*
 * Reads the time limit for port output and writes to a non-blocking descriptor within it.
 * portTimeLimit reads the PortTimeLimit setting as seconds. writeWithin loops over write, waiting
 * in roomWithin for space whenever the device is full, and runs under NoSigpipe, so a closed
 * reader shows up as an EPIPE failure instead of a signal. limitText formats a limit for error
 * messages.
 */
#include "platform/device/port_time_limit.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/automation/app_folder.h"

namespace siq::device {

namespace {

constexpr std::chrono::milliseconds kDefaultLimit{5000};
constexpr double kLongestLimitSeconds = 3600;

// Waits for room to write; false when none came within the limit.
bool roomWithin(int fd, std::chrono::milliseconds limit) {
    pollfd p{fd, POLLOUT, 0};
    int ready;
    // The limit applies to each wait, not to the whole write; an interrupted poll restarts with
    // the full limit.
    do ready = ::poll(&p, 1, static_cast<int>(limit.count()));
    while (ready < 0 && errno == EINTR);
    return ready != 0;  // an error or a hang-up shows at the next write
}

// SIGPIPE is held back on this thread while writing; one raised by our write is taken away.
class NoSigpipe {
  public:
    NoSigpipe() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already pending before the write is left in place when the guard
        // ends.
        hadPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~NoSigpipe() {
        if (raised_ && !hadPending_) {
            const timespec none{0, 0};
            // A zero wait takes away the one signal our write raised, so restoring the mask does
            // not deliver it.
            while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    void raised() { raised_ = true; }

  private:
    sigset_t pipe_{}, previous_{};
    bool hadPending_ = false, raised_ = false;
};

}  // namespace

std::chrono::milliseconds portTimeLimit() {
    const std::string text = componentSetting("PortTimeLimit");
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // Empty text, text with no number, zero, negative values, NaN and anything above 3600 give
    // 5000 ms; "2.5" gives 2500 ms.
    if (text.empty() || end == text.c_str() || !(seconds > 0) || seconds > kLongestLimitSeconds)
        return kDefaultLimit;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
}

std::string limitText(std::chrono::milliseconds limit) {
    const long long ms = limit.count();
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000) {
        // Adding 1000 pads the remainder to three digits: 2050 ms gives "1050", then "050",
        // trimmed to "05", so the text is "2.05 seconds".
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        while (fraction.back() == '0') fraction.pop_back();
        text += "." + fraction;
    }
    return text + (ms == 1000 ? " second" : " seconds");
}

Written writeWithin(int fd, std::string_view bytes, std::chrono::milliseconds limit) {
    NoSigpipe guard;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!roomWithin(fd, limit)) return Written::TimedOut;
        } else {
            if (n < 0 && errno == EPIPE) guard.raised();
            // A write that returns 0 is reported as EIO, so the caller's strerror(errno) has a
            // message.
            if (n == 0) errno = EIO;
            return Written::Failed;
        }
    }
    return Written::All;
}

}  // namespace siq::device
