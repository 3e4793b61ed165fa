#include "xpcmdbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

xpcmdbutton::xpcmdbutton(QWidget *parent)
    : QWidget(parent)
    , m_lbl(new QLabel(this))
{
    m_lbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lbl->setAlignment(Qt::AlignCenter);
}

QString xpcmdbutton::Caption() const
{
    return m_lbl->text();
}

void xpcmdbutton::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    m_lbl->setGeometry(rect());
}

void xpcmdbutton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(244, 243, 238));
    p.setPen(QColor(0, 60, 116));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void xpcmdbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void xpcmdbutton::resizeEvent(QResizeEvent *)
{
    m_lbl->setGeometry(rect());
}
