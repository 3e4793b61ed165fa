#include "titlebutton.h"

#include "gdi.h"
#include "seams.h"
#include "twips.h"
#include "vbevents.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

bool TitleButton::inside(QPointF p, QSizeF s)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() <= s.width() && p.y() <= s.height();
}

TitleButton::TitleButton(QWidget *parent)
    : DrawnSurface(parent)
    , m_timer1(new QTimer(this))
{
    setMouseTracking(true);
    setFixedSize(platform::twipsToPixelsX(kSizeTwips), platform::twipsToPixelsY(kSizeTwips));
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kTimerInterval);
    connect(m_timer1, &QTimer::timeout, this, &TitleButton::Timer1_Timer);
    m_timer1->start();
}

void TitleButton::showCell(int cell)
{
    m_cell = cell;
    const QImage face = strip().GraphicCell(cell);
    Cls();
    platform::StretchCopy(surface(), platform::PictureRect(face), face,
                          platform::PictureRect(face));
    update();
}

void TitleButton::setOwnEnabled(bool enabled)
{
    m_enabled = enabled;
    QWidget::setEnabled(enabled);
}

void TitleButton::mousePressEvent(QMouseEvent *event)
{
    m_clickArmed = event->button() == Qt::LeftButton;
    showCell(Pressed);
    platform::raiseMouse(this, &TitleButton::MouseDown, event);
}

void TitleButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click: these buttons have no double-click event, so it
    // raises nothing and gives no second Click.
    m_clickArmed = false;
}

void TitleButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = m_clickArmed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    faceAtRelease();
    // A host may answer any event by deleting the button: nothing more happens then.
    const QPointer<TitleButton> alive(this);
    platform::raiseMouse(this, &TitleButton::MouseUp, event);
    if (clicked && alive) {
        faceAtClick();
        emit Click();
    }
}

void TitleButton::mouseMoveEvent(QMouseEvent *event)
{
    // A running countdown is left alone: restarting it at every move would hold back the
    // hover's end for as long as the pointer keeps moving.
    if (!m_timer1->isActive())
        m_timer1->start();
    if (!inside(event->position(), size()))
        return;
    const QPointer<TitleButton> alive(this);
    platform::raiseMouse(this, &TitleButton::MouseMove, event);
    if (!alive)
        return;
    showCell(platform::buttonCode(event->buttons()) == 1 ? Pressed : Hover);
}

void TitleButton::Timer1_Timer()
{
    const QPoint p = platform::ScreenToClient(this, platform::GetCursorPos());
    if (inside(p, size()))
        return;
    m_timer1->stop();
    const QPointer<TitleButton> alive(this);
    emit MouseOut();
    if (alive && m_enabled)
        showCell(Normal);
}
