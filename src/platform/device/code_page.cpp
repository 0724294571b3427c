#include "platform/device/code_page.h"

#include <algorithm>
#include <cerrno>

#include "platform/automation/error.h"

namespace siq::device {

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool isAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

CodePage::CodePage(std::string_view name) {
    std::string target = name.empty() ? std::string(kDefaultCodePage) : std::string(name);
    cd_ = iconv_open(target.c_str(), "UTF-8");
    if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw AutomationError(err::InvalidProcedureCall, "siq.device",
                              "Unknown printer code page '" + target + "'");
}

CodePage::~CodePage() {
    iconv_close(cd_);
}

std::string CodePage::convert(std::string_view utf8) {
    std::string out;
    appendConverted(out, utf8);
    return out;
}

void CodePage::appendConverted(std::string& out, std::string_view utf8) {
    if (isAscii(utf8)) {  // every code page we print to keeps ASCII
        out += utf8;
        return;
    }
    out.reserve(out.size() + utf8.size());
    char buffer[256];
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    const char* in = utf8.data();
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        const size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &to, &toLeft);
        out.append(buffer, static_cast<size_t>(to - buffer));
        if (rc != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ (no such character in the code page, or no UTF-8) and EINVAL (a cut sequence)
        const size_t skip = std::min(inLeft, sequenceLength(static_cast<unsigned char>(*in)));
        out += '?';
        in += skip;
        inLeft -= skip;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace siq::device
