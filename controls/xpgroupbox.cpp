#include "xpgroupbox.h"

#include <QLabel>
#include <QPainter>

xpgroupbox::xpgroupbox(QWidget *parent)
    : QWidget(parent)
    , m_lbl(new QLabel(QStringLiteral("Label1"), this))
{
    m_lbl->move(15, 0);
}

QString xpgroupbox::Caption() const
{
    return m_lbl->text();
}

void xpgroupbox::setCaption(const QString &caption)
{
    m_lbl->setText(caption);
    m_lbl->adjustSize();
    m_lbl->setVisible(!caption.isEmpty());
    update();
}

void xpgroupbox::setBackColor(platform::OLE_COLOR color)
{
    m_backColor = color;
    update();
}

void xpgroupbox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), platform::OleTranslateColor(m_backColor));
    p.setPen(QColor(208, 208, 191));
    p.drawRect(rect().adjusted(0, m_lbl->height() / 2, -1, -1));
}
