#include "platform/pointertracker.h"

#include "platform/logging.h"
#include "platform/seams.h"
#include "platform/vbevents.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// The arguments of a mouse event at a point, in the window system's codes.
struct MouseArgs
{
    MouseArgs(const QMouseEvent *event, QPointF at)
        : button(buttonCode(event))
        , shift(shiftCode(event->modifiers()))
        , x(float(at.x()))
        , y(float(at.y()))
    {}
    short button;
    short shift;
    float x;
    float y;
};

} // namespace

PointerTracker::PointerTracker(QWidget *control, const Design &design,
                               std::function<void()> showLook)
    : QObject(control)
    , m_control(control)
    , m_design(design)
    , m_showLook(std::move(showLook))
{
    control->setMouseTracking(true);
    if (design.hover == Hover::None)
        return;
    m_timer1 = new QTimer(control);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kHoverInterval);
    connect(m_timer1, &QTimer::timeout, this, &PointerTracker::hoverTick);
    control->installEventFilter(this); // its Leave
    if (design.hover == Hover::RunsFromCreation)
        m_timer1->start();
}

PointerTracker::~PointerTracker() = default;

bool PointerTracker::inside(QPointF p, QSizeF s)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() <= s.width() && p.y() <= s.height();
}

void PointerTracker::watchPart(QWidget *part, std::function<QPointF()> movesAt)
{
    m_parts.append({part, std::move(movesAt)});
    part->installEventFilter(this);
}

void PointerTracker::press(const QMouseEvent *event)
{
    pressAt(m_control, event, event->position());
}

void PointerTracker::secondPress(const QMouseEvent *event)
{
    secondPressOn(m_control, event);
}

void PointerTracker::move(const QMouseEvent *event)
{
    moveAt(event, event->position());
}

void PointerTracker::release(const QMouseEvent *event)
{
    releaseAt(event, event->position());
}

bool PointerTracker::ownEnabled() const
{
    return !m_control->testAttribute(Qt::WA_ForceDisabled);
}

void PointerTracker::show(Look look)
{
    m_look = look;
    m_showLook();
}

bool PointerTracker::raise(MouseSignal signal, const QMouseEvent *event, QPointF at, When when,
                           Look look)
{
    if (when == When::Before)
        show(look);
    MouseArgs a(event, at);
    // A host may answer any event by deleting the control: nothing more happens then.
    const QPointer<PointerTracker> alive(this);
    emit(this->*signal)(a.button, a.shift, a.x, a.y);
    if (!alive)
        return false;
    if (when == When::After)
        show(look);
    return true;
}

void PointerTracker::pressAt(const QWidget *source, const QMouseEvent *event, QPointF at)
{
    if (event->button() == Qt::LeftButton && (!m_clickArea || source == m_clickArea))
        m_clickArmed = true;
    raise(&PointerTracker::MouseDown, event, at, m_design.pressLook, Look::Pressed);
}

void PointerTracker::secondPressOn(const QWidget *source, const QMouseEvent *event)
{
    // The second press of a double click: no second Click. Where the design has no double
    // click it raises nothing and keeps the look; its release is still passed on.
    m_clickArmed = false;
    if (m_design.doubleClicks && event->button() == Qt::LeftButton &&
        (!m_clickArea || source == m_clickArea))
        emit DblClick();
}

void PointerTracker::moveAt(const QMouseEvent *event, QPointF at)
{
    // A running countdown is left alone: restarting it at every move would hold back the
    // hover's end for as long as the pointer keeps moving.
    if (m_timer1 && !m_timer1->isActive())
        m_timer1->start();
    if (m_design.movesInsideOnly && !inside(at, m_control->size()))
        return;
    // The left button alone held: pressed; no button, or any other: hot.
    const Look look = buttonCode(event) == 1 ? Look::Pressed : Look::Hot;
    raise(&PointerTracker::MouseMove, event, at,
          m_design.hover == Hover::None ? When::Never : When::After, look);
}

void PointerTracker::releaseAt(const QMouseEvent *event, QPointF at)
{
    markHop("release");
    const QWidget *area = m_clickArea ? m_clickArea : m_control;
    const bool left = event->button() == Qt::LeftButton;
    const bool click =
        left && m_clickArmed &&
        area->rect().contains(area->mapFromGlobal(event->globalPosition()).toPoint());
    if (left)
        m_clickArmed = false;
    if (!raise(&PointerTracker::MouseUp, event, at, m_design.releaseLook, Look::Resting) || !click)
        return;
    if (m_design.clickLook == When::Before)
        show(Look::Resting);
    const QPointer<PointerTracker> alive(this);
    markHop("click");
    emit Click();
    if (alive && m_clickAction)
        m_clickAction();
    if (alive && m_design.clickLook == When::After)
        show(Look::Resting);
}

void PointerTracker::hoverTick()
{
    if (inside(ScreenToClient(m_control, GetCursorPos()), m_control->size()))
        return;
    // A control that is disabled keeps the face it shows.
    const bool rests = ownEnabled();
    if (rests && m_design.hoverEndLook == When::Before)
        show(Look::Resting);
    m_timer1->stop();
    const QPointer<PointerTracker> alive(this);
    emit MouseOut();
    if (alive && rests && m_design.hoverEndLook == When::After)
        show(Look::Resting);
}

void PointerTracker::lookAfterLeave()
{
    // Stopped meanwhile: a tick has ended the hover already.
    if (m_timer1->isActive())
        hoverTick();
}

bool PointerTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control) {
        // The pointer has left: the running watch looks at once, from the event loop (a host
        // may answer MouseOut by deleting the control, which must not happen inside its own
        // event's delivery).
        if (event->type() == QEvent::Leave && m_timer1->isActive())
            QMetaObject::invokeMethod(this, &PointerTracker::lookAfterLeave, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
    const auto part = std::find_if(m_parts.cbegin(), m_parts.cend(),
                                   [watched](const Part &p) { return p.widget == watched; });
    const QEvent::Type type = event->type();
    if (part == m_parts.cend() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return QObject::eventFilter(watched, event);
    const auto *e = static_cast<const QMouseEvent *>(event);
    const QPointF at = e->position();
    if (type == QEvent::MouseButtonPress) {
        pressAt(part->widget, e, at);
    } else if (type == QEvent::MouseButtonDblClick) {
        secondPressOn(part->widget, e);
    } else if (type == QEvent::MouseButtonRelease) {
        releaseAt(e, at);
    } else if (m_design.movesInsideOnly && !part->widget->rect().contains(at.toPoint())) {
        // A move the part receives while it holds the pointer elsewhere counts where the
        // pointer is on the control.
        moveAt(e, part->widget->mapToParent(at));
    } else {
        moveAt(e, part->movesAt ? part->movesAt() : at);
    }
    return true;
}

} // namespace platform
