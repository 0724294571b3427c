/*
 * Works out the folder the component runs from and reads KEY=VALUE settings from the siq.conf file
 * there. appFolder tries the SIQ_APP_DIR variable first, then a folder stored by setAppFolder
 * under a mutex, then the folder of the binary holding this code. componentSetting reads the whole
 * file and hands its text to confValue.
 */
#include "platform/automation/app_folder.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/automation/dispatch.h"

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
    // dladdr on the address of a function in this binary names the library or program file that
    // holds it; when that fails or the path has no slash, the current directory "." is used.
    if (dladdr(reinterpret_cast<void*>(&folderOfThisLibrary), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const auto slash = path.rfind('/');
        if (slash != std::string::npos) return path.substr(0, slash);
    }
    return ".";
}
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::string confValue(std::string_view confText, std::string_view key) {
    std::string value;
    if (confText.starts_with("\xEF\xBB\xBF")) confText.remove_prefix(3);  // an editor's BOM
    std::istringstream lines{std::string(confText)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = trimmed(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) continue;
        // Every matching line overwrites value and the loop goes on, so the last one wins: with
        // key "port", the line " Port = 8080 " gives "8080".
        if (iequals(trimmed(text.substr(0, eq)), key)) value = trimmed(text.substr(eq + 1));
    }
    return value;
}

std::string componentSetting(std::string_view key) {
    std::ifstream file(appFolder() + "/siq.conf", std::ios::binary);
    if (!file) return "";
    std::ostringstream text;
    text << file.rdbuf();
    return confValue(text.str(), key);
}

std::string appFolder() {
    // An empty SIQ_APP_DIR counts as unset and falls through to the stored folder.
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
