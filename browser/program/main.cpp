// pelvarin-browser: the search windows. The main program starts it for a search with the
// request on standard input; it listens at the socket of this user and display, detaches, opens
// the window and from then on serves every later search of this user on this display over that
// socket, each in a window of its own, until the last window closes.

#include "browser/engine/engine.h"
#include "browser/program/resident.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/socketplace.h"
#include "platform/identity.h"
#include "platform/logging.h"
#include "platform/qttranslations.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray readAllStandardInput()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

void say(const QByteArray &frame)
{
    std::fwrite(frame.constData(), 1, size_t(frame.size()), stdout);
    std::fflush(stdout);
}

bool readByte(int fd)
{
    char byte = 0;
    ssize_t n;
    do
        n = read(fd, &byte, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

void writeByte(int fd)
{
    const char byte = 1;
    while (write(fd, &byte, 1) < 0 && errno == EINTR) {
    }
}

// The socket at path, unless another live browser listens there; connections queue there until
// the event loop runs.
browser::handover::Listener claim(const QString &path)
{
    browser::handover::Listener listener = browser::handover::claimSocket(path);
    if (!listener.failure.isEmpty())
        qCWarning(browser::lcBrowser, "pelvarin-browser: %s", qUtf8Printable(listener.failure));
    return listener;
}

// The caller waits for this process to end; the windows live on in a child that has left the
// caller's session, so closing the main program leaves them open. The child first takes the
// socket (listening, so that later searches queue up there while the engine starts) and tells
// this process so, which acknowledges: a caller that sees the acknowledgement finds the socket.
// Then the child tells when the window shows, and this process says "opened" and ends. A child
// that dies before that leaves the caller without "opened": the caller tells the user.
// `shown` is the child's end of the pipe for that second word.
bool detach(const QString &path, browser::handover::Listener &listener, int &shown)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid > 0) {
        close(ready[1]);
        if (!readByte(ready[0]))
            _exit(1); // the child died before it was ready
        say(browser::handover::encodeAck());
        if (readByte(ready[0]))
            say(browser::handover::encodeOpened());
        _exit(0);
    }
    close(ready[0]);
    setsid();
    listener = claim(path);
    writeByte(ready[1]);
    shown = ready[1];
    // Standard error stays the caller's, which may be a pipe that closes when the caller ends:
    // a later warning must then fail quietly instead of ending every window with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // The caller's pipes are the caller's: the child lets go of them.
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    return true;
}

void usage()
{
    std::fputs("usage: pelvarin-browser [--no-detach] < request\n"
               "Opens a search window for the request read from standard input and serves later\n"
               "requests of this user until the last window closes.\n",
               stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    platform::installMessageOutput();
    // Arguments are read by hand before the application exists: reading the request and
    // detaching must come before any thread is started.
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--no-detach") == 0) {
            stay = true;
        } else if (qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0) {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "pelvarin-browser: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    const QByteArray input = readAllStandardInput();
    const browser::handover::Decoded decoded = browser::handover::decodeRequest(input);
    if (decoded.status != browser::handover::Status::Complete || decoded.used != input.size()) {
        const QString why = decoded.status == browser::handover::Status::Incomplete
                                ? QStringLiteral("incomplete request")
                            : decoded.error.isEmpty() ? QStringLiteral("bytes after the request")
                                                      : decoded.error;
        std::fprintf(stderr, "pelvarin-browser: %s\n", qPrintable(why));
        return 2;
    }
    const QString path = browser::handover::socketPath();
    browser::handover::Listener listener;
    int shown = -1;
    if (stay) {
        listener = claim(path);
        say(browser::handover::encodeAck());
    } else if (!detach(path, listener, shown)) {
        return 1;
    }

    browser::prepareForWebEngine();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The search windows belong to Pelvarin on the desktop: its id and its icon.
    platform::applyDesktopIdentity();
    platform::installQtTranslations({QStringLiteral("qtbase"), QStringLiteral("qtwebengine")});
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addFile(
            QStringLiteral(":/pelvarin/icons/%1x%1/apps/" PELVARIN_APP_ID ".png").arg(size));
    QApplication::setWindowIcon(icon);
    browser::ResidentBrowser browser;
    if (listener.fd >= 0)
        browser.serve(listener);
    browser.open(
        decoded.request,
        [shown] {
            if (shown < 0) {
                say(browser::handover::encodeOpened());
                return;
            }
            writeByte(shown);
            close(shown);
        },
        [shown] {
            if (shown >= 0)
                close(shown);
        });
    return app.exec();
}
