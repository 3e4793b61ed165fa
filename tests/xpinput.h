#pragma once

// Helpers for the drawn controls' tests: a pointer position the hover timers read through the
// platform layer, mouse moves delivered straight to a widget, and the keys a control reported
// as changed.

#include "seams.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>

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
