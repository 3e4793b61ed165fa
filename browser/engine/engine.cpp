#include "engine.h"

#include <QCoreApplication>

#include <unistd.h>

namespace browser {

Q_LOGGING_CATEGORY(lcBrowser, "pelvarin.browser")

void configureEngineSandbox()
{
    if (geteuid() != 0)
        return;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qCInfo(lcBrowser, "pelvarin: running as root, web engine sandbox disabled");
}

void quietEngineLog()
{
    if (QLoggingCategory("qt.webenginecontext").isInfoEnabled())
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--log-level"))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --log-level=3").trimmed());
}

void prepareForWebEngine()
{
    configureEngineSandbox();
    quietEngineLog();
    // A web view created later in this process needs shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program keeps nothing on disk, compiled shaders of the pages' views included.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

} // namespace browser
