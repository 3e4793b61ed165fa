// bench_browser: what a search window costs, one process per window (as the program opens
// them) against one engine serving every window in a single process (the reference).
// Measures the time from the request to the POST reaching a local server, and the memory
// (proportional set size) all processes of the run hold once the windows are open.
//
//   xvfb-run -a bench_browser [windows]

#include "browserwindow.h"
#include "engine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>
#include <QWebEngineHttpRequest>
#include <QWebEngineView>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Counts POST requests and answers each with an empty page.
class Server : public QObject
{
public:
    Server()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray data = s->readAll();
                    if (data.startsWith("POST"))
                        ++posts;
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/post").arg(m_server.serverPort());
    }
    int posts = 0;

private:
    QTcpServer m_server;
};

long pssKb(int pid)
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

QList<int> taggedPids(const QByteArray &entry)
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    platform::prepareForWebEngine();
    QApplication app(argc, argv);
    const int windows = argc > 1 ? std::max(2, atoi(argv[1])) : 5;
    const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv("PELVARIN_TEST_TAG", tag);
    const QByteArray entry = "PELVARIN_TEST_TAG=" + tag;
    Server server;
    const QByteArray body = "oicq_no=123";
    const QString header = QStringLiteral("Content-type: application/x-www-form-urlencoded\n\r");

    // One process per window, as searches open them.
    std::vector<double> perProcess;
    for (int i = 0; i < windows; ++i) {
        const int before = server.posts;
        QElapsedTimer t;
        t.start();
        platform::InternetExplorer ie;
        ie.setVisible(true);
        ie.Navigate(server.url(), 14, body, header);
        if (!QTest::qWaitFor([&] { return server.posts > before; }, 30000))
            return 1;
        perProcess.push_back(t.nsecsElapsed() / 1e6);
    }
    QTest::qWait(1500);
    long perProcessKb = 0;
    for (int pid : taggedPids(entry))
        perProcessKb += pssKb(pid);
    for (int pid : taggedPids(entry))
        ::kill(pid, SIGKILL);
    QTest::qWait(500);

    // Reference: one engine in this process serving every window.
    const long selfBefore = pssKb(getpid());
    std::vector<double> shared;
    std::vector<std::unique_ptr<QWebEngineView>> views;
    for (int i = 0; i < windows; ++i) {
        const int before = server.posts;
        QElapsedTimer t;
        t.start();
        auto view = std::make_unique<QWebEngineView>();
        QWebEngineHttpRequest request{QUrl(server.url())};
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setPostData(body);
        request.setHeader("Content-type", "application/x-www-form-urlencoded");
        view->show();
        view->load(request);
        if (!QTest::qWaitFor([&] { return server.posts > before; }, 30000))
            return 1;
        shared.push_back(t.nsecsElapsed() / 1e6);
        views.push_back(std::move(view));
    }
    QTest::qWait(1500);
    long sharedKb = pssKb(getpid()) - selfBefore;
    for (int pid : taggedPids(entry))
        sharedKb += pssKb(pid);

    const double warm = median(std::vector<double>(shared.begin() + 1, shared.end()));
    std::printf("windows: %d\n", windows);
    std::printf("time to POST, one process per window: median %.0f ms (first %.0f ms)\n",
                median(perProcess), perProcess.front());
    std::printf("time to POST, one shared engine: first %.0f ms, then median %.0f ms\n",
                shared.front(), warm);
    std::printf("ratio per-process / shared-warm: %.2f; per-process / shared-first: %.2f\n",
                median(perProcess) / warm, median(perProcess) / shared.front());
    std::printf("memory (PSS) for %d windows: per-process %ld MB, shared %ld MB, ratio %.2f\n",
                windows, perProcessKb / 1024, sharedKb / 1024, double(perProcessKb) / sharedKb);
    views.clear();
    for (int pid : taggedPids(entry))
        ::kill(pid, SIGKILL);
    return 0;
}
