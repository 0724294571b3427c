/*
 * Records and later checks a process's identity through Linux /proc. currentProcess captures the
 * caller's pid, its start time from /proc/PID/stat and the inode of its pid namespace. processGone
 * compares a stored identity with what /proc shows now. It answers true on a zombie or dead state,
 * on a changed start time, or when kill reports no such process. An identity from another pid
 * namespace is never judged gone.
 */
#include "platform/ado/process_identity.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace siq::ado {

namespace {

struct ProcStat {
    bool read = false;
    char state = '?';
    uint64_t started = 0;
};

// /proc/PID/stat: the state after the command's closing parenthesis, the start time 19 fields on.
ProcStat procStat(int64_t pid) {
    ProcStat out;
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buf[1024];
    const ssize_t n = ::read(fd, buf, sizeof buf - 1);
    ::close(fd);
    if (n <= 0) return out;
    buf[n] = '\0';
    // The command name in parentheses may itself contain ')' or spaces, so parsing starts after
    // the last ')'. For example, "12 (a) b) S 1 ..." gives state 'S'.
    const char* p = std::strrchr(buf, ')');
    if (!p || p[1] != ' ' || !p[2]) return out;
    out.read = true;
    out.state = p[2];
    p += 3;
    // Skips 19 spaces past the state to land on the start-time field. A short line leaves p null
    // and started at 0.
    for (int field = 0; field < 19 && p; ++field) {
        p = std::strchr(p, ' ');
        if (p) ++p;
    }
    if (p) out.started = std::strtoull(p, nullptr, 10);
    return out;
}

uint64_t pidNamespace() {
    struct stat st {};
    // The inode of the namespace link identifies the pid namespace. It is 0 when the link can't be
    // read.
    return ::stat("/proc/self/ns/pid", &st) == 0 ? static_cast<uint64_t>(st.st_ino) : 0;
}

}  // namespace

ProcessIdentity currentProcess() {
    // cached per process id, so a forked child does not pass for its parent
    static thread_local ProcessIdentity cached;
    const int64_t pid = ::getpid();
    // The cache is per thread, and comparing pids refreshes it in a forked child.
    if (cached.pid != pid) cached = {pid, procStat(pid).started, pidNamespace()};
    return cached;
}

bool processGone(const ProcessIdentity& p) {
    if (p.pid <= 0) return false;
    if (p.pidNamespace != 0 && p.pidNamespace != pidNamespace()) return false;
    const ProcStat now = procStat(p.pid);
    // When /proc can't be read, a kill probe with signal 0 decides. Only ESRCH counts as gone;
    // EPERM means the process exists.
    if (!now.read) return ::kill(static_cast<pid_t>(p.pid), 0) != 0 && errno == ESRCH;
    if (now.state == 'Z' || now.state == 'X') return true;
    // A different start time means the pid now belongs to a newer process. An unknown start time
    // on either side proves nothing.
    return p.started != 0 && now.started != 0 && now.started != p.started;
}

}  // namespace siq::ado
