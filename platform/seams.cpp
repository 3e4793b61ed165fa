#include "seams.h"

#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace platform {

namespace {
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

void StartWindowDrag(QWidget *window)
{
    if (g_windowDrag) {
        g_windowDrag(window);
        return;
    }
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow *handle = window ? window->windowHandle() : nullptr)
        handle->startSystemMove();
}

WindowDragHandler setWindowDragHandler(WindowDragHandler handler)
{
    return std::exchange(g_windowDrag, std::move(handler));
}

} // namespace platform
