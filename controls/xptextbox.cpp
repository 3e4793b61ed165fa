#include "xptextbox.h"

#include "picturebox.h"

void DrawTextBoxFrame(QWidget *textBox, platform::PictureBox *holder,
                      platform::OLE_COLOR containerColor, int mode)
{
    Q_UNUSED(textBox);
    Q_UNUSED(mode);
    holder->setBackColor(containerColor);
}
