#include "platform/identity.h"

#include <QGuiApplication>

#if !defined(PELVARIN_APP_ID) || !defined(PELVARIN_APP_NAME)
#error "PELVARIN_APP_ID must name the desktop entry (without .desktop)"
#error "and PELVARIN_APP_NAME the name the desktop shows"
#endif

namespace platform {

void applyDesktopIdentity()
{
    // X11 takes the window class from the application name (the instance name stays the
    // program's file name), and the accessibility bridge names the application by it; the
    // display name is left unset, or Qt would append it to every window title. Wayland takes
    // the app id from the desktop file name.
    QGuiApplication::setApplicationName(QStringLiteral(PELVARIN_APP_NAME));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELVARIN_APP_ID));
}

} // namespace platform
