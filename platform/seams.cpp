#include "seams.h"

#include <QCursor>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>

#include <utility>

namespace platform {

namespace {
MsgBoxHandler g_msgBox;
ShellOpenHandler g_shellOpen;
CursorPosSource g_cursorPos;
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

} // namespace platform
