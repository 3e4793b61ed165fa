// How a search reaches its browser window: handed to a resident browser that acknowledges it,
// else given to a browser program started for it, and never both; a browser program that is
// missing, cannot run or ends without opening the window is reported to the user. The browser
// program and the resident browser are stand-ins here.

#include "browserwindow.h"
#include "handover.h"
#include "seams.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::InternetExplorer;
namespace handover = platform::handover;

namespace {

const QString kUrl = QStringLiteral("http://127.0.0.1:9/cgi-bin/friend/oicq_find");
const QByteArray kBody = QByteArray("oicq_no=\x01\xff\0", 11);
const QString kHeaders = QStringLiteral("Content-type: application/x-www-form-urlencoded\n\r");

void search()
{
    InternetExplorer ie;
    ie.setVisible(true);
    ie.Navigate(kUrl, 14, kBody, kHeaders);
}

handover::Request expectedRequest()
{
    handover::Request r;
    r.url = kUrl;
    r.flags = 14;
    r.headers = {{"Content-type", "application/x-www-form-urlencoded"}};
    r.postData = kBody;
    return r;
}

// A resident browser that answers as told.
class Resident : public QObject
{
public:
    enum Answer { Acknowledge, Silent, Hang };
    explicit Resident(Answer answer)
        : m_answer(answer)
    {
        QLocalServer::removeServer(handover::socketPath());
        m_server.listen(handover::socketPath());
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QLocalSocket::readyRead, this, [this, s] {
                    received += s->readAll();
                    const handover::Decoded d = handover::decodeRequest(received);
                    if (d.status != handover::Status::Complete)
                        return;
                    requests << d.request;
                    if (m_answer == Acknowledge)
                        s->write(handover::encodeAck());
                    else if (m_answer == Silent)
                        s->abort();
                });
            }
        });
    }
    QByteArray received;
    QList<handover::Request> requests;

private:
    Answer m_answer;
    QLocalServer m_server;
};

} // namespace

class TstBrowserWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_messages;

    // A browser program that keeps each request in a file of its own and says so when ack.
    QString standIn(const char *name, const QByteArray &script)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString acknowledgingBrowser()
    {
        return standIn("browser",
                       "d=$(dirname \"$0\")\n"
                       "cat > \"$d/partial.$$\" && mv \"$d/partial.$$\" \"$d/request.$$\"\n"
                       "printf 'PLVB\\001\\002\\000\\000\\000\\000'\n");
    }
    QList<handover::Request> startedWith()
    {
        QList<handover::Request> out;
        for (const QString &name : QDir(m_dir.path()).entryList({"request.*"}, QDir::Files)) {
            QFile f(m_dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                out << handover::decodeRequest(f.readAll()).request;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString runtime = m_dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        platform::setMsgBoxHandler([this](const QString &caption, const QString &text) {
            m_messages << caption + QLatin1Char('|') + text;
        });
    }
    void init()
    {
        m_messages.clear();
        for (const QString &name : QDir(m_dir.path()).entryList({"request.*"}, QDir::Files))
            QFile::remove(m_dir.filePath(name));
        qputenv("PELVARIN_BROWSER", QFile::encodeName(acknowledgingBrowser()));
    }

    // No browser listening: the search starts one, with exactly its request.
    void noResidentStartsBrowser()
    {
        search();
        QTRY_COMPARE(startedWith().size(), 1);
        QVERIFY(startedWith().at(0) == expectedRequest());
        QTest::qWait(300);
        QCOMPARE(startedWith().size(), 1);
        QCOMPARE(m_messages, QStringList());
    }

    // A header the browser would refuse is left out rather than costing the whole search.
    void unsendableHeaderIsLeftOut()
    {
        InternetExplorer ie;
        ie.Navigate(kUrl, 14, kBody, QStringLiteral("Bad Name: 1\nX-Good: 2\n\x01Odd: 3"));
        QTRY_COMPARE(startedWith().size(), 1);
        const QList<QPair<QByteArray, QByteArray>> headers{{"X-Good", "2"}};
        QCOMPARE(startedWith().at(0).headers, headers);
        QCOMPARE(startedWith().at(0).visible, false);
    }

    void residentAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("started");
        QTest::newRow("acknowledges: no browser started") << int(Resident::Acknowledge) << 0;
        QTest::newRow("closes without acknowledging") << int(Resident::Silent) << 1;
        QTest::newRow("never acknowledges") << int(Resident::Hang) << 1;
    }
    // Whatever the resident browser does, the request ends up in exactly one browser.
    void residentAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, started);
        Resident resident{Resident::Answer(answer)};
        search();
        QTRY_COMPARE(resident.requests.size(), 1);
        QVERIFY(resident.requests.at(0) == expectedRequest());
        QTest::qWait(1500); // past the time a resident browser has to acknowledge
        QCOMPARE(startedWith().size(), started);
        if (started)
            QVERIFY(startedWith().at(0) == expectedRequest());
        QCOMPARE(m_messages, QStringList());
    }

    // A socket file left by a browser that died is not mistaken for a live one.
    void staleSocketStartsBrowser()
    {
        QFile stale(handover::socketPath());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        search();
        QTRY_COMPARE(startedWith().size(), 1);
        QFile::remove(handover::socketPath());
    }

    void failureIsReported_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << m_dir.filePath("missing") << "找不到浏览器程序 %1";
        QFile plain(m_dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
        plain.close();
        QTest::newRow("not executable") << plain.fileName() << "浏览器程序 %1 不能运行";
        QTest::newRow("a folder") << m_dir.path() << "浏览器程序 %1 不能运行";
        QTest::newRow("fails") << standIn("fails", "exit 3\n")
                               << "浏览器程序 %1 已退出（退出码 3）";
        QTest::newRow("ends at once")
            << standIn("ends", "exit 0\n") << "浏览器程序 %1 没有打开窗口就退出了";
        QTest::newRow("crashes") << standIn("crashes", "kill -SEGV $$\n")
                                 << "浏览器程序 %1 异常终止";
    }
    void failureIsReported()
    {
        QFETCH(QString, program);
        QFETCH(QString, why);
        qputenv("PELVARIN_BROWSER", QFile::encodeName(program));
        search();
        QTRY_COMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.at(0), QStringLiteral("提示:|无法打开浏览器窗口：") + why.arg(program) +
                                       QStringLiteral("！"));
        QTest::qWait(200);
        QCOMPARE(m_messages.size(), 1);
    }
};

QTEST_MAIN(TstBrowserWindow)
#include "tst_browserwindow.moc"
