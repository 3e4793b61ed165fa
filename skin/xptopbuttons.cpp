#include "xptopbuttons.h"

#include <QMouseEvent>
#include <QPainter>

xptopbuttons::xptopbuttons(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(21, 21);
}

void xptopbuttons::setValue(int value)
{
    m_value = value;
    update();
}

void xptopbuttons::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_value == 0 ? QColor(224, 67, 23) : QColor(55, 122, 242));
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, m_value == 0 ? QStringLiteral("x") : QStringLiteral("_"));
}

void xptopbuttons::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

xphelp::xphelp(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(21, 21);
}

void xphelp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(55, 122, 242));
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
}

void xphelp::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}
