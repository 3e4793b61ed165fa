#pragma once

// The text-box frame: gives a Qt text box the XP border and colours.

#include "platform/olecolor.h"

#include <QColor>

class QWidget;
namespace platform {
class PictureBox;
}

namespace xptextbox {
constexpr QColor kFrameColor{127, 157, 185};
constexpr QColor kNormalBackColor{255, 255, 255};
constexpr QColor kDisabledBackColor{235, 235, 228};
constexpr QColor kDisabledTextColor{161, 161, 146};
} // namespace xptextbox

// Gives a text box (a QLineEdit or a multi-line QPlainTextEdit) the XP look: clears the holder
// to the container colour, removes the text box's own border, draws a thin frame round it on
// the holder's surface (touching it on the left and top, one pixel of container colour
// between them on the right and bottom), and sets it up for mode 0 (normal: white, enabled,
// editable), 1 (disabled and greyed) or 2 (read-only, colours kept). Other modes leave the
// text box's state and colours alone. Call it again after moving or resizing the text box:
// the old frame is cleared with the holder.
void DrawTextBoxFrame(QWidget *textBox, platform::PictureBox *holder, const QColor &containerColor,
                      int mode);
// A designed colour is translated first.
void DrawTextBoxFrame(QWidget *, platform::PictureBox *, platform::OLE_COLOR, int) = delete;
