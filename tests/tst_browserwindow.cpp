// How a search reaches its browser window: handed to a resident browser that acknowledges it,
// gets the go-ahead and says that the window shows, else given to a browser program started for
// it, and never both; a browser that is lost before it is known that nothing was posted, and a
// browser program that is missing, cannot run or ends without opening the window, are reported
// to the user. The browser program and the resident browser are stand-ins here.

#include "browser/client/browserwindow.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/socketplace.h"
#include "platform/seams.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using browser::InternetExplorer;
namespace handover = browser::handover;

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

// Runs the event loop until the hand-overs under way have ended.
void settle()
{
    QTRY_COMPARE_WITH_TIMEOUT(InternetExplorer::handOversUnderWay(), 0, 20000);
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

// A socket bound at the browser's place that listens (or, with listen false, is left behind
// as by a browser that died), in a child process that takes no connection: connections queue
// up there. Stopped with SIGSTOP it is a browser that cannot answer.
pid_t queueingResident(bool listening)
{
    const QByteArray path = QFile::encodeName(handover::socketPath());
    QFile::remove(handover::socketPath());
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        _exit(1);
    if (!listening)
        _exit(0);
    ::listen(fd, 8);
    for (;;)
        ::pause();
}

// A resident browser that answers as told.
class Resident : public QObject
{
public:
    enum Answer {
        Opens,        // acknowledges, and on the go-ahead says that the window shows
        Refuses,      // closes without acknowledging
        EndsAfterAck, // acknowledges and ends before the go-ahead
        EndsAfterGo,  // acknowledges, reads the go-ahead and ends without saying "opened"
    };
    explicit Resident(Answer answer)
        : m_answer(answer)
    {
        QLocalServer::removeServer(handover::socketPath());
        m_server.listen(handover::socketPath());
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *s = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
                    buffer->append(s->readAll());
                    const handover::Decoded d = handover::decodeRequest(*buffer);
                    if (d.status == handover::Status::Complete) {
                        requests << d.request;
                        buffer->remove(0, d.used);
                        if (m_answer == Refuses) {
                            s->abort();
                            return;
                        }
                        s->write(handover::encodeAck());
                        s->flush();
                        if (m_answer == EndsAfterAck)
                            end(s);
                    }
                    if (handover::decodeGo(*buffer) == handover::Status::Complete) {
                        ++goAheads;
                        buffer->clear();
                        if (m_answer == EndsAfterGo) {
                            end(s);
                            return;
                        }
                        s->write(handover::encodeOpened());
                        s->disconnectFromServer();
                    }
                });
            }
        });
    }
    // As a process that ends: its socket goes, and its connections close.
    void end(QLocalSocket *s)
    {
        m_server.close();
        s->abort();
    }
    QList<handover::Request> requests;
    int goAheads = 0;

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
        QByteArray ack; // printf's octal escapes
        for (char c : handover::encodeAck())
            ack += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
        QByteArray opened;
        for (char c : handover::encodeOpened())
            opened += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
        return standIn("browser",
                       "d=$(dirname \"$0\")\n"
                       "cat > \"$d/partial.$$\" && mv \"$d/partial.$$\" \"$d/request.$$\"\n"
                       "printf '" +
                           ack + opened + "'\n");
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
        ie.setVisible(true);
        ie.Navigate(kUrl, 14, kBody, QStringLiteral("Bad Name: 1\nX-Good: 2\n\x01Odd: 3"));
        QTRY_COMPARE(startedWith().size(), 1);
        const QList<QPair<QByteArray, QByteArray>> headers{{"X-Good", "2"}};
        QCOMPARE(startedWith().at(0).headers, headers);
    }

    void residentAnswers_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("started");
        QTest::addColumn<int>("goAheads");
        QTest::addColumn<bool>("told"); // the user sees the browser-failure message
        QTest::newRow("opens: no browser started") << int(Resident::Opens) << 0 << 1 << false;
        QTest::newRow("closes without acknowledging") << int(Resident::Refuses) << 1 << 0 << false;
        // Before the go-ahead is written nothing can have been posted: another browser takes it.
        QTest::newRow("ends after acknowledging") << int(Resident::EndsAfterAck) << 1 << 0 << false;
        // After it, nobody knows: posting it again could post it twice.
        QTest::newRow("ends after the go-ahead") << int(Resident::EndsAfterGo) << 0 << 1 << true;
    }
    // Whatever the resident browser does, the request ends up in exactly one browser, or the
    // user is told.
    void residentAnswers()
    {
        QFETCH(int, answer);
        QFETCH(int, started);
        QFETCH(int, goAheads);
        QFETCH(bool, told);
        Resident resident{Resident::Answer(answer)};
        search();
        settle();
        QVERIFY(!resident.requests.isEmpty());
        QVERIFY(resident.requests.at(0) == expectedRequest());
        QTRY_COMPARE(resident.goAheads, goAheads);
        QTRY_COMPARE(startedWith().size(), started);
        if (started)
            QVERIFY(startedWith().at(0) == expectedRequest());
        const QStringList expected{QStringLiteral("提示:|无法打开浏览器窗口：浏览器程序（进程 %1）"
                                                  "没有打开窗口就终止了！")
                                       .arg(::getpid())};
        if (told)
            QTRY_COMPARE(m_messages, expected);
        QTest::qWait(200);
        QCOMPARE(m_messages, told ? expected : QStringList());
    }

    // A resident that has stopped (SIGSTOP) gets no go-ahead: the search goes to a browser
    // started for it, and the stopped one, once it runs again, finds the request given up.
    void stoppedResidentIsPassedOver()
    {
        const pid_t resident = queueingResident(true);
        QVERIFY(resident > 0);
        QTRY_VERIFY(QFileInfo(handover::socketPath()).exists());
        QCOMPARE(::kill(resident, SIGSTOP), 0);
        QElapsedTimer waited;
        waited.start();
        search();
        QTRY_COMPARE_WITH_TIMEOUT(startedWith().size(), 1, 15000);
        QVERIFY(startedWith().at(0) == expectedRequest());
        QVERIFY2(waited.elapsed() < 10000, qPrintable(QString::number(waited.elapsed())));
        settle();
        ::kill(resident, SIGKILL);
        ::kill(resident, SIGCONT);
        ::waitpid(resident, nullptr, 0);
        QFile::remove(handover::socketPath());
        QCOMPARE(m_messages, QStringList());
    }

    // A socket file left by a browser that died is not mistaken for a live one.
    void staleSocketStartsBrowser()
    {
        const pid_t died = queueingResident(false);
        QVERIFY(died > 0);
        ::waitpid(died, nullptr, 0);
        QVERIFY(QFileInfo(handover::socketPath()).exists());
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
        QByteArray ack;
        for (char c : handover::encodeAck())
            ack += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
        // It listens (its acknowledgement) but ends before its window shows: it had the request.
        QTest::newRow("acknowledges, ends before its window shows")
            << standIn("acks", "cat > /dev/null; printf '" + ack + "'\n")
            << "浏览器程序 %1 没有打开窗口就退出了";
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
