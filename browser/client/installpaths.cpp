#include "browser/client/installpaths.h"

#include <QCoreApplication>
#include <QDir>

// Both paths are relative to the folder of the running program; the build sets them from its
// install layout.
#ifndef PELVARIN_BROWSER_FROM_BIN
#error "PELVARIN_BROWSER_FROM_BIN must name the browser program relative to the program"
#endif
#ifndef PELVARIN_WEBVIEW_FROM_BIN
#error "PELVARIN_WEBVIEW_FROM_BIN must name the web view module relative to the program"
#endif

namespace browser {

namespace {

QString besideProgram(const char *relative)
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relative)));
}

} // namespace

QString browserProgramFile()
{
    return besideProgram(PELVARIN_BROWSER_FROM_BIN);
}

QString webViewModuleFile()
{
    return besideProgram(PELVARIN_WEBVIEW_FROM_BIN);
}

} // namespace browser
