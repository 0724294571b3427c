/*
 * Reads a screen's layout description into sections of lines made of label and control items, and
 * separately reads the size it asks for. Both functions split the text on newlines and each line
 * into words with wordsOf, so they agree on quoting and comments. parseLayout passes over the size
 * and menubar lines, and preferredSize reads nothing but the size line.
 */
#include "platform/forms_qt/layout_description.h"

#include <stdexcept>

namespace siq::forms_qt {

namespace {

// Splits one line on spaces and tabs. A quoted word keeps its quotes and may hold spaces. A '#' at
// the start of a word ends the line, while a '#' inside a word stays part of it. Text right after
// a closing quote starts a new word, so "a"b gives two words.
std::vector<std::string> wordsOf(std::string_view line, int number) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos)
                throw std::invalid_argument("layout line " + std::to_string(number) +
                                            ": unclosed quote");
            words.push_back(std::string(line.substr(i, close - i + 1)));
            i = close + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string_view::npos) end = line.size();
            words.push_back(std::string(line.substr(i, end - i)));
            i = end;
        }
    }
    return words;
}

}  // namespace

std::vector<LayoutSection> parseLayout(std::string_view text) {
    std::vector<LayoutSection> sections;
    int number = 0;
    // Using <= lets the last line run without a trailing newline; a text that ends in a newline
    // yields one more, empty, line, which is skipped.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const auto words = wordsOf(line, number);
        if (words.empty()) continue;
        const std::string& head = words[0];
        // A bracketed first word opens a section. Any words after it on the line are ignored, and
        // [] gives an empty container name.
        if (head.front() == '[' && head.back() == ']') {
            sections.push_back({head.substr(1, head.size() - 2), {}});
            continue;
        }
        if (head == "menubar" || head == "size") continue;
        // Lines that come before any header belong to an implicit "form" section.
        if (sections.empty()) sections.push_back({"form", {}});
        LayoutLine out;
        if (head == "field")
            out.kind = LayoutLine::Kind::Field;
        else if (head == "row")
            out.kind = LayoutLine::Kind::Row;
        else if (head == "grow")
            out.kind = LayoutLine::Kind::Grow;
        else if (head == "buttons")
            out.kind = LayoutLine::Kind::Buttons;
        else if (head == "hidden")
            out.kind = LayoutLine::Kind::Hidden;
        else
            throw std::invalid_argument("layout line " + std::to_string(number) +
                                        ": unknown word " + head);
        // Every line starts with one group and each "|" opens another, whatever the kind. A
        // trailing "|" therefore leaves an empty last group: field "A&mount" txtAmount | gives the
        // groups {label, txtAmount} and {}.
        out.groups.emplace_back();
        for (size_t i = 1; i < words.size(); ++i) {
            if (words[i] == "|") {
                out.groups.emplace_back();
                continue;
            }
            LayoutItem item;
            item.isLabel = words[i].front() == '"';
            // A label's quotes are stripped, so "" gives an empty label text.
            item.text = item.isLabel ? words[i].substr(1, words[i].size() - 2) : words[i];
            out.groups.back().push_back(std::move(item));
        }
        sections.back().lines.push_back(std::move(out));
    }
    return sections;
}

PreferredSize preferredSize(std::string_view text) {
    int number = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const auto words = wordsOf(text.substr(start, end - start), ++number);
        start = end + 1;
        // The first size line with exactly two values wins, and a size line with any other word
        // count is passed over. std::stoi throws for a value that is not a number. A zero stays
        // zero, so size 380 0 gives a height of 0.
        if (words.size() == 3 && words[0] == "size")
            return {std::stoi(words[1]), std::stoi(words[2])};
    }
    return {};
}

}  // namespace siq::forms_qt
