/*
 * Turns Qt mouse buttons, modifiers and keys into the numeric codes the controls' events carry:
 * bit sums for buttons and modifiers, virtual-key numbers for keys, and the first character of a
 * key's text.
 */
#include "platform/vbevents.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short buttonCode(const QMouseEvent *event)
{
    // A move has no single button, so the held ones are used; a press or release gives only the
    // changed one, e.g. releasing right while left is held gives 2.
    return buttonCode(event->type() == QEvent::MouseMove ? event->buttons()
                                                         : Qt::MouseButtons(event->button()));
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

short keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    // Qt's values for digits, upper-case letters and space equal their ASCII codes: 48 to 57, 65
    // to 90 and 32.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
        key == Qt::Key_Space)
        return short(key); // the same codes on both sides
    // F1 gives 112, F12 gives 123, F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and still reports 9; the Shift shows in the shift code.
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

short keyAscii(const QKeyEvent *event)
{
    const QString text = event->text();
    // Only the first character counts; a DEL (0x7F) is treated as no character.
    if (text.isEmpty() || text.at(0).unicode() == 0x7F)
        return -1;
    return short(text.at(0).unicode());
}

} // namespace platform
