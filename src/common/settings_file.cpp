#include "common/settings_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/caller_context.h"
#include "common/number_reader.h"
#include "platform/automation/error.h"
#include "platform/forms/constants.h"
#include "platform/forms/ui_host.h"

namespace siq {

namespace {

constexpr int32_t kPathFileAccessError = 75;
constexpr const char* kSource = "BasInvoice";

std::string readWholeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw AutomationError(err::FileNotFound, kSource, "File not found: " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in || std::filesystem::is_directory(path, ec))
        throw AutomationError(kPathFileAccessError, kSource, "Path/File access error: " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

SettingLookup readSettingLine(std::string_view key, const std::string& path) {
    const std::string content = readWholeFile(path);
    const std::string wanted = upperAscii(key);
    const std::string_view text(content);
    size_t lineStart = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // an editor's BOM
    for (int lineNumber = 1; lineStart < text.size(); ++lineNumber) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lineStart = lineEnd + 1;

        const size_t assign = line.find(":=");
        if (assign == std::string_view::npos || assign == 0)
            throw AutomationError(err::InvalidProcedureCall, kSource,
                                  "Line " + std::to_string(lineNumber) + " of " + path +
                                      " is not a setting written as key :=value");
        if (upperAscii(line.substr(0, assign - 1)) != wanted) continue;
        SettingLookup result{true, std::string(line.substr(assign + 2))};
        if (upperAscii(result.value) == "NOTFOUND") result.value.clear();
        return result;
    }
    return {};
}

std::string fnReadSetting(std::string_view key, const std::string& filePath) {
    SettingLookup found = readSettingLine(key, filePath);
    if (!found.found)
        forms::msgBox("'" + std::string(key) + "' invalid parameter in Settings.ini file",
                      forms::vbOKOnly | forms::vbCritical, callerContext().MsgboxTitle);
    return std::move(found.value);
}

}  // namespace siq
