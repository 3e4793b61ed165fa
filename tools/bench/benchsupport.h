#pragma once

// What the browser benches share: the bare engine's form-posting windows fed on a pipe, a
// loopback HTTP server that notes when each request arrives, the memory of a run's processes
// (found by a tag in their environment), medians.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace bench {

// HTTP/1.1 on 127.0.0.1: reads each request whole (headers, then Content-Length bytes of body)
// and answers it once with a small page, keeping the connection open as browsers expect. Counts
// POSTs and GETs and notes the clock (`clock`, started with the server) at the last of each.
// The page asks for "/frame" once its second animation frame comes, that is once its first
// frame has been drawn: `frames` counts those, the page on screen.
class Server : public QObject
{
public:
    Server()
    {
        clock.start();
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] { serve(s, *buffer); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/post").arg(m_server.serverPort());
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    QElapsedTimer clock;
    int posts = 0;
    int gets = 0;
    int frames = 0;
    qint64 lastPostNs = 0;
    qint64 lastGetNs = 0;
    qint64 lastFrameNs = 0;

private:
    void serve(QTcpSocket *s, QByteArray &buffer)
    {
        buffer += s->readAll();
        while (true) {
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer.left(end).toLower();
            qsizetype length = 0;
            const qsizetype at = head.indexOf("\ncontent-length:");
            if (at >= 0)
                length =
                    head.mid(at + 16, head.indexOf('\n', at + 1) - at - 16).trimmed().toLongLong();
            if (buffer.size() < end + 4 + length)
                return;
            if (head.startsWith("post")) {
                lastPostNs = clock.nsecsElapsed();
                ++posts;
            } else if (head.startsWith("get /frame")) {
                lastFrameNs = clock.nsecsElapsed();
                ++frames;
            } else if (head.startsWith("get") && !head.startsWith("get /favicon")) {
                lastGetNs = clock.nsecsElapsed();
                ++gets;
            }
            buffer.remove(0, end + 4 + length);
            const QByteArray page =
                "<html><head><title>answer</title></head><body>ok<script>"
                "requestAnimationFrame(function () { requestAnimationFrame(function () {"
                " new Image().src = '/frame'; }); });</script></body></html>";
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                     QByteArray::number(page.size()) + "\r\n\r\n" + page);
        }
    }

    QTcpServer m_server;
};

// Waits in an event loop, so that a request's arrival is noted the moment it comes, until
// `done` (QTest::qWaitFor sleeps 10 ms at a time between looks at the events).
inline bool waitUntil(const std::function<bool()> &done, int ms = 30000)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

inline void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Opens a window of the bare engine that posts `body` to `url` as a form, with `profile`, or
// with a memory-only profile of its own when none is given, as the browser program does.
inline QWebEngineView *openPostWindow(const QUrl &url, const QByteArray &body,
                                      QWebEngineProfile *profile = nullptr)
{
    auto *view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (!profile) {
        profile = new QWebEngineProfile(view);
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
    }
    view->setPage(new QWebEnginePage(profile, view));
    view->resize(800, 600);
    QWebEngineHttpRequest request(url);
    request.setMethod(QWebEngineHttpRequest::Post);
    request.setPostData(body);
    request.setHeader("Content-type", "application/x-www-form-urlencoded");
    view->load(request);
    view->show();
    return view;
}

// Calls `line` with every line read on standard input, from the event loop; quits the
// application at its end.
inline void readLines(QObject *owner, std::function<void(const QByteArray &)> line)
{
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, owner, [pending, line] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending->append(chunk, n);
        qsizetype eol;
        while ((eol = pending->indexOf('\n')) >= 0) {
            line(pending->left(eol));
            pending->remove(0, eol + 1);
        }
    });
}

inline long pssKb(int pid)
{
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("Pss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The processes whose environment holds `entry` ("NAME=value"), this one left out.
inline QList<int> taggedPids(const QByteArray &entry)
{
    QList<int> out;
    for (const QString &name : QDir("/proc").entryList(QDir::Dirs)) {
        bool ok = false;
        const int pid = name.toInt(&ok);
        if (!ok || pid == getpid())
            continue;
        QFile env(QStringLiteral("/proc/%1/environ").arg(pid));
        if (env.open(QIODevice::ReadOnly) && env.readAll().split('\0').contains(entry))
            out << pid;
    }
    return out;
}

// What kind of process of the engine a pid is: its --type (renderer, gpu-process, zygote,
// utility), or the program's own name.
inline QByteArray processKind(int pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> args = f.readAll().split('\0');
    for (const QByteArray &a : args)
        if (a.startsWith("--type="))
            return a.mid(7);
    return args.value(0).mid(args.value(0).lastIndexOf('/') + 1);
}

// The PSS of every process carrying `entry`; with PELVARIN_BENCH_PROCESSES set, each process's
// share on standard error.
inline long taggedPssKb(const QByteArray &entry)
{
    long kb = 0;
    const bool each = qEnvironmentVariableIsSet("PELVARIN_BENCH_PROCESSES");
    for (int pid : taggedPids(entry)) {
        const long own = pssKb(pid);
        if (each)
            std::fprintf(stderr, "  %7d %-20s %6ld kB\n", pid, processKind(pid).constData(), own);
        kb += own;
    }
    return kb;
}

inline void endTagged(const QByteArray &entry)
{
    for (int pid : taggedPids(entry))
        ::kill(pid, SIGKILL);
    if (!QTest::qWaitFor([&] { return taggedPids(entry).isEmpty(); }, 10000))
        std::fprintf(stderr, "%s: processes of the run are still there\n",
                     qPrintable(QCoreApplication::applicationName()));
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace bench
