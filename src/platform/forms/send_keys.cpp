/*
 * Reads one key off the front of a key string in SendKeys notation and removes what it read.
 * Leading +, ^ and % add shift, control and alt to the mask. Then comes a braced name, a ~ for
 * Enter, or a single character.
 */
#include "platform/forms/send_keys.h"

#include "platform/automation/dispatch.h"
#include "platform/forms/constants.h"

namespace siq::forms {

namespace {

struct NamedKey {
    const char* name;
    int code;
};
constexpr NamedKey kNamedKeys[] = {
    {"TAB", vbKeyTab},        {"ENTER", vbKeyReturn}, {"ESC", vbKeyEscape}, {"ESCAPE", vbKeyEscape},
    {"BACKSPACE", vbKeyBack}, {"BS", vbKeyBack},      {"BKSP", vbKeyBack},  {"DELETE", vbKeyDelete},
    {"DEL", vbKeyDelete},     {"UP", vbKeyUp},        {"DOWN", vbKeyDown},  {"LEFT", vbKeyLeft},
    {"RIGHT", vbKeyRight},    {"HOME", vbKeyHome},    {"END", vbKeyEnd},    {"PGUP", vbKeyPageUp},
    {"PGDN", vbKeyPageDown},  {"F1", vbKeyF1},        {"F2", vbKeyF2},      {"F3", vbKeyF3},
    {"F4", vbKeyF4},          {"F5", vbKeyF5},        {"F10", vbKeyF10},    {"F11", vbKeyF11},
    {"F12", vbKeyF12},
};

int namedKey(std::string_view name) {
    // A case-insensitive scan of the table, where 0 means the name is no named key.
    for (const auto& k : kNamedKeys)
        if (iequals(k.name, name)) return k.code;
    return 0;
}

}  // namespace

SentKey takeSentKey(std::string& keys) {
    SentKey key;
    size_t i = 0;
    while (i < keys.size() && (keys[i] == '+' || keys[i] == '^' || keys[i] == '%')) {
        key.shift |= keys[i] == '+' ? vbShiftMask : keys[i] == '^' ? vbCtrlMask : vbAltMask;
        ++i;
    }
    if (i < keys.size() && keys[i] == '{') {
        // The search starts two past the brace, so {}} names the closing brace itself. With no
        // closing brace, the rest of the string is consumed.
        size_t close = keys.find('}', i + 2);
        if (close == std::string::npos) close = keys.size() - 1;
        std::string name = keys.substr(i + 1, close - i - 1);
        key.code = namedKey(name);
        if (!key.code) key.text = name;  // "{+}" and the like: the character itself
        i = close + 1;
    } else if (i < keys.size()) {
        if (keys[i] == '~')
            key.code = vbKeyReturn;
        else
            key.text = keys.substr(i, 1);
        ++i;
    }
    // Erasing what was read lets a caller loop until the string is empty. Modifiers with nothing
    // after them still yield a key that has only its mask set.
    keys.erase(0, i);
    return key;
}

}  // namespace siq::forms
