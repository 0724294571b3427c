#include "entry/project_key.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/automation/app_folder.h"
#include "platform/automation/dispatch.h"

namespace siq::entry {

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string projectKeyFromConf(std::string_view confText) {
    std::string key;
    std::istringstream lines{std::string(confText)};
    for (std::string line; std::getline(lines, line);) {
        const std::string_view text = trim(line);
        if (text.empty() || text.front() == '#' || text.front() == ';') continue;
        const auto eq = text.find('=');
        if (eq == std::string_view::npos) continue;
        if (iequals(trim(text.substr(0, eq)), "ProjectKey")) key = trim(text.substr(eq + 1));
    }
    return key;
}

std::string expectedProjectKey() {
    if (const char* env = std::getenv("SIQ_PROJECT_KEY"); env && *env) return env;
    std::ifstream file(appFolder() + "/siq.conf", std::ios::binary);
    if (!file) return "";
    std::ostringstream text;
    text << file.rdbuf();
    return projectKeyFromConf(text.str());
}

}  // namespace siq::entry
