#include "xpparts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace xp {

short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

short keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
        key == Qt::Key_Space)
        return short(key); // the same codes on both sides
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(112 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

short keyAscii(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return -1;
    return short(text.at(0).unicode());
}

platform::StdFont hostFont(const QWidget *control)
{
    const QWidget *host = control->parentWidget();
    return platform::StdFont::fromQFont(host ? host->font() : QFont());
}

CaptionLabel::CaptionLabel(QWidget *parent)
    : QWidget(parent)
{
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
    p.drawImage(0, 0, m_picture);
}

} // namespace xp
