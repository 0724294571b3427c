/*
 * Turns scenario text into ScriptLines. Each text line is split into blank-separated words, with
 * double-quoted values, '#' comments and a "=sql" marker that flags the following word as a
 * statement. A parse error doesn't stop parsing; it is stored on its line together with that
 * line's number.
 */
#include "script_parser.h"

#include <stdexcept>

#include "platform/automation/dispatch.h"

namespace siq::script {

namespace {

// '\r' counts as a blank, so CR LF files split like LF ones.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads a quoted value starting at text[at] == '"'; at ends after the closing quote.
std::string readQuoted(std::string_view text, size_t& at) {
    std::string out;
    for (++at; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return out;
        }
        // A backslash as the last character is kept literally; the loop then ends without a
        // closing quote and throws.
        if (c != '\\' || at + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char next = text[++at];
        switch (next) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
            case '\\':
                out += next;
                break;
            // Unknown escapes keep both characters, so "C:\data" reads unchanged.
            default:  // not an escape: kept as written
                out += '\\';
                out += next;
        }
    }
    // Reached when the line ends before the closing quote.
    throw std::invalid_argument("unterminated quoted value");
}

}  // namespace

std::vector<Value> splitWords(std::string_view line) {
    std::vector<Value> words;
    bool sqlPending = false;
    size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        // '#' outside quotes starts a comment even right after a word; e.g. "click btn#x" gives
        // the words click and btn.
        if (at >= line.size() || line[at] == '#') break;
        std::string word;
        if (line[at] == '"') {
            word = readQuoted(line, at);
            // e.g. "a"b is rejected, while "a"#c is accepted with c as a comment.
            if (at < line.size() && !isBlank(line[at]) && line[at] != '#')
                throw std::invalid_argument("a quoted value must be followed by a blank");
        } else {
            while (at < line.size() && !isBlank(line[at]) && line[at] != '#') word += line[at++];
            // A bare =sql in any case is not a word: it marks the next word, quoted or not, as
            // fromSql. Two in a row or one at the end of a line throw; a quoted "=sql" is an
            // ordinary word.
            if (iequals(word, "=sql")) {
                if (sqlPending) throw std::invalid_argument("=sql needs a statement");
                sqlPending = true;
                continue;
            }
        }
        words.push_back(Value{std::move(word), sqlPending});
        sqlPending = false;
    }
    if (sqlPending) throw std::invalid_argument("=sql needs a statement");
    return words;
}

std::vector<ScriptLine> parseScript(std::string_view text) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        ScriptLine line;
        line.number = number;
        try {
            std::vector<Value> words = splitWords(raw);
            // Blank and comment-only lines are dropped but still counted, so line numbers match
            // the file.
            if (words.empty()) continue;
            // A line whose first word is marked =sql keeps its number and is returned carrying
            // this error.
            if (words.front().fromSql)
                throw std::invalid_argument("=sql cannot stand for a command");
            // The command is lower-cased for lookup; the arguments stay as written.
            line.command = lowerAscii(words.front().text);
            line.args.assign(words.begin() + 1, words.end());
        } catch (const std::invalid_argument& e) {
            line.error = e.what();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace siq::script
