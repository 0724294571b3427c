#pragma once
// The screens' key codes and shift masks for Qt keys, both ways.
#include <Qt>

namespace siq::forms_qt {

// The key code a Qt key gives (0 when the screens have none for it).
int keyCodeOf(int qtKey);
int shiftOf(Qt::KeyboardModifiers modifiers);
// The Qt key and modifiers that give a key code (Qt::Key_unknown when none).
int qtKeyOf(int keyCode);
Qt::KeyboardModifiers modifiersOf(int shift);

}  // namespace siq::forms_qt
