#include "surface.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

DrawnSurface::DrawnSurface(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawnSurface::ensureSize()
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (m_surface.size() == device && m_surface.devicePixelRatio() == ratio)
        return;
    // Growing keeps what was drawn; the new area shows the background.
    QImage grown(device.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(ratio);
    grown.fill(OleTranslateColor(m_backColor));
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = grown;
}

void DrawnSurface::Cls()
{
    ensureSize();
    m_surface.fill(OleTranslateColor(m_backColor));
    update();
}

QRgb DrawnSurface::pixelAt(int x, int y) const
{
    const qreal ratio = m_surface.devicePixelRatio();
    const QPoint p(int(x * ratio), int(y * ratio));
    return m_surface.valid(p) ? m_surface.pixel(p) & 0xFFFFFF : 0;
}

bool DrawnSurface::mouseOnOwnSurface(const QMouseEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!(event->buttons() & ~event->button())) // the first button down decides
            m_surfaceHeld = !childAt(event->position().toPoint());
        return m_surfaceHeld;
    case QEvent::MouseButtonRelease: {
        const bool held = m_surfaceHeld;
        if (event->buttons() == Qt::NoButton)
            m_surfaceHeld = false;
        return held;
    }
    default:
        return event->buttons() != Qt::NoButton ? m_surfaceHeld
                                                : !childAt(event->position().toPoint());
    }
}

void DrawnSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void DrawnSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensureSize();
}

} // namespace platform
