#include "logging.h"

#include <QByteArrayView>

namespace platform {

Q_LOGGING_CATEGORY(lcPlatform, "pelvarin.platform")

namespace {

QtMessageHandler g_next = nullptr;

void bareOwnMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt's format names the category unless it is the default one.
    if (context.category && QByteArrayView(context.category).startsWith("pelvarin.")) {
        const QMessageLogContext bare(context.file, context.line, context.function, "default");
        g_next(type, bare, message);
        return;
    }
    g_next(type, context, message);
}

} // namespace

void installMessageOutput()
{
    if (g_next)
        return;
    g_next = qInstallMessageHandler(bareOwnMessages);
    if (!g_next) // no handler to pass to: Qt's own output stays
        qInstallMessageHandler(nullptr);
}

} // namespace platform
