#pragma once
// The keys of a SendKeys text, one at a time: "{TAB}", "+{TAB}" (shift), "^" ctrl, "%" alt,
// "~" Enter, "{F3}", "{+}" and plain characters. Shared by the headless and desktop hosts.
#include <string>

namespace siq::forms {

struct SentKey {
    int shift = 0;     // vbShiftMask, vbCtrlMask, vbAltMask
    int code = 0;      // a named key's code, 0 for a character
    std::string text;  // the character when code is 0
};

// Takes the first key off keys (which must not be empty).
SentKey takeSentKey(std::string& keys);

}  // namespace siq::forms
