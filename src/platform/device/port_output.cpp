/*
 * Opens the output a port value names. openPort sends values that start with "cups:" in any letter
 * case to QueueOutput, which buffers every byte and hands the whole job to submitRawJob on close.
 * Any other value becomes a path through portPath, is opened without blocking by openWithin until
 * portTimeLimit runs out, and is wrapped in FileOutput, which writes through writeWithin with the
 * same limit. Every failure is thrown as an AutomationError carrying one of the header's error
 * codes.
 */
#include "platform/device/port_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <termios.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
#include "platform/device/port_time_limit.h"
#include "platform/device/print_queue.h"

namespace siq::device {

namespace {

constexpr const char* kSource = "siq.device";
constexpr std::string_view kQueuePrefix = "cups:";

bool isQueue(std::string_view port) {
    if (port.size() < kQueuePrefix.size()) return false;
    for (size_t i = 0; i < kQueuePrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(port[i])) != kQueuePrefix[i]) return false;
    return true;
}

constexpr auto kOpenRetry = std::chrono::milliseconds(20);

[[noreturn]] void timedOut(const std::string& path, std::chrono::milliseconds limit) {
    throw AutomationError(
        kDeviceTimeout, kSource,
        "Device timeout: port '" + path + "' did not answer within " + limitText(limit));
}

// Opens without waiting on the device; a pipe that nobody reads yet is tried again until the
// limit. Gives -1 with errno set, ETIMEDOUT when the limit ran out.
int openWithin(const std::string& path, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // O_NONBLOCK makes opening a pipe with no reader fail with ENXIO instead of hanging;
        // O_NOCTTY keeps a terminal device from becoming the controlling terminal; a plain file is
        // created or truncated.
        const int fd = ::open(
            path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        // Only ENXIO is retried, every 20 ms until the deadline; every other error returns at
        // once.
        if (fd >= 0 || errno != ENXIO) return fd;
        if (std::chrono::steady_clock::now() >= deadline) {
            errno = ETIMEDOUT;
            return -1;
        }
        std::this_thread::sleep_for(kOpenRetry);
    }
}

class FileOutput : public PortOutput {
  public:
    FileOutput(int fd, std::string path, std::chrono::milliseconds limit)
        : fd_(fd), path_(std::move(path)), limit_(limit) {}
    ~FileOutput() override {
        // Errors from closing here are ignored, so destruction never throws.
        if (fd_ >= 0) ::close(fd_);
    }

    void write(std::string_view bytes) override {
        if (fd_ < 0) fail("the output is closed");
        switch (writeWithin(fd_, bytes, limit_)) {
            case Written::All:
                return;
            case Written::TimedOut:
                // a serial line would otherwise hold the close until its queue drains
                if (::isatty(fd_)) ::tcflush(fd_, TCOFLUSH);
                // timedOut and fail never return, so no case falls through.
                timedOut(path_, limit_);
            case Written::Failed:
                fail(std::strerror(errno));
        }
    }

    void close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        // fd_ is cleared before closing, so a failed close is never retried and the destructor
        // does not close the descriptor twice; EINTR counts as closed.
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) fail(std::strerror(errno));
    }

  private:
    [[noreturn]] void fail(const std::string& why) {
        throw AutomationError(kDeviceIoError, kSource, "Device I/O error: '" + path_ + "': " + why);
    }
    int fd_;
    std::string path_;
    std::chrono::milliseconds limit_;
};

// Collects the bytes and hands them to the queue as one job when closed.
class QueueOutput : public PortOutput {
  public:
    explicit QueueOutput(std::string queue) : queue_(std::move(queue)) {}
    ~QueueOutput() override = default;  // a job that was never closed is not sent

    void write(std::string_view bytes) override {
        if (closed_)
            throw AutomationError(kDeviceIoError, kSource,
                                  "Device I/O error: the output is closed");
        job_.append(bytes);
    }

    void close() override {
        if (closed_) return;
        // Set before submitting, so a job that fails to submit is not sent again by a later close.
        closed_ = true;
        submitRawJob(queue_, job_);
    }

  private:
    std::string queue_;
    std::string job_;
    bool closed_ = false;
};

}  // namespace

std::string portPath(std::string_view port) {
    // "cups:" values, empty values and absolute paths come back as given; "bill.prn" becomes
    // appFolder() + "/bill.prn".
    if (isQueue(port) || port.empty() || port.front() == '/') return std::string(port);
    return appFolder() + "/" + std::string(port);
}

std::unique_ptr<PortOutput> openPort(std::string_view port) {
    if (isQueue(port)) {
        const std::string queue(port.substr(kQueuePrefix.size()));
        // "cups:" with nothing after it.
        if (queue.empty())
            throw AutomationError(kBadFileNameOrNumber, kSource,
                                  "Bad file name or number: no print queue named");
        return std::make_unique<QueueOutput>(queue);
    }
    if (port.empty())
        throw AutomationError(kBadFileNameOrNumber, kSource, "Bad file name or number: no port");
    const std::string path = portPath(port);
    const auto limit = portTimeLimit();
    const int fd = openWithin(path, limit);
    if (fd < 0) {
        // errno is saved before anything else can overwrite it.
        const int e = errno;
        if (e == ETIMEDOUT) timedOut(path, limit);
        if (e == ENOENT || e == ENOTDIR)
            throw AutomationError(kPathNotFound, kSource, "Path not found: '" + path + "'");
        throw AutomationError(kPathFileAccessError, kSource,
                              "Path/File access error: '" + path + "': " + std::strerror(e));
    }
    return std::make_unique<FileOutput>(fd, path, limit);
}

}  // namespace siq::device
