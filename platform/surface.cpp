#include "platform/surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace platform {

DrawnSurface::DrawnSurface(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawnSurface::ensureSize()
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    const QRgb back = m_backColor.rgb();
    if (m_plain) {
        if (m_plainSize == device && m_plainRatio == ratio)
            return;
        // What was there is kept at the top left, the new area shows the background: the
        // surface stays one colour unless the two differ.
        const bool fits = m_plainRatio == ratio && device.width() <= m_plainSize.width() &&
                          device.height() <= m_plainSize.height();
        if (m_plainSize.isEmpty() || fits || m_plainColor == back) {
            if (m_plainSize.isEmpty())
                m_plainColor = back;
            m_plainSize = device;
            m_plainRatio = ratio;
            return;
        }
        makePixels();
    }
    if (m_surface.size() == device && m_surface.devicePixelRatio() == ratio)
        return;
    QImage grown(device, QImage::Format_ARGB32_Premultiplied);
    grown.setDevicePixelRatio(ratio);
    grown.fill(back);
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = grown;
}

void DrawnSurface::makePixels()
{
    if (!m_plain)
        return;
    m_plain = false;
    if (m_plainSize.isEmpty())
        return; // not sized yet: the first resize makes the surface
    m_surface = QImage(m_plainSize, QImage::Format_ARGB32_Premultiplied);
    m_surface.setDevicePixelRatio(m_plainRatio);
    m_surface.fill(m_plainColor);
}

void DrawnSurface::Cls()
{
    if (!m_drawing)
        m_drawWaiting = false;
    m_surface = QImage();
    m_plain = true;
    m_plainSize = QSize();
    ensureSize();
    m_plainColor = m_backColor.rgb();
    update();
}

QImage &DrawnSurface::surface()
{
    drawIfWaiting();
    makePixels();
    return m_surface;
}

const QImage &DrawnSurface::surface() const
{
    // Reading the pixels is when a waiting pass has to have run.
    return const_cast<DrawnSurface *>(this)->surface();
}

QRgb DrawnSurface::pixelAt(int x, int y) const
{
    drawIfWaiting();
    const qreal ratio = m_plain ? m_plainRatio : m_surface.devicePixelRatio();
    const QPoint p(int(x * ratio), int(y * ratio));
    if (m_plain)
        return QRect(QPoint(), m_plainSize).contains(p) ? m_plainColor & 0xFFFFFF : 0;
    return m_surface.valid(p) ? m_surface.pixel(p) & 0xFFFFFF : 0;
}

void DrawnSurface::redraw()
{
    m_drawWaiting = true;
    if (isVisible())
        drawIfWaiting();
}

void DrawnSurface::drawIfWaiting() const
{
    if (!m_drawWaiting || m_drawing)
        return;
    // The pass is the one that would have run already had the control been in sight.
    auto *self = const_cast<DrawnSurface *>(this);
    self->m_drawWaiting = false;
    const QScopedValueRollback<bool> drawing(self->m_drawing, true);
    self->drawSurface();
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

void DrawnSurface::paintEvent(QPaintEvent *event)
{
    drawIfWaiting();
    QPainter p(this);
    const QRectF shown(QPointF(), QSizeF(m_plainSize) / m_plainRatio);
    // One rectangle of the area at a time. Qt leaves opaque children out of what their parent
    // paints, so the area of a surface that holds controls is many rectangles; through such a
    // clip the raster engine draws row by row and hands a tall area to a thread pool, which it
    // starts for the purpose. Clipped to one rectangle, the pixels are copied in one piece.
    for (const QRect &part : event->region()) {
        p.setClipRect(part);
        if (m_plain)
            p.fillRect(shown.intersected(part), QColor::fromRgb(m_plainColor));
        else
            p.drawImage(0, 0, m_surface);
    }
}

void DrawnSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ensureSize();
}

void DrawnSurface::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    drawIfWaiting();
}

} // namespace platform
