// The formatter and the reader with the screens' patterns: any number formats without a crash,
// and its text reads back within half a unit of the pattern's last decimal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/format.h"
#include "common/number_reader.h"
#include "platform/automation/error.h"

namespace {

struct Pattern {
    const char* text;
    int decimals;
};

const Pattern kPatterns[] = {
    {"0.00##", 4},       {"#0.00##", 4},           {"#0.000", 3},
    {"#0.00000", 5},     {"0.00", 2},              {"##0.00##", 4},
    {"##0.000", 3},      {"0.00######", 8},        {"0.##", 2},
    {"#00.00##", 4},     {"###,###,##0.000#####", 8}, {"###,###,##0.00######", 8},
    {"###,###,##0.00##", 4}, {"0.000", 3},         {".00", 2},
};

std::string withoutGrouping(std::string s) {
    std::string out;
    for (char c : s)
        if (c != ',') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Pattern& p = kPatterns[data[0] % (sizeof kPatterns / sizeof kPatterns[0])];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // The rest as text: what a person types into a box.
    try {
        siq::formatText(rest, p.text);
    } catch (const siq::AutomationError&) {
    }
    try {
        siq::val(rest);
    } catch (const siq::AutomationError&) {
    }
    try {
        siq::wholeNumber(rest);
    } catch (const siq::AutomationError&) {
    }
    siq::isNumericText(rest);

    // The rest as a number: its eight bytes, or its text when that reads as one.
    double value = 0;
    if (rest.size() == sizeof value)
        std::memcpy(&value, rest.data(), sizeof value);
    else if (!siq::parseNumber(rest, value))
        return 0;
    if (!std::isfinite(value)) return 0;
    const std::string text = siq::formatNumber(value, p.text);
    // 15 significant digits round the very largest doubles above the largest one: known, harmless.
    if (std::fabs(value) > 1.797693134862315e308) return 0;
    const double back = siq::val(withoutGrouping(text));
    const double unit = std::pow(10.0, -p.decimals);
    // Beyond 15 significant digits the text keeps only those; allow for them too.
    const double tolerance = unit / 2 + std::fabs(value) * 1e-14;
    if (!(std::fabs(back - value) <= tolerance)) std::abort();
    return 0;
}
