#pragma once

#include <Qt>

class QKeyEvent;
class QMouseEvent;

// The arguments the drawn controls' mouse and key events carry, in the window system's codes.
namespace platform {

// Button: 1 left, 2 right, 4 middle, added up for several.
short buttonCode(Qt::MouseButtons buttons);
// For a press or release the button that changed; for a move every button held.
short buttonCode(const QMouseEvent *event);
// Shift: 1 Shift, 2 Ctrl, 4 Alt.
short shiftCode(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key event (VK_RETURN 13, VK_SPACE 32, 'A' 65 ...), 0 for a key
// without one.
short keyCode(const QKeyEvent *event);
// The character code a key press passes on, or -1 when the key produces no character.
short keyAscii(const QKeyEvent *event);

} // namespace platform
