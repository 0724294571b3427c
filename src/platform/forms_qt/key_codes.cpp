/*
 * Translates keys between Qt and the screens' key codes and shift masks, in both directions.
 * Letters, digits and F1 to F16 map by arithmetic, because each side numbers them in a row;
 * everything else goes through the kKeys table, searched front to back. The two directions are not
 * exact inverses: several Qt keys share one code, so qtKeyOf returns the first table row for a
 * code, and qtKeyOf also accepts number-pad codes that keyCodeOf never produces.
 */
#include "platform/forms_qt/key_codes.h"

#include "platform/forms/constants.h"

namespace siq::forms_qt {

namespace {

// One row of the table: a Qt key and the code it gives; one code may appear in more than one row,
// as Tab and Backtab do.
struct KeyPair {
    int qt;
    int code;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, forms::vbKeyBack},
    {Qt::Key_Tab, forms::vbKeyTab},
    {Qt::Key_Backtab, forms::vbKeyTab},
    {Qt::Key_Return, forms::vbKeyReturn},
    {Qt::Key_Enter, forms::vbKeyReturn},
    {Qt::Key_Shift, forms::vbKeyShift},
    {Qt::Key_Control, forms::vbKeyControl},
    {Qt::Key_Escape, forms::vbKeyEscape},
    {Qt::Key_Space, forms::vbKeySpace},
    {Qt::Key_PageUp, forms::vbKeyPageUp},
    {Qt::Key_PageDown, forms::vbKeyPageDown},
    {Qt::Key_End, forms::vbKeyEnd},
    {Qt::Key_Home, forms::vbKeyHome},
    {Qt::Key_Left, forms::vbKeyLeft},
    {Qt::Key_Up, forms::vbKeyUp},
    {Qt::Key_Right, forms::vbKeyRight},
    {Qt::Key_Down, forms::vbKeyDown},
    {Qt::Key_Insert, forms::vbKeyInsert},
    {Qt::Key_Delete, forms::vbKeyDelete},
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
};

}  // namespace

int keyCodeOf(int qtKey) {
    // Qt numbers A to Z and 0 to 9 by their ASCII values, which the screens use as well, so
    // Qt::Key_A gives 65 and Qt::Key_7 gives 55.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;  // the same codes
    // F1 to F16 are consecutive on both sides: Qt::Key_F5 is four past Key_F1, so it gives vbKeyF1
    // + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16) return forms::vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const auto& k : kKeys)
        if (k.qt == qtKey) return k.code;
    // Any key not matched above gives 0.
    return 0;
}

// Only Shift, Control and Alt carry over; any other modifier is dropped, so
// modifiersOf(shiftOf(m)) keeps just those three.
int shiftOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= forms::vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= forms::vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= forms::vbAltMask;
    return shift;
}

int qtKeyOf(int keyCode) {
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) return keyCode;
    if (keyCode >= forms::vbKeyF1 && keyCode <= forms::vbKeyF1 + 15)
        return Qt::Key_F1 + (keyCode - forms::vbKeyF1);
    // Number-pad codes come back as the plain digit keys, so 98 gives Qt::Key_2, while
    // keyCodeOf(Qt::Key_2) gives 50.
    if (keyCode >= 96 && keyCode <= 105) return Qt::Key_0 + (keyCode - 96);  // number pad
    // These three codes have no table row and are mapped here, before the table search.
    if (keyCode == 109) return Qt::Key_Minus;
    if (keyCode == 110) return Qt::Key_Period;
    if (keyCode == 111) return Qt::Key_Slash;
    // The first match wins, so vbKeyTab gives Key_Tab, not Key_Backtab, and vbKeyReturn gives
    // Key_Return, not Key_Enter.
    for (const auto& k : kKeys)
        if (k.code == keyCode) return k.qt;
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers modifiersOf(int shift) {
    Qt::KeyboardModifiers m;
    if (shift & forms::vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & forms::vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & forms::vbAltMask) m |= Qt::AltModifier;
    return m;
}

}  // namespace siq::forms_qt
