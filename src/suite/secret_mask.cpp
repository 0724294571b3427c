#include "suite/secret_mask.h"

#include <cctype>

#include "platform/automation/dispatch.h"

namespace siq::suite {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The position after "=" when a secret's name ends just before pos, else npos.
size_t valueStart(std::string_view text, size_t nameEnd) {
    size_t i = nameEnd;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != '=') return std::string_view::npos;
    ++i;
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

}  // namespace

std::string maskSecrets(std::string_view text) {
    const std::string lower = lowerAscii(text);
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t start = std::string_view::npos;
        for (std::string_view name : {"password", "pwd"}) {
            const bool wordStart =
                i == 0 || !std::isalnum(static_cast<unsigned char>(lower[i - 1]));
            if (wordStart && lower.compare(i, name.size(), name) == 0) {
                start = valueStart(text, i + name.size());
                if (start != std::string_view::npos) break;
            }
        }
        if (start == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        out.append(text.substr(i, start - i));
        size_t end = start;
        while (end < text.size() && text[end] != ';' &&
               !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '\'' &&
               text[end] != '"')
            ++end;
        out += "****";
        i = end;
    }
    return out;
}

}  // namespace siq::suite
