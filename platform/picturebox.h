#pragma once

#include "surface.h"

namespace platform {

// A borderless picture box: a container whose drawing persists on its surface until cleared.
class PictureBox : public DrawnSurface
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    OLE_COLOR BackColor() const { return surfaceBackColor(); }
    // Stores the colour and clears the surface to it, as the window system does.
    void setBackColor(OLE_COLOR color);
};

} // namespace platform
