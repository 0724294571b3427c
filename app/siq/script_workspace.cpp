/*
 * Prepares the folder that a scenario file runs in and edits its settings file. A Workspace either
 * makes a temporary folder or uses the given one, then fills it with demo::createWorkspace. A
 * temporary folder is deleted on failure and on destruction, while a kept one stays. databasePath
 * and settingsPath name fixed files inside the folder. writeSetting rewrites the settings file
 * line by line to set or remove one key.
 */
#include "script_workspace.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "demo/demo_database.h"
#include "platform/automation/dispatch.h"

namespace siq::script {

namespace fs = std::filesystem;

namespace {

std::string makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "siq-script-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder in " +
                                 fs::temp_directory_path().string());
    return pattern;
}

// The key of a settings line: the text before the character that precedes ":=".
std::string_view keyOf(std::string_view line) {
    const size_t at = line.find(":=");
    // Without ":=", or with it at the very start, the key is empty.
    if (at == std::string_view::npos || at == 0) return {};
    // One character, the blank that writeSetting puts there, is cut. "Printer :=A" gives at 8 and
    // the key "Printer".
    return line.substr(0, at - 1);
}

}  // namespace

Workspace::Workspace(const std::string& keepDir, const std::string& serverDatabase) {
    temporary_ = keepDir.empty();
    folder_ = temporary_ ? makeTemporaryFolder() : fs::absolute(keepDir).string();
    try {
        // The server database, when given, is handed to the workspace's creation.
        demo::createWorkspace(folder_, serverDatabase);
    } catch (...) {
        // Only a temporary folder is removed before rethrowing; a kept folder is left as it is.
        if (temporary_) {
            std::error_code ignored;
            fs::remove_all(folder_, ignored);
        }
        throw;
    }
}

Workspace::~Workspace() {
    if (!temporary_) return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::string Workspace::databasePath() const {
    return (fs::path(folder_) / "shop.db").string();
}

std::string Workspace::settingsPath() const {
    return (fs::path(folder_) / "ShopSetting.txt").string();
}

void writeSetting(const std::string& path, std::string_view key,
                  const std::optional<std::string>& value) {
    std::string text;
    {
        // A missing file reads as empty, so the result is just the new line.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    // CR LF endings are kept when the file has any; otherwise LF is used.
    const std::string eol = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<std::string> lines;
    // A final newline adds no empty line: "a\nb\n" splits into "a" and "b".
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    const std::string written = value ? std::string(key) + " :=" + *value : std::string();
    // When removing, placed starts true, so every line with the key is dropped.
    bool placed = !value;
    std::vector<std::string> kept;
    for (auto& line : lines) {
        // Keys compare case-insensitively. The first matching line is replaced in place and later
        // duplicates are dropped.
        if (!iequals(keyOf(line), key)) {
            kept.push_back(std::move(line));
        } else if (!placed) {
            kept.push_back(written);
            placed = true;
        }
    }
    // A key not found is appended at the end.
    if (!placed) kept.push_back(written);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& line : kept) out << line << eol;
    // The stream's state after all the writes tells whether writing failed.
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace siq::script
