#include "ctlTabs.h"

#include <QMouseEvent>
#include <QPainter>

ctlTabs::ctlTabs(QWidget *parent)
    : QWidget(parent)
{
}

void ctlTabs::setSelectedTab(short value)
{
    short oldTab = m_selectedTab;
    short newTab = value;
    m_selectedTab = value < 1 ? 1 : value > m_tabs ? m_tabs : value;
    update();
    emit TabClick(oldTab, newTab);
}

void ctlTabs::setTabs(short value)
{
    if (value <= 0)
        return;
    m_tabs = value;
    while (m_captions.size() < value)
        m_captions.append(QString());
    while (m_captions.size() > value)
        m_captions.removeLast();
    if (m_selectedTab > m_tabs) {
        short oldTab = m_selectedTab;
        m_selectedTab = m_tabs;
        short newTab = m_tabs;
        emit TabClick(oldTab, newTab);
    }
    update();
}

QString ctlTabs::Caption(short index) const
{
    return index >= 1 && index <= m_tabs ? m_captions.at(index - 1) : QString();
}

void ctlTabs::setCaption(short index, const QString &caption)
{
    if (index >= 1 && index <= m_tabs)
        m_captions[index - 1] = caption;
    update();
}

void ctlTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(236, 233, 216));
    for (short i = 1; i <= m_tabs; ++i) {
        const QRect r((i - 1) * m_tabsWidth, 0, m_tabsWidth, m_tabsHeight);
        p.fillRect(r.adjusted(1, 1, -1, 0),
                   i == m_selectedTab ? QColor(236, 233, 216) : QColor(128, 128, 255));
        p.drawText(r, Qt::AlignCenter, m_captions.at(i - 1));
    }
}

void ctlTabs::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (pos.y() < 0 || pos.y() > m_tabsHeight)
        return;
    const int index = pos.x() / m_tabsWidth + 1;
    if (index >= 1 && index <= m_tabs)
        setSelectedTab(short(index));
}
