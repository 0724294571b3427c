#include "common/settings_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"

namespace siq {

namespace {

constexpr int32_t kPathFileAccessError = 75;
constexpr const char* kSource = "BasInvoice";

bool sameVersion(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// File times tick coarsely (a few milliseconds), so a file changed within a tick of being read
// can keep its time: its text is trusted only when it was read well after its last change.
bool settledWhenRead(const struct stat& seen) {
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    const auto ns = [](time_t s, long n) { return static_cast<int64_t>(s) * 1000000000 + n; };
    const int64_t changed = std::max(ns(seen.st_mtim.tv_sec, seen.st_mtim.tv_nsec),
                                     ns(seen.st_ctim.tv_sec, seen.st_ctim.tv_nsec));
    return ns(wall.tv_sec, wall.tv_nsec) - changed > 100'000'000;
}

}  // namespace

// The settings of one version of the file, by upper-cased key (the first line of a key wins).
// A lookup scans up to its key's line, so only lines before the first malformed one are kept:
// any key at or after it finds that line's error first.
struct SettingsIndex {
    std::unordered_map<std::string, std::string> byKey;
    int firstBadLine = 0;  // none
};

namespace {

SettingsIndex indexSettings(std::string_view text) {
    SettingsIndex index;
    size_t lineStart = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // an editor's BOM
    for (int lineNumber = 1; lineStart < text.size(); ++lineNumber) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lineStart = lineEnd + 1;

        const size_t assign = line.find(":=");
        if (assign == std::string_view::npos || assign == 0) {
            index.firstBadLine = lineNumber;
            break;
        }
        std::string value(line.substr(assign + 2));
        if (upperAscii(value) == "NOTFOUND") value.clear();
        index.byKey.emplace(upperAscii(line.substr(0, assign - 1)), std::move(value));
    }
    return index;
}

// The file's settings, read again only when the file changed: a printed bill asks for dozens
// of settings per page, and reading the file each time was a third of the print.
std::shared_ptr<const SettingsIndex> readSettingsFile(const std::string& path) {
    struct Cached {
        std::string path;
        struct stat seen {};
        bool settled = false;
        std::shared_ptr<const SettingsIndex> index;
    };
    thread_local Cached cached;
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0)
        throw AutomationError(err::FileNotFound, kSource, "File not found: " + path);
    if (S_ISDIR(now.st_mode))
        throw AutomationError(kPathFileAccessError, kSource, "Path/File access error: " + path);
    if (cached.settled && cached.path == path && sameVersion(cached.seen, now)) return cached.index;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AutomationError(kPathFileAccessError, kSource, "Path/File access error: " + path);
    cached.path.clear();  // a read cut short must not be taken for the file
    cached.settled = settledWhenRead(now);
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    cached.index = std::make_shared<const SettingsIndex>(indexSettings(content));
    cached.seen = now;
    cached.path = path;
    return cached.index;
}

}  // namespace

SettingsSnapshot::SettingsSnapshot(std::string path)
    : path_(std::move(path)), index_(readSettingsFile(path_)) {}

SettingLookup SettingsSnapshot::find(std::string_view key) const {
    if (auto it = index_->byKey.find(upperAscii(key)); it != index_->byKey.end())
        return {true, it->second};
    if (index_->firstBadLine != 0)
        throw AutomationError(err::InvalidProcedureCall, kSource,
                              "Line " + std::to_string(index_->firstBadLine) + " of " + path_ +
                                  " is not a setting written as key :=value");
    return {};
}

SettingLookup readSettingLine(std::string_view key, const std::string& path) {
    return SettingsSnapshot(path).find(key);
}

std::string settingOrWarn(std::string_view key, SettingLookup found) {
    if (!found.found)
        forms::msgBox("'" + std::string(key) + "' invalid parameter in Settings.ini file",
                      forms::vbOKOnly | forms::vbCritical, callerContext().MsgboxTitle);
    return std::move(found.value);
}

std::string fnReadSetting(std::string_view key, const std::string& filePath) {
    return settingOrWarn(key, readSettingLine(key, filePath));
}

}  // namespace siq
