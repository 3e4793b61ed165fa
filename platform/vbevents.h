#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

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
// The character code a key press passes on, or -1 when the key produces no character
// (Delete, which X11 reports as DEL, included).
short keyAscii(const QKeyEvent *event);

// A control's KeyDown and, for a key with a character, KeyPress, raised from a key press. A
// host that answers KeyDown by deleting the control gets no KeyPress.
template <typename Control> void raiseKeyPress(Control *control, const QKeyEvent *event)
{
    short code = keyCode(event);
    short shift = shiftCode(event->modifiers());
    const QPointer<Control> alive(control);
    emit control->KeyDown(code, shift);
    if (!alive)
        return;
    short ascii = keyAscii(event);
    if (ascii >= 0)
        emit control->KeyPress(ascii);
}

// A control's KeyUp, raised from a key release.
template <typename Control> void raiseKeyRelease(Control *control, const QKeyEvent *event)
{
    short code = keyCode(event);
    short shift = shiftCode(event->modifiers());
    emit control->KeyUp(code, shift);
}

// A control's MouseDown, MouseMove or MouseUp raised with the event's arguments, in the
// receiving widget's coordinates.
template <typename Control, typename Declaring>
void raiseMouse(Control *control, void (Declaring::*signal)(short &, short &, float &, float &),
                const QMouseEvent *event)
{
    short button = buttonCode(event);
    short shift = shiftCode(event->modifiers());
    float x = float(event->position().x());
    float y = float(event->position().y());
    (control->*signal)(button, shift, x, y);
}

} // namespace platform
