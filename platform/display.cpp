/*
 * Stands between Qt and its message output while the display is being opened; the two calls share
 * the saved handler and the queue of held messages, and expectDisplay must come first. A fatal
 * message in that span is taken to mean that no display could be opened. Any other message is
 * queued and later replayed through the handler that was in place before.
 */
#include "platform/display.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

struct Held
{
    QtMsgType type;
    QByteArray category;
    QString message;
};

QtMessageHandler g_previous = nullptr;
QList<Held> g_held;

// The text of a fatal message is dropped, and the display variables are reported in its place.
void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "pelvarin: cannot open a display to show the window on (%s)\n",
                     display.isEmpty() && wayland.isEmpty()
                         ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                         : qPrintable(QStringLiteral("DISPLAY=%1 WAYLAND_DISPLAY=%2")
                                          .arg(QString::fromLocal8Bit(display),
                                               QString::fromLocal8Bit(wayland))));
        std::fflush(stderr);
        // _Exit runs no atexit handlers or static destructors, which is why stderr is flushed by
        // hand just before.
        std::_Exit(1);
    }
    g_held.append({type, QByteArray(context.category), message});
}

} // namespace

void expectDisplay()
{
    g_previous = qInstallMessageHandler(holdOrEnd);
}

void displayOpened()
{
    qInstallMessageHandler(g_previous);
    // Takes the queue and leaves it empty, so a second call replays nothing.
    const QList<Held> held = std::exchange(g_held, {});
    for (const Held &h : held) {
        // Only the category survives the replay; file, line and function are not kept.
        const QMessageLogContext context(nullptr, 0, nullptr, h.category.constData());
        qt_message_output(h.type, context, h.message);
    }
}

} // namespace platform
