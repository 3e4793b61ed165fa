/*
 * Records HTTP requests on a loopback port and answers them. Each connection keeps its own buffer,
 * and each readyRead parses every complete request in it, records it and answers it silently,
 * slowly or with a page. waitForRequests lets a test wait on the record while the event loop keeps
 * serving.
 */
#include "tests/support/httprecorder.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>

HttpRecorder::HttpRecorder(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpRecorder::onConnection);
}

bool HttpRecorder::listen()
{
    // Port 0 lets the system choose a free port, which port() then reports.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString HttpRecorder::hostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

bool HttpRecorder::waitForRequests(int n, int timeoutMs)
{
    // qWaitFor keeps processing events while it waits, so the readyRead handlers below run during
    // the wait.
    return QTest::qWaitFor([&] { return m_requests.size() >= n; }, timeoutMs);
}

void HttpRecorder::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // The buffer is shared with the lambda and lives as long as that connection, so a request
        // split over several reads accumulates here.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            // One request per pass: headers, then a body of Content-Length bytes.
            while (true) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                Request r;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
                r.method = start.value(0);
                r.target = start.value(1);
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const qsizetype colon = lines[i].indexOf(':');
                    if (colon > 0)
                        r.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                         lines[i].mid(colon + 1).trimmed());
                }
                const qsizetype length = r.headers.value("content-length", "0").toLongLong();
                // The body is incomplete, so the headers are parsed again on the next read: with
                // the header end at 40 and a length of 11, at least 55 bytes are needed.
                if (buffer->size() < end + 4 + length)
                    return;
                r.body = buffer->mid(end + 4, length);
                // Only this request's bytes are removed, so a request sent behind it stays for the
                // next round of the loop.
                buffer->remove(0, end + 4 + length);
                // Browsers also ask for the site icon; only the pages count.
                if (r.target != "/favicon.ico") {
                    m_requests.append(r);
                    emit requestReceived();
                }
                // Silent requests have already been recorded above; the loop moves on to the next
                // buffered request without writing anything.
                if (std::any_of(m_silent.cbegin(), m_silent.cend(),
                                [&r](const QByteArray &part) { return r.target.contains(part); }))
                    continue;
                for (auto it = m_trickles.cbegin(); it != m_trickles.cend(); ++it) {
                    if (r.target.contains(it.key())) {
                        trickleAnswer(socket, it.value());
                        // Parsing stops here, so any further buffered bytes wait for the next
                        // readyRead.
                        return;
                    }
                }
                QByteArray page = m_page;
                // A later match overwrites an earlier one, and QHash order is not defined, so when
                // several parts match, the page chosen depends on hash order.
                for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
                    if (r.target.contains(it.key()))
                        page = it.value();
                }
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n" +
                              m_extraHeaders + "Content-Length: " +
                              QByteArray::number(page.size()) + "\r\n\r\n" + page);
            }
        });
    }
}

void HttpRecorder::trickleAnswer(QTcpSocket *socket, const Trickle &trickle)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                  "Connection: close\r\n\r\n" +
                  trickle.chunks.value(0));
    // The timer is a child of the socket, so it is deleted with the socket.
    auto *timer = new QTimer(socket);
    // Chunk 0 went out with the headers, so the counter starts at 1; it is shared so that every
    // call of the lambda advances the same index.
    auto next = std::make_shared<qsizetype>(1);
    connect(timer, &QTimer::timeout, socket, [socket, timer, next, chunks = trickle.chunks] {
        if (*next >= chunks.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(chunks.at((*next)++));
        socket->flush();
    });
    timer->start(trickle.everyMs);
}
