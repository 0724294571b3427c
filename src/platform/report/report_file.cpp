#include "platform/report/report_file.h"

#include <fstream>

#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::report {

namespace {

constexpr const char* kSource = "siq.report";

std::string_view trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

ReportFile readReportFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AutomationError(err::FileNotFound, kSource, "File not found: '" + path + "'");
    ReportFile report;
    report.path = path;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const size_t blank = line.find(' ');
        const std::string word = lowerAscii(line.substr(0, blank));
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
        if (word == "param" && !trim(rest).empty()) {
            report.parameters.emplace_back(trim(rest));
        } else if (word == "line") {
            // the text keeps its own blanks: only the one blank after "line" is dropped
            const size_t at = raw.find("line") + 4;
            report.lines.push_back(at < raw.size() ? raw.substr(at + 1) : std::string());
        } else {
            throw AutomationError(
                err::InvalidProcedureCall, kSource,
                "Invalid report line " + std::to_string(number) + " in '" + path + "'");
        }
    }
    return report;
}

std::vector<std::string> renderReport(const ReportFile& report,
                                      const std::vector<std::string>& values) {
    std::vector<std::string> out;
    for (const std::string& templ : report.lines) {
        std::string text;
        for (size_t i = 0; i < templ.size();) {
            const size_t open = templ.find('{', i);
            if (open == std::string::npos) {
                text.append(templ, i);
                break;
            }
            text.append(templ, i, open - i);
            const size_t close = templ.find('}', open);
            if (close == std::string::npos) {
                text.append(templ, open);
                break;
            }
            const std::string name = templ.substr(open + 1, close - open - 1);
            size_t p = 0;
            while (p < report.parameters.size() && !iequals(report.parameters[p], name)) ++p;
            if (p < report.parameters.size())
                text += p < values.size() ? values[p] : std::string();
            else
                text.append(templ, open, close - open + 1);
            i = close + 1;
        }
        out.push_back(std::move(text));
    }
    return out;
}

}  // namespace siq::report
