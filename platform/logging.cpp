#include "platform/logging.h"

#include <QByteArrayView>

#include <ctime>

namespace platform {

Q_LOGGING_CATEGORY(lcPlatform, "pelvarin.platform")
Q_LOGGING_CATEGORY(lcTiming, "pelvarin.timing", QtInfoMsg)

qint64 markClockUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void markHop(const char *hop)
{
    if (!lcTiming().isDebugEnabled())
        return;
    qCDebug(lcTiming, "hop %s %lld", hop, static_cast<long long>(markClockUs()));
}

namespace {

QtMessageHandler g_next = nullptr;

// Notes of the QML engine and the web engine that Qt 6.4 writes under the default category,
// none of them a fault of the program, and the category whose rule shows them.
struct EngineNote
{
    const char *contains;
    const char *category;
    QtMsgType shownFrom;
};
constexpr EngineNote kEngineNotes[] = {
    // The web engine's value types (certificate error, full-screen request, loading info) seen
    // by the QML engine at the first page.
    {"is neither a QObject, nor default- and copy-constructible", "qt.qml.typeregistration",
     QtWarningMsg},
    // Root only, where the program has said so itself.
    {"Sandboxing disabled by user.", "qt.webenginecontext", QtInfoMsg},
};

bool shown(const EngineNote &note)
{
    const QLoggingCategory category(note.category);
    return note.shownFrom == QtInfoMsg ? category.isInfoEnabled() : category.isWarningEnabled();
}

void bareOwnMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!context.category || QByteArrayView(context.category) == "default") {
        for (const EngineNote &note : kEngineNotes) {
            if (message.contains(QLatin1String(note.contains)) && !shown(note))
                return;
        }
    }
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
    // Off unless asked for through QT_LOGGING_RULES (which overrides these): the web engine's
    // report of its set-up at every start (and, with it, Chromium's own log, see
    // browser::quietEngineLog), and the QML engine's notes on the engine's value types that QML
    // cannot create. None is a fault of the program.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\n"
                                                    "qt.qml.typeregistration.warning=false"));
    g_next = qInstallMessageHandler(bareOwnMessages);
    if (!g_next) // no handler to pass to: Qt's own output stays
        qInstallMessageHandler(nullptr);
}

} // namespace platform
