#pragma once

// Helpers for the drawn controls' tests: a pointer position the hover timers read through the
// platform layer, mouse moves delivered straight to a widget, and the keys a control reported
// as changed.

#include "platform/seams.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

class FakePointer
{
public:
    FakePointer()
    {
        m_previous = platform::setCursorPosSource([this] { return m_global; });
    }
    ~FakePointer() { platform::setCursorPosSource(m_previous); }
    FakePointer(const FakePointer &) = delete;
    FakePointer &operator=(const FakePointer &) = delete;

    // Puts the pointer at a point in the widget's client pixels.
    void at(const QWidget *w, QPoint local) { m_global = w->mapToGlobal(local); }
    // Far away from every control.
    void away() { m_global = QPoint(-1000, -1000); }

    // Moves the pointer to local and delivers the move to w, with these buttons held.
    void move(QWidget *w, QPoint local, Qt::MouseButtons buttons = Qt::NoButton)
    {
        at(w, local);
        QMouseEvent e(QEvent::MouseMove, QPointF(local), QPointF(w->mapToGlobal(local)),
                      Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }

    // Drags the pointer outside w with the left button held, a move every 2 ms (at least),
    // until `done` holds. Returns how many moves it took, -1 if 100 did not do it. Counting
    // moves rather than reading a clock keeps a busy machine from failing the test: each move
    // comes at least 2 ms after the one before, so a 10 ms countdown that moves do not restart
    // ends within 6 of them, while one that every move restarts does not end at all.
    int dragOutsideUntil(QWidget *w, QPoint outside, const std::function<bool()> &done)
    {
        for (int i = 1; i <= 100; ++i) {
            move(w, outside + QPoint(i % 2, 0), Qt::LeftButton);
            QTest::qWait(2);
            if (done())
                return i;
        }
        return -1;
    }

    // Whether a move over w leaves its running hover countdown alone: after 4 ms without
    // events a move must not wind the timer back to its full interval.
    static bool moveKeepsCountdown(QWidget *w, const QTimer &timer, QPoint at,
                                   Qt::MouseButtons buttons)
    {
        if (!timer.isActive())
            return false;
        QTest::qSleep(4);
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        return timer.isActive() && timer.remainingTime() <= timer.interval() - 4;
    }

private:
    QPoint m_global{-1000, -1000};
    platform::CursorPosSource m_previous;
};

// The property keys a PropertyChanged spy saw, in order.
inline QStringList keysOf(const QSignalSpy &spy)
{
    QStringList keys;
    for (const QList<QVariant> &args : spy)
        keys << args.at(0).toString();
    return keys;
}
