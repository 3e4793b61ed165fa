/*
 * Queues drawing from outside and runs it when the surface is drawn; a queue that is no longer
 * waiting is emptied before the new drawing joins it.
 */
#include "platform/picturebox.h"

#include <utility>

namespace platform {

PictureBox::PictureBox(QWidget *parent)
    : DrawnSurface(parent)
{}

void PictureBox::setBackColor(const QColor &color)
{
    setSurfaceBackColor(color);
    Cls();
}

void PictureBox::drawWhenSeen(std::function<void()> draw)
{
    if (!drawWaits())
        m_waiting.clear(); // run already, or dropped by Cls()
    m_waiting.push_back(std::move(draw));
    redraw();
}

void PictureBox::drawSurface()
{
    // Taken out before running, so a drawing that queues another starts a fresh list instead of
    // growing the one being walked.
    const std::vector<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void()> &draw : waiting)
        draw();
}

} // namespace platform
