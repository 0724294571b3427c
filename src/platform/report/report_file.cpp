/*
 * Turns a report file into a ReportFile, one instruction per line: readReportFile numbers the
 * lines from 1, drops a trailing CR and hands each line to a Reader, which appends parameters,
 * queries and blocks in file order. A table instruction pushes a Table block and sets table_,
 * after which every line goes to takeColumn and adds a column to that last block until end clears
 * the flag. A line that fits no instruction, or a table still open at the end, throws Invalid
 * procedure call naming the file and the line.
 */
#include "platform/report/report_file.h"

#include <fstream>

#include "platform/automation/dispatch.h"
#include "platform/automation/error.h"

namespace siq::report {

namespace {

constexpr const char* kSource = "siq.report";

// Strips blanks, tabs and CRs from both ends; a line of nothing else becomes empty.
std::string_view trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits only at " | " with a blank on each side, so "a|b" stays one part; "Total | {x}" gives
// "Total" and "{x}", and text without a separator gives one part.
std::vector<std::string> splitBars(std::string_view text) {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t bar = text.find(" | ", at);
        parts.emplace_back(trim(text.substr(at, bar == std::string_view::npos ? bar : bar - at)));
        if (bar == std::string_view::npos) return parts;
        at = bar + 3;
    }
}

class Reader {
  public:
    explicit Reader(std::string path) { report_.path = std::move(path); }

    void take(int number, const std::string& raw) {
        const std::string_view line = trim(raw);
        // Blank lines and lines whose first non-blank character is # are skipped; the instruction
        // word is everything up to the first blank, lowered, and the rest is trimmed.
        if (line.empty() || line.front() == '#') return;
        const size_t blank = line.find(' ');
        const std::string word = lowerAscii(line.substr(0, blank));
        const std::string_view rest =
            blank == std::string_view::npos ? std::string_view() : trim(line.substr(blank + 1));
        if (table_) return takeColumn(number, word, rest);
        if (word == "param" && !rest.empty()) {
            report_.parameters.emplace_back(rest);
        } else if (word == "query" && rest.find(' ') != std::string_view::npos) {
            const size_t at = rest.find(' ');
            report_.queries.push_back(
                {std::string(rest.substr(0, at)), std::string(trim(rest.substr(at + 1)))});
        } else if (word == "line") {
            // the text keeps its own blanks: only the one blank after "line" is dropped
            const size_t at = raw.find("line") + 4;
            add(BlockKind::Line, at < raw.size() ? raw.substr(at + 1) : std::string());
        } else if (word == "heading" || word == "right") {
            add(word == "heading" ? BlockKind::Heading : BlockKind::Right, std::string(rest));
        } else if ((word == "split" || word == "total") && splitBars(rest).size() == 2) {
            const auto parts = splitBars(rest);
            add(word == "split" ? BlockKind::Split : BlockKind::Total, parts[0], parts[1]);
        } else if ((word == "rule" || word == "space") && rest.empty()) {
            add(word == "rule" ? BlockKind::Rule : BlockKind::Space, "");
        } else if (word == "table" && !rest.empty()) {
            Block table;
            table.kind = BlockKind::Table;
            table.query = std::string(rest);
            report_.blocks.push_back(std::move(table));
            table_ = true;
        } else {
            bad(number);
        }
    }

    ReportFile finish(int lastLine) {
        // A table never closed by end is reported at the number the loop leaves, one past the last
        // line read.
        if (table_) bad(lastLine);
        return std::move(report_);
    }

  private:
    void takeColumn(int number, const std::string& word, std::string_view rest) {
        if (word == "end" && rest.empty()) {
            table_ = false;
            return;
        }
        const auto parts = splitBars(rest);
        // A column line needs three parts with an alignment of exactly left or right; bad throws,
        // so the push below runs only for a valid line, and back() is the Table block pushed when
        // table_ was set.
        if (word != "column" || parts.size() != 3 || (parts[1] != "left" && parts[1] != "right"))
            bad(number);
        report_.blocks.back().columns.push_back({parts[0], parts[1] == "right", parts[2]});
    }

    void add(BlockKind kind, std::string text, std::string right = {}) {
        Block b;
        b.kind = kind;
        b.text = std::move(text);
        b.right = std::move(right);
        report_.blocks.push_back(std::move(b));
    }

    [[noreturn]] void bad(int number) {
        throw AutomationError(
            err::InvalidProcedureCall, kSource,
            "Invalid report line " + std::to_string(number) + " in '" + report_.path + "'");
    }

    ReportFile report_;
    bool table_ = false;
};

}  // namespace

ReportFile readReportFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AutomationError(err::FileNotFound, kSource, "File not found: '" + path + "'");
    Reader reader(path);
    std::string raw;
    int number = 1;
    for (; std::getline(in, raw); ++number) {
        // Binary mode keeps CRs, so they are stripped here and files with LF or CR LF line ends
        // read alike.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        reader.take(number, raw);
    }
    return reader.finish(number);
}

}  // namespace siq::report
