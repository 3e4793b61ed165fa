#pragma once

#include "platform/surface.h"

#include <functional>
#include <vector>

namespace platform {

// A borderless picture box: a container whose drawing persists on its surface until cleared.
class PictureBox : public DrawnSurface
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    QColor BackColor() const { return surfaceBackColor(); }
    // Stores the colour and clears the surface to it, as the window system does.
    void setBackColor(const QColor &color);
    void setBackColor(OLE_COLOR) = delete; // a designed colour is translated first

    // Drawing from outside: runs `draw` (which draws on surface()) now when the box can be
    // seen, or else when it is first needed, after those that wait; Cls() drops those.
    void drawWhenSeen(std::function<void()> draw);

protected:
    void drawSurface() override;

private:
    std::vector<std::function<void()>> m_waiting;
};

} // namespace platform
