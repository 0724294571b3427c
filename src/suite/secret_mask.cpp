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
            if (lower.compare(i, name.size(), name) != 0) continue;
            start = valueStart(text, i + name.size());
            if (start != std::string_view::npos) break;
        }
        if (start == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        out.append(text.substr(i, start - i));
        size_t end = start;
        if (end < text.size() && (text[end] == '\'' || text[end] == '"')) {
            const size_t close = text.find(text[end], end + 1);
            end = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            while (end < text.size() && text[end] != ';' &&
                   !std::isspace(static_cast<unsigned char>(text[end])))
                ++end;
        }
        out += "****";
        i = end;
    }
    return out;
}

}  // namespace siq::suite
