#pragma once
// A small tmpfs seen by this process only, for tests of a full disk: the process moves into
// its own mount namespace first, so nothing stays mounted when it ends, whatever happens.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace siq::testing {

class PrivateTmpfs {
  public:
    // Check mounted() before use: without the rights to mount (or in a process that already
    // runs threads) nothing is mounted.
    explicit PrivateTmpfs(int megabytes) {
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace) return;
        std::string dir = (std::filesystem::temp_directory_path() / "siq-full-XXXXXX").string();
        if (!::mkdtemp(dir.data())) return;
        const std::string size = "size=" + std::to_string(megabytes) + "m";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            ::rmdir(dir.c_str());
            return;
        }
        path_ = dir;
    }
    ~PrivateTmpfs() {
        if (path_.empty()) return;
        ::umount2(path_.c_str(), MNT_DETACH);
        ::rmdir(path_.c_str());
    }
    PrivateTmpfs(const PrivateTmpfs&) = delete;
    PrivateTmpfs& operator=(const PrivateTmpfs&) = delete;

    bool mounted() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // Writes `file` (on this file system) until no byte more fits; remove it to make room.
    void fillUp(const std::string& file) const {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(1 << 16, 'x');
        for (size_t size = block.size(); size > 0; size /= 2)
            while (::write(fd, block.data(), size) > 0) {
            }
        ::close(fd);
    }

  private:
    std::string path_;
};

}  // namespace siq::testing
