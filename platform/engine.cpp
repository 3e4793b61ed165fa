#include "engine.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

namespace platform {

void configureEngineSandbox()
{
    if (geteuid() != 0)
        return;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("pelvarin: running as root, web engine sandbox disabled\n", stderr);
}

void prepareForWebEngine()
{
    configureEngineSandbox();
    // A web view created later in this process needs shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace platform
