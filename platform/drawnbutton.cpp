/*
 * Draws a button on an event surface and hands its mouse events to a PointerTracker, whose Click,
 * MouseDown and other signals become the button's own. The Behaviour given at construction decides
 * three things: whether keys are raised as events, whether only the button's own surface takes the
 * mouse, and whether enabling reports PropertyChanged. writeEnabled sets the flag with changeEvent
 * muted and then reports and redraws once. A change that comes from the container goes through
 * changeEvent instead.
 */
#include "platform/drawnbutton.h"

#include "platform/vbevents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>

namespace platform {

DrawnButton::DrawnButton(QWidget *parent, const Behaviour &behaviour)
    : EventSurface(parent)
    , m_behaviour(behaviour)
    , m_pointer(this, behaviour.pointer, [this] { showPointerLook(); })
{
    connect(&m_pointer, &PointerTracker::Click, this, &DrawnButton::Click);
    connect(&m_pointer, &PointerTracker::DblClick, this, &DrawnButton::DblClick);
    connect(&m_pointer, &PointerTracker::MouseOut, this, &DrawnButton::MouseOut);
    connect(&m_pointer, &PointerTracker::MouseDown, this, &DrawnButton::MouseDown);
    connect(&m_pointer, &PointerTracker::MouseMove, this, &DrawnButton::MouseMove);
    connect(&m_pointer, &PointerTracker::MouseUp, this, &DrawnButton::MouseUp);
}

void DrawnButton::writeEnabled(bool enabled)
{
    {
        // Mutes changeEvent for the EnabledChange that setEnabled sends, so the report and look
        // come only once, from enabledWritten; the rollback resets the flag on leaving the block.
        const QScopedValueRollback<bool> writing(m_writingEnabled, true);
        QWidget::setEnabled(enabled);
    }
    enabledWritten();
}

void DrawnButton::enabledWritten()
{
    m_enabledShown = isEnabledOwn();
    if (m_behaviour.reportsEnabled) {
        // A PropertyChanged handler may delete the button; the guard keeps showEnabledLook from
        // running on a destroyed object.
        const QPointer<DrawnButton> alive(this);
        emit PropertyChanged(QStringLiteral("Enabled"));
        if (!alive)
            return;
    }
    showEnabledLook();
}

void DrawnButton::changeEvent(QEvent *event)
{
    EventSurface::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || m_writingEnabled)
        return;
    // The button's own flag changed: its report and look; only the container's: the look.
    if (isEnabledOwn() != m_enabledShown)
        enabledWritten();
    else
        showEnabledLook();
}

void DrawnButton::keyPressEvent(QKeyEvent *event)
{
    if (m_behaviour.passesKeys)
        raiseKeyPress(this, event);
    else
        EventSurface::keyPressEvent(event);
}

void DrawnButton::keyReleaseEvent(QKeyEvent *event)
{
    if (m_behaviour.passesKeys)
        raiseKeyRelease(this, event);
    else
        EventSurface::keyReleaseEvent(event);
}

bool DrawnButton::refusesMouse(QMouseEvent *event)
{
    if (!m_behaviour.ownSurfaceOnly || mouseOnOwnSurface(event))
        return false;
    // An ignored mouse event is passed by Qt to the parent widget.
    event->ignore(); // left to the container
    return true;
}

void DrawnButton::mousePressEvent(QMouseEvent *event)
{
    if (!refusesMouse(event))
        m_pointer.press(event);
}

void DrawnButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // What the second press of a double click on a contained control lets through raises
    // nothing, and is not left to the container either.
    if (!m_behaviour.ownSurfaceOnly || mouseOnOwnSurface(event))
        m_pointer.secondPress(event);
}

void DrawnButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!refusesMouse(event))
        m_pointer.move(event);
}

void DrawnButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!refusesMouse(event))
        m_pointer.release(event);
}

} // namespace platform
