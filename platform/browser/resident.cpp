#include "resident.h"

#include <QApplication>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>

namespace platform {

namespace {
constexpr int kRequestWait = 5000; // ms a connection may take to send its whole request
constexpr int kProbeWait = 500;    // ms to tell a live browser from a stale socket file
} // namespace

ResidentBrowser::ResidentBrowser()
{
    // No storage name: off the record, so nothing of a page is written to disk; no cache.
    m_profile.setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(64);
    connect(&m_server, &QLocalServer::newConnection, this, &ResidentBrowser::onConnection);
}

ResidentBrowser::~ResidentBrowser()
{
    m_server.close();
}

bool ResidentBrowser::serve(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Two browsers starting at once take turns: the second finds the first one listening.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000)) {
        std::fprintf(stderr, "pelvarin-browser: %s is locked, not serving\n", qPrintable(path));
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kProbeWait))
        return false;
    // Nobody answers: what is left is the socket file of a browser that ended without removing it.
    QLocalServer::removeServer(path);
    if (!m_server.listen(path)) {
        std::fprintf(stderr, "pelvarin-browser: cannot listen at %s: %s\n", qPrintable(path),
                     qPrintable(m_server.errorString()));
        return false;
    }
    return true;
}

void ResidentBrowser::onConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!handover::peerIsSameUser(socket->socketDescriptor())) {
            std::fputs("pelvarin-browser: refused a connection of another user\n", stderr);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timeout->start(kRequestWait);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer, timeout] {
            buffer->append(socket->readAll());
            const handover::Decoded d = handover::decodeRequest(*buffer);
            if (d.status == handover::Status::Incomplete)
                return;
            timeout->stop();
            if (d.status == handover::Status::Invalid || d.used != buffer->size()) {
                std::fprintf(
                    stderr, "pelvarin-browser: refused a request: %s\n",
                    qPrintable(d.error.isEmpty() ? QStringLiteral("trailing bytes") : d.error));
                socket->abort();
                return;
            }
            // The acknowledgement is this process's promise to open the window: the caller
            // starts a browser of its own only when none comes.
            socket->write(handover::encodeAck());
            socket->flush();
            socket->disconnectFromServer();
            open(d.request);
        });
    }
}

void ResidentBrowser::open(const handover::Request &request)
{
    const QUrl url(request.url, QUrl::StrictMode);
    auto *view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setPage(new QWebEnginePage(&m_profile, view));
    view->resize(800, 600);
    view->setWindowTitle(url.toDisplayString());
    connect(view, &QWebEngineView::titleChanged, view, [view](const QString &title) {
        if (!title.isEmpty())
            view->setWindowTitle(title);
    });
    ++m_windows;
    connect(view, &QObject::destroyed, this, &ResidentBrowser::windowGone);

    // The request object goes to load() itself: a copy would lose the post data.
    QWebEngineHttpRequest http(url);
    if (!request.postData.isEmpty()) {
        http.setMethod(QWebEngineHttpRequest::Post);
        http.setPostData(request.postData);
    }
    for (const auto &[name, value] : request.headers)
        http.setHeader(name, value);
    view->load(http);
    if (request.visible)
        view->show();
}

void ResidentBrowser::windowGone()
{
    if (--m_windows > 0)
        return;
    // Stop taking requests before ending: a search that comes now gets no acknowledgement and
    // starts a browser of its own.
    m_server.close();
    QCoreApplication::quit();
}

} // namespace platform
