#pragma once

#include "olecolor.h"

#include <QImage>
#include <QWidget>

namespace platform {

// A borderless picture box: a container whose drawing persists on a surface of its own until
// it is cleared. Drawing code paints into surface(); the widget only shows it.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    OLE_COLOR BackColor() const { return m_backColor; }
    // Stores the colour and clears the surface to it, as the window system does.
    void setBackColor(OLE_COLOR color);

    // Clears the surface to the background colour.
    void Cls();
    // The persistent surface, in this widget's pixels; resized with the widget.
    QImage &surface() { return m_surface; }
    const QImage &surface() const { return m_surface; }
    // Shows what has been drawn on the surface.
    void refresh() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OLE_COLOR m_backColor = SysColor::ButtonFace;
    QImage m_surface;
};

} // namespace platform
