#include "xp_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

xp_canvas::xp_canvas(QWidget *parent)
    : QWidget(parent)
{
}

void xp_canvas::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void xp_canvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 84, 227));
    p.fillRect(rect().adjusted(4, 29, -4, -4), QColor(236, 233, 216));
    p.setPen(Qt::white);
    p.drawText(QRect(8, 0, width() - 16, 29), Qt::AlignVCenter | Qt::AlignLeft, m_caption);
}

void xp_canvas::mousePressEvent(QMouseEvent *event)
{
    if (event->position().y() < 29 && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
}
