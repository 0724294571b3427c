#pragma once
// A report file of our own plain-text format, one instruction a line:
//     # a comment
//     param NAME           declares a parameter field (addressed by name or by 1-based order)
//     line TEXT            a line of the preview; {NAME} stands for the parameter's value
// Blank lines are skipped. Anything else is an error naming the file and the line.
#include <string>
#include <vector>

namespace siq::report {

struct ReportFile {
    std::string path;
    std::vector<std::string> parameters;  // in declaration order
    std::vector<std::string> lines;       // the templates of the preview lines
};

// Raises File not found (53) for a missing file and Invalid procedure call (5) for a line
// that is no instruction.
ReportFile readReportFile(const std::string& path);

// The templates with each {NAME} replaced by its value (unknown names are left as written).
std::vector<std::string> renderReport(const ReportFile& report,
                                      const std::vector<std::string>& values);

}  // namespace siq::report
