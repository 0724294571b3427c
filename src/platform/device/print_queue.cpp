#include "platform/device/print_queue.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/automation/error.h"
#include "platform/device/port_output.h"
#include "platform/device/port_time_limit.h"

extern char** environ;

namespace siq::device {

namespace {

constexpr const char* kSource = "siq.device";

[[noreturn]] void fail(const std::string& queue, const std::string& why) {
    throw AutomationError(kDeviceIoError, kSource,
                          "Device I/O error: print queue '" + queue + "': " + why);
}

constexpr auto kExitPoll = std::chrono::milliseconds(10);

// Waits for lp to end, at most `limit`; one that does not is killed. False when it was.
bool endedWithin(pid_t pid, int& status, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(kExitPoll);
    }
}

// What lp said on its standard error, its first line (lp gives its reason there).
std::string firstLineOf(int fd) {
    char buffer[512];
    const ssize_t n = fd >= 0 ? ::pread(fd, buffer, sizeof buffer, 0) : -1;
    std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
    text = text.substr(0, text.find('\n'));
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

void submitRawJob(const std::string& queue, std::string_view bytes) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) fail(queue, std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    // lp's reason for a refusal ("The printer or class does not exist.") goes to the clerk
    const int reasonFd = ::memfd_create("lp-stderr", MFD_CLOEXEC);
    if (reasonFd >= 0) posix_spawn_file_actions_adddup2(&actions, reasonFd, STDERR_FILENO);
    // The queue name is one argument of its own: it never reaches a shell.
    std::vector<std::string> args = {"lp", "-d", queue, "-o", "raw"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (rc != 0) {
        ::close(pipeFds[1]);
        if (reasonFd >= 0) ::close(reasonFd);
        fail(queue, std::string("cannot start lp: ") + std::strerror(rc));
    }

    // lp that stops reading or never ends holds the till no longer than a port would
    const auto limit = portTimeLimit();
    ::fcntl(pipeFds[1], F_SETFL, ::fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    const Written written = writeWithin(pipeFds[1], bytes, limit);
    // killed before it sees the end of its input: no job cut short is printed
    if (written != Written::All) ::kill(pid, SIGKILL);
    ::close(pipeFds[1]);

    int status = 0;
    const bool ended = endedWithin(pid, status, limit);
    const std::string reason = firstLineOf(reasonFd);
    if (reasonFd >= 0) ::close(reasonFd);
    if (written == Written::TimedOut || !ended)
        throw AutomationError(kDeviceTimeout, kSource,
                              "Device timeout: print queue '" + queue + "': lp did not " +
                                  (ended ? "take the job" : "finish") + " within " +
                                  limitText(limit));
    if (written == Written::Failed) fail(queue, "lp did not take the whole job");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(queue, !reason.empty()
                        ? reason
                        : "lp ended with status " +
                              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
}

}  // namespace siq::device
