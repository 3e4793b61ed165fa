/*
 * Implements the two parts the drawn controls are built from, a caption label that sizes itself to
 * its text and a picture view, and the lookup of the host's font.
 */
#include "controls/xpparts.h"

#include "platform/pictures.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace xp {

platform::StdFont hostFont(const QWidget *control)
{
    const QWidget *host = control->parentWidget();
    // A control without a parent gets a default QFont.
    return platform::StdFont::fromQFont(host ? host->font() : QFont());
}

CaptionLabel::CaptionLabel(QWidget *parent)
    : QWidget(parent)
{
    // Moves with no button pressed still reach the part, so the control can track hover over it.
    setMouseTracking(true);
    autoSize();
}

void CaptionLabel::setText(const QString &text)
{
    m_text = text;
    autoSize();
    update();
}

void CaptionLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void CaptionLabel::setBackground(std::optional<QColor> color)
{
    m_background = color;
    update();
}

void CaptionLabel::autoSize()
{
    const QFontMetricsF metrics(font());
    // The height is one line even for an empty text; the widget is rounded up, so a width of 40.3
    // becomes 41.
    m_textSize = QSizeF(metrics.horizontalAdvance(m_text), metrics.height());
    resize(int(std::ceil(m_textSize.width())), int(std::ceil(m_textSize.height())));
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background)
        p.fillRect(rect(), *m_background);
    p.setPen(m_textColor);
    p.setFont(font());
    // The baseline is placed at the ascent, so the text's top meets the widget's top.
    p.drawText(QPointF(0, QFontMetricsF(font()).ascent()), m_text);
}

void CaptionLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        autoSize();
}

PictureView::PictureView(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
}

void PictureView::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A picture drawn for another ratio (2 on a screen of 1.5) is scaled smoothly; at its own
    // ratio its pixels map one to one.
    p.setRenderHint(QPainter::SmoothPixmapTransform,
                    platform::ScalesSmoothly(m_picture.devicePixelRatio(), devicePixelRatioF()));
    p.drawImage(0, 0, m_picture);
}

} // namespace xp
