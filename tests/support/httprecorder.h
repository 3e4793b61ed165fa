#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

// A small HTTP/1.1 server on 127.0.0.1 for end-to-end tests: records every request it gets
// and answers each with a short HTML page.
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

    const QList<Request> &requests() const { return m_requests; }
    // The page every request is answered with; empty: a short page saying "ok".
    void setPage(const QByteArray &html) { m_page = html; }
    // Waits until at least n requests have arrived or the time runs out.
    bool waitForRequests(int n, int timeoutMs = 30000);

signals:
    void requestReceived();

private:
    void onConnection();

    QTcpServer m_server;
    QList<Request> m_requests;
    QByteArray m_page;
};
