#pragma once

#include "olecolor.h"

#include <QImage>
#include <QWidget>

namespace platform {

// A widget whose drawing persists on a surface of its own until the next pass: drawing code
// paints into surface() (logical pixels; the image is sized in device pixels), paintEvent
// only shows it, and tests read its pixels. Every drawn control derives from it.
class DrawnSurface : public QWidget
{
    Q_OBJECT
public:
    explicit DrawnSurface(QWidget *parent = nullptr);

    OLE_COLOR surfaceBackColor() const { return m_backColor; }
    // The colour Cls() clears to; does not clear by itself.
    void setSurfaceBackColor(OLE_COLOR color) { m_backColor = color; }

    // Clears the whole surface to its background colour, at the widget's current size.
    void Cls();
    QImage &surface() { return m_surface; }
    const QImage &surface() const { return m_surface; }
    // The colour of one surface pixel in logical coordinates (tests, ratio 1).
    QRgb pixelAt(int x, int y) const;

protected:
    // Whether a mouse event belongs to this control's own surface. What one of the controls it
    // contains lets through to it is not the surface's; a press on the surface keeps the mouse
    // until its last button is up.
    bool mouseOnOwnSurface(const QMouseEvent *event);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensureSize();

    OLE_COLOR m_backColor = SysColor::ButtonFace;
    QImage m_surface;
    bool m_surfaceHeld = false; // the mouse is held by a press on the surface
};

} // namespace platform
