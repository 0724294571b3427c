#include "platform/automation/app_folder.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace siq {

namespace {
std::mutex& folderMutex() {
    static std::mutex m;
    return m;
}
std::string& configuredFolder() {
    static std::string folder;
    return folder;
}

std::string folderOfThisLibrary() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&folderOfThisLibrary), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash);
    }
    return ".";
}
}  // namespace

std::string appFolder() {
    if (const char* env = std::getenv("SIQ_APP_DIR"); env && *env) return env;
    std::lock_guard lock(folderMutex());
    if (!configuredFolder().empty()) return configuredFolder();
    return folderOfThisLibrary();
}

void setAppFolder(std::string folder) {
    std::lock_guard lock(folderMutex());
    configuredFolder() = std::move(folder);
}

}  // namespace siq
