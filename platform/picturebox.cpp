#include "picturebox.h"

#include <QPainter>

namespace platform {

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
}

void PictureBox::setBackColor(OLE_COLOR color)
{
    m_backColor = color;
    Cls();
}

void PictureBox::Cls()
{
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_RGB32);
    m_surface.fill(OleTranslateColor(m_backColor));
    update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Growing keeps what was drawn; the new area shows the background.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(OleTranslateColor(m_backColor));
    QPainter p(&grown);
    p.drawImage(0, 0, m_surface);
    p.end();
    m_surface = grown;
}

} // namespace platform
