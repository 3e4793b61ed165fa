#pragma once

// The drawn controls' standard events, and the base of the drawn buttons.

#include "platform/pointertracker.h"
#include "platform/surface.h"

namespace platform {

// A drawn control that tells its host what happens to it through the window system's
// standard events, raised synchronously as signals with their arguments by reference, and
// through PropertyChanged, which names the persisted property that changed.
class EventSurface : public DrawnSurface
{
    Q_OBJECT
public:
    using DrawnSurface::DrawnSurface;

signals:
    void Click();
    void DblClick();
    void KeyDown(short &KeyCode, short &Shift);
    void KeyPress(short &KeyAscii);
    void KeyUp(short &KeyCode, short &Shift);
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);
    void PropertyChanged(const QString &key);
};

// What every drawn button shares: the pointer (press, move, release, Click and the hover
// timer, through its PointerTracker), the mouse events of its surface passed to it, keys
// passed on as key events where the button takes them, and what follows a change of its
// enabled flag. The flag is QWidget's: setEnabled, set by a host or by the container's flag,
// shows the look for it, and a change of the button's own flag is reported as "Enabled"
// where the button persists it that way.
class DrawnButton : public EventSurface
{
    Q_OBJECT
public:
    // What differs between the buttons, each as its design gives it.
    struct Behaviour
    {
        PointerTracker::Design pointer;
        // Key presses and releases raise KeyDown, KeyPress and KeyUp.
        bool passesKeys = false;
        // A change of the button's own flag raises PropertyChanged("Enabled") before the
        // look follows it.
        bool reportsEnabled = false;
        // Only the mouse events of the button's own surface count: what a control inside it
        // lets through is left to its container.
        bool ownSurfaceOnly = false;
    };

    // The button's own flag as its host set it, whatever its container's.
    bool isEnabledOwn() const { return !testAttribute(Qt::WA_ForceDisabled); }

signals:
    void MouseOut();

protected:
    DrawnButton(QWidget *parent, const Behaviour &behaviour);

    PointerTracker &pointer() { return m_pointer; }
    const PointerTracker &pointer() const { return m_pointer; }
    // The face for the pointer's look and the button's state.
    virtual void showPointerLook() {}
    // What the button shows after its enabled flag (or its container's) changed.
    virtual void showEnabledLook() {}
    // The persisted Enabled as the designed writer sets it, for loading and initialising:
    // the flag, its report, then the look, also when the flag does not change.
    void writeEnabled(bool enabled);

    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void enabledWritten(); // the report, then the look
    // Whether a mouse event is not the button's own (ownSurfaceOnly): it is then ignored.
    bool refusesMouse(QMouseEvent *event);

    Behaviour m_behaviour;
    PointerTracker m_pointer; // its hover timer is the part "Timer1"
    bool m_writingEnabled = false;
    bool m_enabledShown = true; // the own flag as last reported
};

} // namespace platform
