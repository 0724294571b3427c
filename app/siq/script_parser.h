#pragma once
// Scenario files: one command a line, words separated by blanks, "quoted" values with
// \" \\ \n \t escapes, # comments outside quotes, =sql "STATEMENT" standing for a value.
#include <string>
#include <string_view>
#include <vector>

namespace siq::script {

// A word of a line. fromSql: the word was =sql "STATEMENT" and text is the statement,
// to be read when the line runs.
struct Value {
    std::string text;
    bool fromSql = false;
};

struct ScriptLine {
    int number = 0;       // 1-based line of the file
    std::string command;  // lower-cased
    std::vector<Value> args;
    std::string error;  // a line that cannot be read: aborts the file when reached
};

// The words of one line; raises std::invalid_argument for an unterminated quote.
std::vector<Value> splitWords(std::string_view line);

// The commands of a file, blank and comment lines left out.
std::vector<ScriptLine> parseScript(std::string_view text);

}  // namespace siq::script
