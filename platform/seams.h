#pragma once

// The window-system services the program calls on, each replaceable so that unit tests can
// watch or steer them: the message box, the shell's "open" of a web address and the pointer.

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace platform {

// The caption of every message box of the program.
inline const QString kPromptCaption = QStringLiteral("提示:");

// A message box with a caption, a text, an OK button only and no icon; modal, returns when
// the user has closed it.
void MsgBox(QWidget *owner, const QString &text, const QString &caption);
using MsgBoxHandler = std::function<void(const QString &caption, const QString &text)>;
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler); // returns the previous one

// Opens a web address with the user's default web browser; the result is not reported.
void ShellOpen(QWidget *owner, const QString &address);
using ShellOpenHandler = std::function<void(const QString &address)>;
ShellOpenHandler setShellOpenHandler(ShellOpenHandler handler);

// The pointer's position on the screen, and a screen point in a widget's client pixels.
QPoint GetCursorPos();
QPoint ScreenToClient(const QWidget *widget, QPoint screenPoint);
using CursorPosSource = std::function<QPoint()>;
CursorPosSource setCursorPosSource(CursorPosSource source);

// Moves a top-level window with the mouse until the pressed button is released, as a press on
// a title bar does (the capture is handed over first). Called from the press handler of that
// button. The window system does the move where it can; otherwise the window follows the
// pointer. Nothing is reported.
void StartWindowDrag(QWidget *window, Qt::MouseButton button);
using WindowDragHandler = std::function<void(QWidget *window, Qt::MouseButton button)>;
WindowDragHandler setWindowDragHandler(WindowDragHandler handler);

} // namespace platform
