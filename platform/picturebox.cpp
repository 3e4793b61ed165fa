#include "picturebox.h"

namespace platform {

PictureBox::PictureBox(QWidget *parent)
    : DrawnSurface(parent)
{}

void PictureBox::setBackColor(OLE_COLOR color)
{
    setSurfaceBackColor(color);
    Cls();
}

} // namespace platform
