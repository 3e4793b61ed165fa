// End to end: exactly one window per search, or a message that says why none opened, whatever
// the machine and the pages do. Bursts of searches on a loaded machine and with a browser that
// stops for a while or for good, a browser that ends after its acknowledgement, pages that
// change their title or write to their console without end, runtime directories that cannot
// hold the browser's socket, private places another user has taken, a hand-over that asks for
// a hidden window. Real web engine, real HTTP server on 127.0.0.1, windows counted through the
// X server. Needs Xvfb.

#include "browser/client/browserwindow.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/socketplace.h"
#include "tests/support/browserfixture.h"
#include "tests/support/httprecorder.h"
#include "tests/support/processes.h"
#include "tests/support/searchdriver.h"
#include "tests/support/x11windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Child mode: a main window that makes the searches and stays until it is ended.
int searchAndStay(const QString &host, const QStringList &numbers)
{
    useServer(host);
    Form1 form;
    form.Show();
    for (const QString &number : numbers)
        searchQqNumber(form, number);
    return QApplication::exec();
}

// Busy processes beside the test, as other programs load a user's machine.
class Load
{
public:
    explicit Load(int processes)
    {
        for (int i = 0; i < processes; ++i) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral("sh"), {"-c", "while :; do :; done"});
            m_busy.push_back(std::move(p));
        }
    }
    ~Load()
    {
        for (auto &p : m_busy) {
            p->kill();
            p->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_busy;
};

// Resident set of a process in MB.
double rssMb(int pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

QList<QByteArray> numberedBodies(int from, int count)
{
    QList<QByteArray> out;
    for (int i = from; i < from + count; ++i)
        out << "oicq_no=" + QByteArray::number(i);
    return out;
}

} // namespace

class TstE2eHandover : public QObject, public BrowserFixture
{
    Q_OBJECT

    // 20 searches within 3 s, as fast as a user clicks, numbered from `from`.
    void burst(int from, const std::function<void(int)> &between = {})
    {
        for (int i = 0; i < 20; ++i) {
            searchQqNumber(*m_form, QString::number(from + i));
            if (between)
                between(i);
            QTest::qWait(140);
        }
    }

    // Every search has reached a browser, each has opened its window, and the server has
    // had at least `posts` requests.
    void settle(int windows, qsizetype posts)
    {
        QTRY_COMPARE_WITH_TIMEOUT(browser::InternetExplorer::handOversUnderWay(), 0, 120000);
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), windows, 120000);
        QVERIFY(m_server.waitForRequests(int(posts), 120000));
    }

    // A child main program with its own environment changes, standard error to a file.
    void startChild(QProcess &child, const QStringList &numbers, const QString &errorFile,
                    const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        child.setProcessEnvironment(env);
        child.setStandardErrorFile(errorFile);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--search-and-stay", m_server.hostPort()} + numbers);
        QVERIFY(child.waitForStarted());
    }

private slots:
    void initTestCase() { startBrowserFixture(); }
    void init()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        m_messages.clear();
    }
    void cleanupTestCase()
    {
        m_form.reset();
        QVERIFY2(testprocesses::endTagged(m_tag), "browser processes left running");
    }

    // Four busy processes on the machine: 20 searches give 20 posts, each exactly once, 20
    // windows and one browser process.
    void burstOnLoadedMachine()
    {
        Load load(4);
        const qsizetype first = m_server.requests().size();
        burst(100);
        settle(20, first + 20);
        QCOMPARE(sortedBodiesFrom(first), numberedBodies(100, 20));
        QCOMPARE(testprocesses::browsers(m_tag).size(), 1);
        QCOMPARE(m_messages, QStringList());
    }

    // The browser stops (SIGSTOP) for 3 s in the middle of a burst and then runs on: every
    // search still opens exactly one window and posts once.
    void burstWithStoppedBrowser()
    {
        searchQqNumber(*m_form, QStringLiteral("1"));
        settle(1, m_server.requests().size() + 1);
        const int browser = testprocesses::browsers(m_tag).value(0);
        const qsizetype first = m_server.requests().size();
        QElapsedTimer stopped;
        burst(200, [&](int i) {
            if (i == 5) {
                ::kill(browser, SIGSTOP);
                stopped.start();
            }
            if (stopped.isValid() && stopped.elapsed() >= 3000) {
                ::kill(browser, SIGCONT);
                stopped.invalidate();
            }
        });
        if (stopped.isValid()) {
            QTRY_VERIFY_WITH_TIMEOUT(stopped.elapsed() >= 3000, 5000);
            ::kill(browser, SIGCONT);
        }
        settle(21, first + 20);
        QCOMPARE(sortedBodiesFrom(first), numberedBodies(200, 20));
        QCOMPARE(m_messages, QStringList());
    }

    // The browser stops (SIGSTOP) for good while eight searches wait for it: they give it up
    // and go to one new browser together, not one each; each posts once.
    void stoppedBrowserGetsOneReplacement()
    {
        QVERIFY(searchPosted(QStringLiteral("300")));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 60000);
        const int stopped = testprocesses::browsers(m_tag).value(0);
        QCOMPARE(::kill(stopped, SIGSTOP), 0);
        const qsizetype first = m_server.requests().size();
        for (int i = 0; i < 8; ++i) {
            searchQqNumber(*m_form, QString::number(301 + i));
            QTest::qWait(100);
        }
        settle(9, first + 8);
        QCOMPARE(sortedBodiesFrom(first), numberedBodies(301, 8));
        QTRY_COMPARE_WITH_TIMEOUT(testprocesses::browsers(m_tag).size(), 2, 30000);
        QCOMPARE(m_messages, QStringList());
        ::kill(stopped, SIGCONT);
    }

    // A browser started for a search that ends after its acknowledgement, before its window
    // shows (here it cannot reach its display): the user is told, nothing is posted.
    void browserEndingAfterAcknowledgingIsReported()
    {
        QTemporaryDir dir;
        const QString wrapper = dir.filePath(QStringLiteral("browser-without-display"));
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nDISPLAY= exec '" +
                     QFile::encodeName(browser::InternetExplorer::browserProgram()) + "' \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PELVARIN_BROWSER", QFile::encodeName(wrapper));
        const qsizetype first = m_server.requests().size();
        searchQqNumber(*m_form, QStringLiteral("400"));
        QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, 60000);
        qunsetenv("PELVARIN_BROWSER");
        QCOMPARE(m_messages.at(0), QStringLiteral("提示:|无法打开浏览器窗口：浏览器程序 %1 "
                                                  "没有打开窗口就退出了！")
                                       .arg(wrapper));
        QCOMPARE(m_server.requests().size(), first);
    }

    // A result page that sets its title without end: the browser stops it; a new search posts
    // within 2 s of being made, or of the stop when made before it (or, on a machine where a
    // search without the flood takes longer, within three times that); the main window answers
    // a tab click within 1 s; the browser's memory stays bounded.
    void titleFloodHoldsNothingUp()
    {
        // A window manager, which reads every title the window is given.
        QProcess openbox;
        openbox.start(QStringLiteral("openbox"), {"--sm-disable"});
        QVERIFY(openbox.waitForStarted());

        // What a search costs here without the flood, in the state the flood's searches meet
        // it: the window manager running, a browser just started, its first window open.
        qint64 floor = 0;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(testprocesses::endTagged(m_tag));
            searchQqNumber(*m_form, QStringLiteral("30"));
            settle(1, m_server.requests().size() + 1);
            const qsizetype before = m_server.requests().size();
            QElapsedTimer posted;
            posted.start();
            searchQqNumber(*m_form, QStringLiteral("3%1").arg(i + 1));
            QVERIFY(m_server.waitForRequests(int(before) + 1, 30000));
            floor = std::max(floor, posted.elapsed());
        }
        const qint64 bound = std::max<qint64>(2000, 3 * floor);
        QVERIFY(testprocesses::endTagged(m_tag));

        m_server.setPage("<html><head><title>0</title></head><body><script>"
                         "let i = 0; for (;;) document.title = 't' + i++;"
                         "</script></body></html>");
        const qsizetype first = m_server.requests().size();
        searchQqNumber(*m_form, QStringLiteral("31"));
        settle(1, first + 1);
        m_server.setPage({});
        const int browser = testprocesses::browsers(m_tag).value(0);
        const xcb_window_t flooding = m_x.windowsOf(browser).value(0);
        QElapsedTimer flooding30s;
        flooding30s.start();
        // When the browser had stopped the flooding page (its window shows the note), in ms
        // into the flood; -1 while it runs.
        qint64 stoppedAt = -1;
        const auto stopped = [&] {
            if (stoppedAt < 0 && m_x.title(flooding).startsWith(QStringLiteral("已停止")))
                stoppedAt = flooding30s.elapsed();
            return stoppedAt >= 0;
        };
        double peak = 0;
        int searches = 0;
        qint64 slowest = 0;
        while (flooding30s.elapsed() < 30000) {
            const qsizetype before = m_server.requests().size();
            const qint64 made = flooding30s.elapsed();
            searchQqNumber(*m_form, QString::number(40 + searches++));
            QVERIFY(QTest::qWaitFor(
                [&] {
                    stopped();
                    return m_server.requests().size() > before;
                },
                10000));
            // A search made while the page still floods may wait for the stop; none waits
            // longer than the bound after it.
            const qint64 arrived = flooding30s.elapsed();
            const qint64 waited = stopped() ? arrived - std::max(made, stoppedAt) : 0;
            slowest = std::max(slowest, waited);
            QVERIFY2(
                waited < bound,
                qPrintable(QStringLiteral("search %1 of the flood, made %2 ms into it, the "
                                          "page stopped at %3 ms: posted at %4 ms, bound %5 ms")
                               .arg(searches)
                               .arg(made)
                               .arg(stoppedAt)
                               .arg(arrived)
                               .arg(bound)));
            QVERIFY2(QTest::qWaitFor(stopped, 10000), "the flooding page was not stopped");

            // The tab strip's click is answered by the main window's loop.
            QElapsedTimer answered;
            answered.start();
            bool clicked = false;
            QTimer::singleShot(0, [&clicked] { clicked = true; });
            m_form->ui().frame().tabs->setSelectedTab(searches % 2 ? 2 : 1);
            QTRY_VERIFY(clicked);
            QVERIFY2(answered.elapsed() < 1000, qPrintable(QString::number(answered.elapsed())));

            // The probe's window goes again: what stays is the flooding window's cost.
            QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(browser).size(), 2, 10000);
            for (xcb_window_t w : m_x.windowsOf(browser)) {
                if (w != flooding)
                    m_x.close(w);
            }
            QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(browser).size(), 1, 10000);
            for (int i = 0; i < 8; ++i) {
                peak = std::max(peak, rssMb(browser));
                QTest::qWait(250);
            }
        }
        qInfo("flood stopped at %lld ms; slowest of %d searches %lld ms after it or after it was "
              "made; without the flood %lld ms, bound %lld ms",
              stoppedAt, searches, slowest, floor, bound);
        QVERIFY2(peak < 300, qPrintable(QString::number(peak)));
        openbox.terminate();
        openbox.waitForFinished();
    }

    // A result page that writes to its console without end does not flood standard error,
    // which the detached browser shares with the program that started it.
    void consoleFloodStaysQuiet()
    {
        m_server.setPage("<html><body><script>"
                         "setInterval(() => { for (let i = 0; i < 1000; ++i) "
                         "console.error('flood ' + i); }, 0);"
                         "</script></body></html>");
        QTemporaryDir dir;
        const QString errors = dir.filePath(QStringLiteral("stderr"));
        const qsizetype first = m_server.requests().size();
        QProcess child;
        startChild(child, {"51"}, errors);
        QVERIFY(m_server.waitForRequests(int(first) + 1));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        m_server.setPage({});
        const qint64 start = QFileInfo(errors).size();
        QTest::qWait(20000);
        const qint64 grown = QFileInfo(errors).size() - start;
        QVERIFY2(grown < 64 * 1024, qPrintable(QString::number(grown)));
        child.kill();
        child.waitForFinished();
    }

    // Runtime directories that cannot hold the socket: the browser and the program meet at a
    // private place instead, three searches take one browser, and the program says once why.
    void unusableRuntimeDirectoryIsDetoured_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::newRow("a folder at the socket's place") << "folder";
        QTest::newRow("open to other users") << "open";
        QTest::newRow("path too long for a socket") << "long";
    }
    void unusableRuntimeDirectoryIsDetoured()
    {
        QFETCH(QString, setup);
        QTemporaryDir dir;
        QString runtime = dir.filePath(QStringLiteral("run"));
        if (setup == QLatin1String("long"))
            runtime = dir.filePath(QString(100, u'r'));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime,
                              setup == QLatin1String("open")
                                  ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther
                                  : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        if (setup == QLatin1String("folder")) {
            const QByteArray own = qgetenv("XDG_RUNTIME_DIR");
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
            const QString usual = QFileInfo(browser::handover::socketPath()).fileName();
            QVERIFY(QDir(runtime).mkdir(usual));
            QVERIFY(!browser::handover::socketPlace().detour.isEmpty());
            qputenv("XDG_RUNTIME_DIR", own);
        }
        const QString errors = dir.filePath(QStringLiteral("stderr"));
        const qsizetype first = m_server.requests().size();
        QProcess child;
        startChild(child, {"61", "62", "63"}, errors, env);
        QVERIFY(m_server.waitForRequests(int(first) + 3));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 3, 60000);
        QCOMPARE(sortedBodiesFrom(first), numberedBodies(61, 3));
        QCOMPARE(testprocesses::browsers(m_tag).size(), 1);
        child.kill();
        child.waitForFinished();
        QFile log(errors);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray said = log.readAll();
        QCOMPARE(said.count("the browser's socket is"), 1);
    }

    // Another local user has taken the first names of the private place (/tmp/pelvarin-UID.0 to
    // .3) before a user without a runtime directory searches: that user's three searches still
    // meet at one browser, in the first place of the user's own.
    void privatePlaceTakenByAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("acts as two users: needs root");
        const QString user = QStringLiteral("pelvarin-e2e");
        const auto uidOf = [&user] {
            QProcess id;
            id.start("id", {"-u", user});
            id.waitForFinished();
            return id.exitCode() == 0 ? id.readAllStandardOutput().trimmed().toUInt() : 0u;
        };
        if (uidOf() == 0)
            QCOMPARE(QProcess::execute("useradd", {"--system", "--no-create-home", "--shell",
                                                   "/usr/sbin/nologin", user}),
                     0);
        const uint uid = uidOf();
        QVERIFY(uid > 0);
        const QString stem = QStringLiteral("/tmp/pelvarin-%1.").arg(uid);
        const auto clear = [&] {
            for (int i = 0; i < 8; ++i)
                QDir(stem + QString::number(i)).removeRecursively();
        };
        clear();
        for (int i = 0; i < 4; ++i) {
            const QByteArray taken = QFile::encodeName(stem + QString::number(i));
            QCOMPARE(::mkdir(taken.constData(), 0700), 0);
            QCOMPARE(::chown(taken.constData(), 65534, 65534), 0); // nobody's
        }

        // The user's home and X authority; no runtime directory.
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
        const QString home = dir.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkdir(home));
        QCOMPARE(::chown(QFile::encodeName(home).constData(), uid, uid), 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("HOME"), home);
        const QString xauthority = qEnvironmentVariable("XAUTHORITY");
        if (!xauthority.isEmpty()) {
            const QString copy = dir.filePath(QStringLiteral("Xauthority"));
            QVERIFY(QFile::copy(xauthority, copy));
            QCOMPARE(::chown(QFile::encodeName(copy).constData(), uid, uid), 0);
            env.insert(QStringLiteral("XAUTHORITY"), copy);
        }

        const QString errors = dir.filePath(QStringLiteral("stderr"));
        const qsizetype first = m_server.requests().size();
        QProcess child;
        child.setProcessEnvironment(env);
        child.setStandardErrorFile(errors);
        child.start("setpriv",
                    QStringList{QStringLiteral("--reuid=%1").arg(uid),
                                QStringLiteral("--regid=%1").arg(uid), "--clear-groups", "--",
                                QCoreApplication::applicationFilePath(), "--search-and-stay",
                                m_server.hostPort(), "91", "92", "93"});
        QVERIFY(child.waitForStarted());
        QVERIFY(m_server.waitForRequests(int(first) + 3, 120000));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 3, 60000);
        QCOMPARE(sortedBodiesFrom(first), numberedBodies(91, 3));
        QTRY_COMPARE_WITH_TIMEOUT(testprocesses::browsers(m_tag).size(), 1, 30000);
        child.kill();
        child.waitForFinished();
        QVERIFY(testprocesses::endTagged(m_tag));
        QFile log(errors);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray said = log.readAll();
        QVERIFY2(said.count("the browser's socket is " + QFile::encodeName(stem) + "4/") == 1,
                 said);
        clear();
    }

    // A hand-over that asks for a hidden window is refused: once the visible windows are
    // closed, the browser ends.
    void hiddenWindowIsRefused()
    {
        searchQqNumber(*m_form, QStringLiteral("71"));
        settle(1, m_server.requests().size() + 1);
        browser::handover::Request hidden;
        hidden.url = QStringLiteral("http://%1/hidden").arg(m_server.hostPort());
        hidden.visible = false;
        QLocalSocket socket;
        socket.connectToServer(browser::handover::socketPath());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(browser::handover::encodeRequest(hidden));
        QVERIFY(socket.waitForDisconnected(10000));
        const int browser = testprocesses::browsers(m_tag).value(0);
        m_x.close(m_x.windowsOf(browser).value(0));
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
        for (const HttpRecorder::Request &r : m_server.requests())
            QVERIFY(r.target != "/hidden");
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--search-and-stay") == 0) {
        QStringList numbers;
        for (int i = 3; i < argc; ++i)
            numbers << QString::fromLocal8Bit(argv[i]);
        return searchAndStay(QString::fromLocal8Bit(argv[2]), numbers);
    }
    TstE2eHandover test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_handover.moc"
