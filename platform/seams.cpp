/*
 * Routes the message box, opening an address, reading the pointer and window dragging through
 * replaceable handlers. Each call uses its handler when one is set and Qt's own behaviour
 * otherwise. Each setter swaps in the new handler and returns the old one, so a test can put it
 * back. Where the window system cannot move a window, a filter on every application event moves
 * it.
 */
#include "platform/seams.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

namespace {
// Empty until a setter fills it; an empty handler means the Qt behaviour runs.
MsgBoxHandler g_msgBox;
ShellOpenHandler g_shellOpen;
CursorPosSource g_cursorPos;
WindowDragHandler g_windowDrag;
} // namespace

void MsgBox(QWidget *owner, const QString &text, const QString &caption)
{
    if (g_msgBox) {
        g_msgBox(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler)
{
    return std::exchange(g_msgBox, std::move(handler));
}

void ShellOpen(QWidget *, const QString &address)
{
    if (g_shellOpen) {
        g_shellOpen(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

ShellOpenHandler setShellOpenHandler(ShellOpenHandler handler)
{
    return std::exchange(g_shellOpen, std::move(handler));
}

QPoint GetCursorPos()
{
    return g_cursorPos ? g_cursorPos() : QCursor::pos();
}

QPoint ScreenToClient(const QWidget *widget, QPoint screenPoint)
{
    return widget->mapFromGlobal(screenPoint);
}

CursorPosSource setCursorPosSource(CursorPosSource source)
{
    return std::exchange(g_cursorPos, std::move(source));
}

namespace {

// Moves a window by the pointer's travel while one button is held; ends at its release.
class PointerDrag : public QObject
{
public:
    // Records pointer and window positions at the start; each move puts the window at origin plus
    // the pointer's travel, e.g. start (100,100), origin (50,50), pointer at (130,110) gives
    // (80,60). Parented to the window, so it goes with it.
    PointerDrag(QWidget *window, Qt::MouseButton button)
        : QObject(window)
        , m_window(window)
        , m_button(button)
        , m_start(QCursor::pos())
        , m_origin(window->pos())
    {
        // Filters the whole application, so moves are seen whichever widget receives them.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() & m_button)
                m_window->move(m_origin + mouse->globalPosition().toPoint() - m_start);
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent *>(event)->button() == m_button) {
            // Only a release of the tracked button ends the drag; deletion is deferred because the
            // object is still inside its own eventFilter.
            deleteLater();
            qApp->removeEventFilter(this);
        }
        // Returns false, so every event still reaches its receiver.
        return false;
    }

private:
    QWidget *m_window;
    Qt::MouseButton m_button;
    QPoint m_start;
    QPoint m_origin;
};

} // namespace

void StartWindowDrag(QWidget *window, Qt::MouseButton button)
{
    if (g_windowDrag) {
        g_windowDrag(window, button);
        return;
    }
    if (!window)
        return;
    // The window system's move follows the left button only.
    QWindow *handle = window->windowHandle();
    // When startSystemMove returns false, the hand-made drag below takes over.
    if (button == Qt::LeftButton && handle && handle->startSystemMove())
        return;
    new PointerDrag(window, button);
}

WindowDragHandler setWindowDragHandler(WindowDragHandler handler)
{
    return std::exchange(g_windowDrag, std::move(handler));
}

} // namespace platform
