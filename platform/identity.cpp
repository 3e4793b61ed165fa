#include "identity.h"

#include <QGuiApplication>

#ifndef PELVARIN_APP_ID
#error "PELVARIN_APP_ID must name the desktop entry (without .desktop)"
#endif

namespace platform {

void applyDesktopIdentity()
{
    // Wayland takes the app id from the desktop file name; X11 takes the window class from
    // the application name (the instance name stays the program's file name).
    QGuiApplication::setApplicationName(QStringLiteral(PELVARIN_APP_ID));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELVARIN_APP_ID));
}

} // namespace platform
