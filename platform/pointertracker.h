#pragma once

// The one pointer state machine of the drawn buttons.

#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>

class QMouseEvent;
class QTimer;
class QWidget;

namespace platform {

// How a drawn button follows the pointer: a press, the move that follows, the release and the
// Click it may give, and, for the controls that track hover, the 10 ms timer that runs until it
// finds the pointer outside and then raises MouseOut. The window system's Leave brings the
// timer's next look forward: the hover ends as the pointer leaves, not up to a tick later. The
// ticks stay: a Leave is held back while a mouse button is down, and a press delivered to
// another control may keep it back until the pointer moves again. It raises the control's mouse
// events (connect them to the control's own signals) in the order the control's design gives, and
// keeps the look the pointer asks for; the control works its face out from that look and its
// own state, and shows it whenever `showLook` is called.
//
// The control passes the events of its own surface (press, second press of a double click,
// move, release); the tracker watches the parts it is given (a caption, a picture) itself. A
// host may answer any event by deleting the control: the tracker then does nothing more.
class PointerTracker : public QObject
{
    Q_OBJECT
public:
    // The look the pointer asks for: resting, hot (over the button, no left button held) or
    // pressed (a button went down, or the left button alone is held while it moves over).
    enum class Look { Resting, Hot, Pressed };
    // When a step changes the look, against the event it raises.
    enum class When { Never, Before, After };
    // Hover tracking: none, or the timer stopped at creation, or running from creation.
    enum class Hover { None, StartsStopped, RunsFromCreation };

    // What differs between the controls, each as its design gives it.
    struct Design
    {
        Hover hover = Hover::None;
        // When the look changes: to pressed against MouseDown, to resting against MouseUp,
        // against Click (After: once the click action has run) and against the hover's
        // MouseOut (Before: also before the timer stops).
        When pressLook = When::Never;
        When releaseLook = When::Never;
        When clickLook = When::Never;
        When hoverEndLook = When::Never;
        // Moves count only inside the control's bounds (edges included); moves outside, while a
        // button held down keeps the pointer, raise and show nothing.
        bool movesInsideOnly = false;
        // The second press of a left double click on the Click area raises DblClick.
        bool doubleClicks = false;
    };

    static constexpr int kHoverInterval = 10; // ms

    // `showLook` shows the control's face for the current look and state. The hover timer is
    // made as the control's part "Timer1".
    PointerTracker(QWidget *control, const Design &design, std::function<void()> showLook);
    ~PointerTracker() override;

    // Whether a point in a widget's own coordinates counts as inside a size: the column
    // x = width and the row y = height, one past the face, still do.
    static bool inside(QPointF point, QSizeF size);

    Look look() const { return m_look; }
    bool down() const { return m_look == Look::Pressed; }
    bool hot() const { return m_look == Look::Hot; }
    // Back to the resting look, for the control's own writers that show it; shows nothing.
    void rest() { m_look = Look::Resting; }

    // What a Click does after the host has heard it (a check box's new value).
    void setClickAction(std::function<void()> action) { m_clickAction = std::move(action); }
    // Only a press and release on this part give Click (the whole control when not set).
    void setClickArea(QWidget *part) { m_clickArea = part; }
    // Watches a part's mouse events: presses and releases count in the part's coordinates;
    // moves over it at `movesAt()` when given (the part's place on the control), else in its
    // own coordinates.
    void watchPart(QWidget *part, std::function<QPointF()> movesAt = {});

    // The control's own mouse events, in its coordinates.
    void press(const QMouseEvent *event);
    void secondPress(const QMouseEvent *event);
    void move(const QMouseEvent *event);
    void release(const QMouseEvent *event);

signals:
    void Click();
    void DblClick();
    void MouseOut();
    void MouseDown(short &Button, short &Shift, float &X, float &Y);
    void MouseMove(short &Button, short &Shift, float &X, float &Y);
    void MouseUp(short &Button, short &Shift, float &X, float &Y);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using MouseSignal = void (PointerTracker::*)(short &, short &, float &, float &);
    // Raises a mouse event with the event's arguments at a point, the look changed before or
    // after it as `when` says; false when the control has gone meanwhile.
    bool raise(MouseSignal signal, const QMouseEvent *event, QPointF at, When when, Look look);
    void pressAt(const QWidget *source, const QMouseEvent *event, QPointF at);
    void secondPressOn(const QWidget *source, const QMouseEvent *event);
    void moveAt(const QMouseEvent *event, QPointF at);
    void releaseAt(const QMouseEvent *event, QPointF at);
    void hoverTick();
    void lookAfterLeave();
    // Sets the look and shows it.
    void show(Look look);
    bool ownEnabled() const;

    QWidget *m_control;
    Design m_design;
    std::function<void()> m_showLook;
    std::function<void()> m_clickAction;
    QWidget *m_clickArea = nullptr;
    QTimer *m_timer1 = nullptr;
    struct Part
    {
        QWidget *widget;
        std::function<QPointF()> movesAt;
    };
    QList<Part> m_parts;
    Look m_look = Look::Resting;
    bool m_clickArmed = false; // the left button went down on the Click area
};

} // namespace platform
