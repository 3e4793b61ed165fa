#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for end-to-end tests: records every request it gets
// and answers each with a short HTML page (or the page the test sets).
class HttpRecorder : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                     // path and query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit HttpRecorder(QObject *parent = nullptr);
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString hostPort() const;

    // The HTML page every later request is answered with, or those whose target (path and
    // query) contains `part`.
    void setPage(const QByteArray &html) { m_page = html; }
    void setPage(const QByteArray &part, const QByteArray &html) { m_pages.insert(part, html); }
    // Header lines ("Name: value\r\n" each) added to every later answer.
    void setExtraHeaders(const QByteArray &lines) { m_extraHeaders = lines; }
    // Requests whose target contains `part` are recorded and never answered.
    void setSilent(const QByteArray &part) { m_silent << part; }
    // Requests whose target contains `part` are answered slowly: the headers and the first of
    // `chunks` at once, then one more every `everyMs` milliseconds. The answer gives no length:
    // it ends when the server closes the connection after the last chunk. No chunks: no
    // longer.
    void setTrickle(const QByteArray &part, const QList<QByteArray> &chunks, int everyMs)
    {
        if (chunks.isEmpty())
            m_trickles.remove(part);
        else
            m_trickles.insert(part, {chunks, everyMs});
    }

    const QList<Request> &requests() const { return m_requests; }
    // Waits until at least n requests have arrived or the time runs out.
    bool waitForRequests(int n, int timeoutMs = 30000);

signals:
    void requestReceived();

private:
    struct Trickle
    {
        QList<QByteArray> chunks;
        int everyMs = 0;
    };
    void onConnection();
    void trickleAnswer(QTcpSocket *socket, const Trickle &trickle);

    QTcpServer m_server;
    QList<Request> m_requests;
    QByteArray m_page = "<html><head><title>answer</title></head><body>ok</body></html>";
    QHash<QByteArray, QByteArray> m_pages;
    QList<QByteArray> m_silent;
    QHash<QByteArray, Trickle> m_trickles;
    QByteArray m_extraHeaders;
};
