#include "platform/device/print_queue.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/automation/error.h"
#include "platform/device/port_output.h"

extern char** environ;

namespace siq::device {

namespace {

constexpr const char* kSource = "siq.device";

[[noreturn]] void fail(const std::string& queue, const std::string& why) {
    throw AutomationError(kDeviceIoError, kSource,
                          "Device I/O error: print queue '" + queue + "': " + why);
}

// Writes everything to the pipe; false when the reader went away.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

void submitRawJob(const std::string& queue, std::string_view bytes) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) fail(queue, std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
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
        fail(queue, std::string("cannot start lp: ") + std::strerror(rc));
    }

    // A reader that quits early must not kill us with SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const bool written = writeAll(pipeFds[1], bytes);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(pipeFds[1]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(queue, "lp ended with status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    if (!written) fail(queue, "lp did not take the whole job");
}

}  // namespace siq::device
