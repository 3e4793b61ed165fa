#pragma once

#include "olecolor.h"

class QWidget;
namespace platform {
class PictureBox;
}

// Gives a text box the XP look: removes its own border, draws a thin frame round it on the
// picture box that holds it, and sets its colours for mode 0 (normal), 1 (disabled) or
// 2 (read-only). Other modes are ignored.
void DrawTextBoxFrame(QWidget *textBox, platform::PictureBox *holder,
                      platform::OLE_COLOR containerColor, int mode);
