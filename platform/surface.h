#pragma once

#include "platform/olecolor.h"

#include <QImage>
#include <QWidget>

namespace platform {

// A widget whose drawing persists on a surface of its own until the next pass: drawing code
// paints into surface() (logical pixels; the image is sized in device pixels), paintEvent
// only shows it, and tests read its pixels. Every drawn control derives from it.
//
// Two things keep a window of many such controls light until they are seen:
// - A surface that holds nothing but one colour (cleared, or never drawn on) keeps no pixels;
//   they are made the moment drawing code asks for surface().
// - A control that draws through redraw() and drawSurface() draws only while it can be seen:
//   out of sight (on a page not shown, in a window not yet shown) the pass waits until the
//   control is shown, painted or its pixels are read, and several changes meanwhile cost one
//   pass.
class DrawnSurface : public QWidget
{
    Q_OBJECT
public:
    explicit DrawnSurface(QWidget *parent = nullptr);

    QColor surfaceBackColor() const { return m_backColor; }
    // The colour Cls() clears to; does not clear by itself.
    void setSurfaceBackColor(const QColor &color) { m_backColor = color; }
    void setSurfaceBackColor(OLE_COLOR) = delete; // a designed colour is translated first

    // Clears the whole surface to its background colour, at the widget's current size. A pass
    // that waits is dropped: it would be cleared away.
    void Cls();
    QImage &surface();
    // What is on the surface now, a waiting drawing pass included.
    const QImage &surface() const;
    // The colour of one surface pixel in logical coordinates (tests, ratio 1).
    QRgb pixelAt(int x, int y) const;

protected:
    // Runs drawSurface() now when the control can be seen, or else when it is next needed.
    void redraw();
    // The control's whole drawing pass, for controls that draw through redraw().
    virtual void drawSurface() {}
    // Runs a waiting pass now: for what the pass works out besides pixels.
    void drawIfWaiting() const;
    bool drawWaits() const { return m_drawWaiting; }

    // Whether a mouse event belongs to this control's own surface. What one of the controls it
    // contains lets through to it is not the surface's; a press on the surface keeps the mouse
    // until its last button is up.
    bool mouseOnOwnSurface(const QMouseEvent *event);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ensureSize();
    // Gives the surface its pixels when it holds one colour only.
    void makePixels();

    QColor m_backColor = OleTranslateColor(SysColor::ButtonFace);
    QImage m_surface;
    // While m_plain, m_surface is null and every pixel of a surface of m_plainSize (device
    // pixels, at m_plainRatio) is m_plainColor. An empty size: not sized yet.
    bool m_plain = true;
    QRgb m_plainColor = 0;
    QSize m_plainSize;
    qreal m_plainRatio = 1;
    bool m_drawWaiting = false;
    bool m_drawing = false;
    bool m_surfaceHeld = false; // the mouse is held by a press on the surface
};

} // namespace platform
