#include "platform/device/port_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/automation/app_folder.h"
#include "platform/automation/error.h"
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

class FileOutput : public PortOutput {
  public:
    FileOutput(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~FileOutput() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void write(std::string_view bytes) override {
        if (fd_ < 0) fail("the output is closed");
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail(std::strerror(errno));
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

    void close() override {
        if (fd_ < 0) return;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) fail(std::strerror(errno));
    }

  private:
    [[noreturn]] void fail(const std::string& why) {
        throw AutomationError(kDeviceIoError, kSource, "Device I/O error: '" + path_ + "': " + why);
    }
    int fd_;
    std::string path_;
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
    if (isQueue(port) || port.empty() || port.front() == '/') return std::string(port);
    return appFolder() + "/" + std::string(port);
}

std::unique_ptr<PortOutput> openPort(std::string_view port) {
    if (isQueue(port)) {
        const std::string queue(port.substr(kQueuePrefix.size()));
        if (queue.empty())
            throw AutomationError(kBadFileNameOrNumber, kSource,
                                  "Bad file name or number: no print queue named");
        return std::make_unique<QueueOutput>(queue);
    }
    if (port.empty())
        throw AutomationError(kBadFileNameOrNumber, kSource, "Bad file name or number: no port");
    const std::string path = portPath(port);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR)
            throw AutomationError(kPathNotFound, kSource, "Path not found: '" + path + "'");
        throw AutomationError(kPathFileAccessError, kSource,
                              "Path/File access error: '" + path + "': " + std::strerror(e));
    }
    return std::make_unique<FileOutput>(fd, path);
}

}  // namespace siq::device
