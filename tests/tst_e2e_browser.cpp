// End to end: searches from the real main window open their windows in one resident browser
// process, which ends with its last window and is replaced when it dies. Real web engine, real
// HTTP server on 127.0.0.1, windows found and closed through the X server. Needs Xvfb.

#include "app/form1.h"
#include "app/options.h"
#include "browser/client/browserwindow.h"
#include "browser/engine/engine.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/logging.h"
#include "platform/picturebox.h"
#include "tests/support/browserfixture.h"
#include "tests/support/httprecorder.h"
#include "tests/support/links.h"
#include "tests/support/processes.h"
#include "tests/support/searchdriver.h"
#include "tests/support/x11windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// Child mode: a main window that searches for each number and then ends at once, as the close
// button ends it.
int searchThenQuit(const QString &host, const QStringList &numbers)
{
    search::services() = parseOptions({"--friend-host", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    for (const QString &number : numbers)
        searchQqNumber(form, number);
    QTimer::singleShot(0, [] {
        // When the end begins, on the clock every process of the machine shares.
        QElapsedTimer now;
        now.start();
        std::printf("ending at %lld\n", static_cast<long long>(now.msecsSinceReference()));
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}

// Child mode: the program's own message output, then an online check (until its page is
// complete) and a search, as a user makes them; runs on until it is ended.
int checkThenSearch(const QString &host)
{
    platform::installMessageOutput();
    browser::configureEngineSandbox();
    search::services() =
        parseOptions({"--friend-host", host.toUtf8(), "--status-host1", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().frame().tabs->setSelectedTab(3);
    form.ui().status().number->setText(QStringLiteral("123"));
    QTest::mouseClick(form.ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
    if (!QTest::qWaitFor([&form] { return form.ui().status().progress->text() == "完成"; }, 60000))
        return 3;
    searchQqNumber(form, QStringLiteral("7"));
    return QApplication::exec();
}

} // namespace

class TstE2eBrowser : public QObject, public BrowserFixture
{
    Q_OBJECT

    // Runs this test program as a second main program that searches and ends.
    void startSearcher(QProcess &child, const QStringList &numbers)
    {
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--search-then-quit", m_server.hostPort()} + numbers);
    }

private slots:
    void initTestCase() { startBrowserFixture(); }

    void cleanupTestCase()
    {
        m_form.reset();
        QVERIFY2(testprocesses::endTagged(m_tag), "browser processes left running");
    }

    void threeSearchesShareOneBrowser()
    {
        const QStringList numbers{"101", "20202", "3"};
        for (int i = 0; i < numbers.size(); ++i) {
            searchQqNumber(*m_form, numbers[i]);
            QVERIFY(m_server.waitForRequests(i + 1));
        }
        QCOMPARE(bodiesFrom(0), (QList<QByteArray>{"oicq_no=101", "oicq_no=20202", "oicq_no=3"}));
        QCOMPARE(testprocesses::browsers(m_tag).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(testprocesses::browsers(m_tag).value(0)).size(), 3,
                                  10000);
    }

    // A browser that dies leaves a socket file nobody answers: the next search starts a new one.
    void killedBrowserIsReplaced()
    {
        const QList<int> before = testprocesses::browsers(m_tag);
        QCOMPARE(before.size(), 1);
        QCOMPARE(::kill(before[0], SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::browsers(m_tag).isEmpty(), 10000);

        const qsizetype first = m_server.requests().size();
        searchQqNumber(*m_form, QStringLiteral("404"));
        QVERIFY(m_server.waitForRequests(int(first) + 1));
        // Once the window is up, a second post of the request would have come with it.
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        QCOMPARE(bodiesFrom(first), QList<QByteArray>{"oicq_no=404"});
        const QList<int> after = testprocesses::browsers(m_tag);
        QCOMPARE(after.size(), 1);
        QVERIFY(after[0] != before[0]);
    }

    void closingEveryWindowEndsTheBrowser()
    {
        QVERIFY(searchPosted(QStringLiteral("505")));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, 30000);
        const int pid = testprocesses::browsers(m_tag).value(0);
        const QList<xcb_window_t> windows = m_x.windowsOf(pid);
        m_x.close(windows[0]);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(pid).size(), 1, 10000);
        QCOMPARE(testprocesses::browsers(m_tag),
                 QList<int>{pid}); // one window left: the browser stays
        m_x.close(windows[1]);
        // The browser and every engine helper of it end.
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
    }

    // Two main programs search at the same moment with no browser running: both windows open,
    // each request is posted exactly once.
    void twoProgramsSearchAtOnce()
    {
        QVERIFY(testprocesses::browsers(m_tag).isEmpty());
        const qsizetype first = m_server.requests().size();
        QProcess a, b;
        startSearcher(a, {"111"});
        startSearcher(b, {"222"});
        QVERIFY(a.waitForFinished(60000) && b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        QVERIFY(m_server.waitForRequests(int(first) + 2));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, 30000);
        QTest::qWait(1000);
        QList<QByteArray> bodies = bodiesFrom(first);
        std::sort(bodies.begin(), bodies.end());
        QCOMPARE(bodies, (QList<QByteArray>{"oicq_no=111", "oicq_no=222"}));
        // A later search goes to a browser that serves, not to a new process.
        const int running = int(testprocesses::browsers(m_tag).size());
        searchQqNumber(*m_form, QStringLiteral("333"));
        QVERIFY(m_server.waitForRequests(int(first) + 3));
        QCOMPARE(m_server.requests().last().body, QByteArray("oicq_no=333"));
        QCOMPARE(testprocesses::browsers(m_tag).size(), running);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A result page that opens dialogs without end cannot keep its window from closing.
    void windowWithAlertLoopCloses()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        m_server.setPage("<html><body><script>for (;;) alert('again');</script></body></html>");
        searchQqNumber(*m_form, QStringLiteral("606"));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, 30000); // the window and its dialog
        m_server.setPage({});
        const int pid = testprocesses::browsers(m_tag).value(0);
        m_x.close(m_x.largest(m_x.windowsOf(pid)));
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
    }

    // What a page sends is measured over seconds: a ticking clock and a clump of titles and
    // console lines at load run on to their last title; a page that sets its title in an
    // endless loop is stopped within 2 s of its start, by the browser's own measure, which
    // its log line states.
    void floodsStopClumpsPass_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("stopped");
        QTest::newRow("a clock, 10 titles a second")
            << QByteArray("let n = 0; const t = setInterval(function () {"
                          "  document.title = ++n < 30 ? 'tick ' + n : 'done';"
                          "  if (n >= 30) clearInterval(t); }, 100);")
            << false;
        QTest::newRow("once at load, 30 titles and 300 console lines")
            << QByteArray("for (let i = 0; i < 30; ++i) document.title = 'clump ' + i;"
                          "for (let i = 0; i < 300; ++i) console.log('line ' + i);"
                          "document.title = 'done';")
            << false;
        QTest::newRow("an endless loop")
            << QByteArray("for (let i = 0;; ++i) document.title = 'loop ' + i;") << true;
    }
    void floodsStopClumpsPass()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, stopped);
        QVERIFY(testprocesses::endTagged(m_tag));
        m_server.setPage("<html><head><title>0</title></head><body><script>" + script +
                         "</script></body></html>");
        // The browser's standard error is its starter's: a searcher's that writes to a file.
        QTemporaryDir dir;
        const QString errors = dir.filePath(QStringLiteral("stderr"));
        QProcess child;
        child.setStandardErrorFile(errors);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--search-then-quit", m_server.hostPort(), "505"});
        QVERIFY(child.waitForFinished(60000));
        // The page's last title, or the note of its stop.
        const QByteArray line = "stopped a page that changed its title without end (";
        QFile file(errors);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray log;
        QTRY_VERIFY_WITH_TIMEOUT((log += file.readAll()).contains(line) ||
                                     !titles().filter(QStringLiteral("done")).isEmpty(),
                                 90000);
        if (stopped)
            QTRY_VERIFY_WITH_TIMEOUT(!titles().filter(QStringLiteral("已停止")).isEmpty(), 30000);
        m_server.setPage({});
        QCOMPARE(log.contains(line), stopped);
        if (stopped) {
            const QByteArray measured = log.mid(log.indexOf(line) + line.size()).split(';')[0];
            QVERIFY2(measured.split(' ').value(2).toDouble() <= 2.0, measured.constData());
        }
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A link of a result page to another program is handed over only when the user says so:
    // a click asks, naming the kind of program; the default answer opens nothing, "打开"
    // hands the address to the desktop's xdg-open.
    void linkToAnotherProgramIsAsked()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        RecordingXdgOpen xdgOpen; // before the browser starts: it inherits the PATH
        const QByteArray address = "mailto:a@b.c?body=hi";
        m_server.setPage("<html><head><title>links</title></head><body style='margin:0'><a href='" +
                         address +
                         "' onclick='fetch(\"/click\")' style='display:block;width:100%;"
                         "height:100vh'></a></body></html>");
        searchQqNumber(*m_form, QStringLiteral("12"));
        QTRY_VERIFY_WITH_TIMEOUT(titles().contains(QStringLiteral("links")), 30000);
        m_server.setPage({});
        const int pid = testprocesses::browsers(m_tag).value(0);
        const QString window = QString::number(m_x.windowsOf(pid).value(0));
        // Each xdotool run on its own: chained after a window, a click or a key would go to that
        // window as a synthetic event instead of coming from the input devices.
        const auto click = [&window] {
            xdotool({"mousemove", "--window", window, "100", "100"});
            xdotool({"click", "1"});
        };
        const QString question = QStringLiteral("要打开电子邮件程序吗？");
        // Answered with the default (Return), then with "打开" (Alt+O).
        for (const char *answer : {"Return", "alt+o"}) {
            QVERIFY(untilSeen(m_server, "/click", click));
            xcb_window_t asked = XCB_WINDOW_NONE;
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    for (xcb_window_t w : m_x.windowsOf(pid)) {
                        if (m_x.title(w) == question)
                            asked = w;
                    }
                    return asked != XCB_WINDOW_NONE;
                }(),
                30000);
            QVERIFY(xdotool({"windowfocus", "--sync", QString::number(asked)}));
            QVERIFY(xdotool({"key", answer}));
            QTRY_VERIFY_WITH_TIMEOUT(!titles().contains(question), 30000);
            QVERIFY(answer != QByteArray("Return") || xdgOpen.calls().isEmpty());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!xdgOpen.calls().isEmpty(), 30000);
        QCOMPARE(xdgOpen.calls(), QStringList{QString::fromLatin1(address)});
        QVERIFY(titles().contains(QStringLiteral("links"))); // the page stays
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A site that takes the request and never answers: the window says it is loading, and
    // after the time-out a page in it says that the site did not answer and names the address.
    void silentSiteGetsANote()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        HttpRecorder silent;
        QVERIFY(silent.listen());
        silent.setSilent("/");
        useServer(silent.hostPort());
        qputenv("PELVARIN_LOAD_TIMEOUT_MS", "4000");
        searchQqNumber(*m_form, QStringLiteral("808"));
        // The browser is started after the handler returns: keep the setting until it runs.
        const bool asked = silent.waitForRequests(1);
        qunsetenv("PELVARIN_LOAD_TIMEOUT_MS");
        useServer(m_server.hostPort());
        QVERIFY(asked);
        const QString address =
            QStringLiteral("http://%1/cgi-bin/friend/oicq_find").arg(silent.hostPort());
        QTRY_VERIFY_WITH_TIMEOUT(titles().contains(QStringLiteral("正在载入 - ") + address), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(titles().contains(QStringLiteral("没有应答 - ") + address), 20000);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A result that keeps arriving, a byte now and then, is no silent site: the window is not
    // given the note however long the page takes, and the page comes to its end.
    void tricklingPageIsNotCutOff()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        QList<QByteArray> chunks{"<html><head><title>trickle</title></head><body>"};
        // A byte every 2 s for more than twice the time allowed without an answer.
        for (int i = 0; i < 5; ++i)
            chunks << ".";
        chunks << "<script>document.title = 'arrived';</script></body></html>";
        m_server.setTrickle("/cgi-bin/friend/oicq_find", chunks, 2000);
        qputenv("PELVARIN_LOAD_TIMEOUT_MS", "4000");
        const qsizetype first = m_server.requests().size();
        searchQqNumber(*m_form, QStringLiteral("818"));
        // The browser is started after the handler returns: keep the setting until it runs.
        const bool asked = m_server.waitForRequests(int(first) + 1);
        qunsetenv("PELVARIN_LOAD_TIMEOUT_MS");
        m_server.setTrickle("/cgi-bin/friend/oicq_find", {}, 0);
        QVERIFY(asked);
        QStringList seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen = titles()).contains(QStringLiteral("arrived")) ||
                                     !seen.filter(QStringLiteral("没有应答")).isEmpty(),
                                 60000);
        QVERIFY2(seen.contains(QStringLiteral("arrived")), qPrintable(seen.join(", ")));
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A site that refuses the connection: the window shows the program's own note, which says
    // so and names the address, instead of the engine's error page.
    void refusedSiteGetsANote()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        QTcpServer closed; // a port of this machine that nobody listens on
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        useServer(host);
        searchQqNumber(*m_form, QStringLiteral("909"));
        useServer(m_server.hostPort());
        const QString address = QStringLiteral("http://%1/cgi-bin/friend/oicq_find").arg(host);
        QTRY_VERIFY_WITH_TIMEOUT(titles().contains(QStringLiteral("无法打开 - ") + address), 30000);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A window shows once its request is out; a page the engine makes without a request to a
    // server shows as well.
    void pageWithoutRequestShows()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        browser::InternetExplorer browser;
        browser.setVisible(true);
        browser.Navigate(QStringLiteral("data:text/html,%3Ctitle%3Emade%20here%3C/title%3E"), 0, {},
                         {});
        QTRY_VERIFY2_WITH_TIMEOUT(titles().contains(QStringLiteral("made here")),
                                  qPrintable(titles().join(QStringLiteral(", "))), 30000);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A window destroyed by the window system ends its page; the last one ends the browser.
    void destroyedWindowEndsItsPage()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        QVERIFY(searchPosted(QStringLiteral("707")));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        const int pid = testprocesses::browsers(m_tag).value(0);
        m_x.destroy(m_x.windowsOf(pid).value(0));
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
    }

    // Each search is a browser of its own: the cookie the first answer sets is sent neither with
    // the next search nor with a search of a later run of the program while the first window is
    // still open.
    void searchesShareNoCookies()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        const qsizetype first = m_server.requests().size();
        m_server.setExtraHeaders("Set-Cookie: sid=from-first-answer; Path=/\r\n");
        m_server.setPage("<html><head><title>answer</title></head><body>ok</body></html>");
        searchQqNumber(*m_form, QStringLiteral("1"));
        QVERIFY(m_server.waitForRequests(int(first) + 1));
        // The answer, and with it the cookie, has been taken once its title is shown.
        QTRY_VERIFY_WITH_TIMEOUT(titles().contains(QStringLiteral("answer")), 30000);
        const int pid = testprocesses::browsers(m_tag).value(0);
        searchQqNumber(*m_form, QStringLiteral("2"));
        QVERIFY(m_server.waitForRequests(int(first) + 2));
        QProcess later;
        startSearcher(later, {"3"});
        QVERIFY(later.waitForFinished(60000));
        QVERIFY(m_server.waitForRequests(int(first) + 3));
        m_server.setExtraHeaders({});
        m_server.setPage({});
        QCOMPARE(testprocesses::browsers(m_tag), QList<int>{pid});
        for (qsizetype i = first; i < first + 3; ++i) {
            const HttpRecorder::Request &r = m_server.requests().at(i);
            QVERIFY2(!r.headers.contains("cookie"), r.body + " sent " + r.headers.value("cookie"));
        }
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // Once a page has come, the browser makes the next search's window ahead, with a page (and
    // so a renderer) of its own: unseen, taken by the next search, gone with the browser.
    void nextWindowIsMadeAheadUnseen()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        // A renderer is forked by the engine's zygote and keeps the zygote's command line.
        const auto read = [](int pid, const char *what) {
            QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(what)));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const auto renderers = [this, read] {
            int n = 0;
            for (int pid : testprocesses::tagged(m_tag)) {
                const QByteArray stat = read(pid, "stat"); // pid (name) state ppid ...
                const int parent = stat.mid(stat.lastIndexOf(')') + 2).split(' ').value(1).toInt();
                n += read(parent, "cmdline").contains("--type=zygote");
            }
            return n;
        };
        const qsizetype first = m_server.requests().size();
        m_server.setPage("<html><head><title>answer</title></head><body>ok</body></html>");
        for (int search = 1; search <= 2; ++search) {
            searchQqNumber(*m_form, QString::number(search));
            QVERIFY(m_server.waitForRequests(int(first) + search));
            // One renderer for each window and one for the window made ahead.
            QTRY_COMPARE_WITH_TIMEOUT(renderers(), search + 1, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(windowCount(), search, 30000);
        }
        m_server.setPage({});
        QCOMPARE(bodiesFrom(first), (QList<QByteArray>{"oicq_no=1", "oicq_no=2"}));
        QTRY_COMPARE_WITH_TIMEOUT(titles(), (QStringList{"answer", "answer"}), 30000);
        const int pid = testprocesses::browsers(m_tag).value(0);
        for (xcb_window_t window : m_x.windowsOf(pid))
            m_x.close(window);
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
    }

    // The same user on two displays: a search opens its window on the display it was made on,
    // even while a browser already serves the other display.
    void searchOpensOnItsOwnDisplay()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        QVERIFY(searchPosted(QStringLiteral("11")));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        const int here = testprocesses::browsers(m_tag).value(0);

        QProcess xvfb;
        xvfb.start(QStringLiteral("Xvfb"),
                   {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), 20000);
        const QByteArray second = ':' + xvfb.readLine().trimmed();
        X11 there(second.constData());
        QVERIFY(there.connected());

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(second));
        child.setProcessEnvironment(env);
        const qsizetype first = m_server.requests().size();
        startSearcher(child, {"22"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(m_server.waitForRequests(int(first) + 1));
        QCOMPARE(m_server.requests().last().body, QByteArray("oicq_no=22"));
        QTRY_COMPARE_WITH_TIMEOUT(testprocesses::browsers(m_tag).size(), 2, 30000);
        int away = 0;
        for (int pid : testprocesses::browsers(m_tag))
            away = pid == here ? away : pid;
        QTRY_COMPARE_WITH_TIMEOUT(there.windowsOf(away).size(), 1, 30000);
        QCOMPARE(m_x.windowsOf(here).size(), 1);
        QCOMPARE(m_x.windowsOf(away).size(), 0);
        // The second X server carries the tag too: it ends with the browsers.
        QVERIFY(testprocesses::endTagged(m_tag));
        xvfb.waitForFinished(10000);
        QCOMPARE(xvfb.state(), QProcess::NotRunning);
    }

    // Both programs' windows carry the program's name as their class, the menu entry's
    // StartupWMClass, so that a desktop shows them together under the menu entry and a task
    // list names them "Pelvarin"; the search windows show the program's icon at the sizes task
    // bars use. The main window's title stays its caption alone.
    void windowsCarryTheDesktopIdentity()
    {
        const QString appId = QStringLiteral(PELVARIN_APP_NAME);
        QProcess program;
        program.start(QDir(QCoreApplication::applicationDirPath()).filePath("pelvarin"),
                      QStringList{});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!m_x.windowsOf(int(program.processId())).isEmpty(), 30000);
        for (xcb_window_t w : m_x.windowsOf(int(program.processId()))) {
            QCOMPARE(m_x.windowClass(w), (QStringList{"pelvarin", appId}));
            QCOMPARE(m_x.title(w), QStringLiteral("Pelvarin   V1.3"));
        }
        program.kill();
        program.waitForFinished();

        QVERIFY(searchPosted(QStringLiteral("6")));
        QTRY_VERIFY_WITH_TIMEOUT(windowCount() > 0, 10000);
        for (int pid : testprocesses::browsers(m_tag)) {
            for (xcb_window_t w : m_x.windowsOf(pid)) {
                QCOMPARE(m_x.windowClass(w), (QStringList{"pelvarin-browser", appId}));
                const QList<QSize> sizes = m_x.iconSizes(w);
                for (int size : {16, 32, 48})
                    QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
            }
        }
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // Started from its menu entry as a launcher starts it (gtk-launch: a "new:" message on the
    // root window, its id in DESKTOP_STARTUP_ID), the program ends the launch feedback: the
    // root window gets "remove:" with that id once its first window shows.
    void launchFromTheMenuEntryEndsTheStartupSequence()
    {
        const QString launcher = QStandardPaths::findExecutable(QStringLiteral("gtk-launch"));
        QVERIFY2(!launcher.isEmpty(), "gtk-launch is not installed (scripts/setup.sh)");
        QFile entry(QStringLiteral(PELVARIN_SOURCE_DIR "/dist/" PELVARIN_APP_ID ".desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QByteArray text = entry.readAll();
        QVERIFY(text.contains("\nExec=pelvarin\n"));
        // The entry as installed, with this build's program.
        const QByteArray program =
            QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath("pelvarin"));
        text.replace("\nExec=pelvarin\n", "\nExec=" + program + "\n");
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("applications")));
        QFile installed(data.filePath("applications/" PELVARIN_APP_ID ".desktop"));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write(text);
        installed.close();

        m_x.watchStartupMessages();
        const qsizetype before = m_x.startupMessages().size();
        QProcess launch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("XDG_DATA_DIRS"), data.path());
        launch.setProcessEnvironment(env);
        launch.setProcessChannelMode(QProcess::ForwardedChannels);
        launch.start(launcher, {QStringLiteral(PELVARIN_APP_ID)});
        QVERIFY(launch.waitForFinished(30000));
        QCOMPARE(launch.exitCode(), 0);

        const auto sequence = [&] {
            return m_x.startupMessages().mid(before);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!sequence().isEmpty(), 10000);
        const QByteArray started = sequence().first();
        QVERIFY2(started.startsWith("new: ID="), started.constData());
        // The id as the message gives it: bare up to a blank, or quoted with escapes.
        QByteArray id;
        const bool quoted = started.at(8) == '"';
        for (qsizetype i = quoted ? 9 : 8; i < started.size(); ++i) {
            const char c = started.at(i);
            if (quoted ? c == '"' : c == ' ')
                break;
            id += c == '\\' && i + 1 < started.size() ? started.at(++i) : c;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(sequence().contains("remove: ID=" + id),
                                  sequence().join('\n').constData(), 30000);

        // The launched program carries this test's tag, from its environment.
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // Through start, an online check and a search, the programs write nothing on standard
    // error at the default logging (as root, only that the engine's sandbox is off); the
    // engine's notes come back when QT_LOGGING_RULES asks for them.
    void quietTerminalUnlessAsked()
    {
        for (const bool asked : {false, true}) {
            QVERIFY(testprocesses::endTagged(m_tag)); // the search starts a browser of its own
            QTemporaryDir dir;
            const QString said = dir.filePath(QStringLiteral("stderr"));
            QProcess child;
            child.setStandardOutputFile(QProcess::nullDevice());
            child.setStandardErrorFile(said); // the browser program writes there too
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.remove(QStringLiteral("QT_LOGGING_RULES"));
            env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
            if (asked)
                env.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("qt.qml.typeregistration.warning=true"));
            child.setProcessEnvironment(env);
            const qsizetype before = m_server.requests().size();
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--check-then-search"), m_server.hostPort()});
            // The status page, then the search; the server answers from this event loop.
            QVERIFY2(m_server.waitForRequests(int(before) + 2, 120000),
                     qPrintable(QStringLiteral("the child ended with %1").arg(child.exitCode())));
            QCOMPARE(m_server.requests().last().body, QByteArray("oicq_no=7"));
            QTRY_VERIFY_WITH_TIMEOUT(
                testprocesses::browsers(m_tag).size() == 1 &&
                    !m_x.windowsOf(testprocesses::browsers(m_tag).value(0)).isEmpty(),
                30000);
            QVERIFY(testprocesses::endTagged(m_tag)); // the child too
            QTRY_VERIFY_WITH_TIMEOUT(child.state() == QProcess::NotRunning, 10000);

            QFile file(said);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = file.readAll().split('\n');
            lines.removeAll(QByteArray());
            if (geteuid() == 0)
                lines.removeAll("pelvarin: running as root, web engine sandbox disabled");
            if (asked) {
                QVERIFY2(lines.size() == 3 && lines.first().contains("is neither a QObject"),
                         lines.join('\n').constData());
            } else {
                QVERIFY2(lines.isEmpty(), lines.join('\n').constData());
            }
        }
    }

    // A program that ends right after its searches while a browser runs: its end, where no
    // event loop runs any more, still takes each search through its steps with that browser,
    // and each opens exactly one window there.
    void endHandsSearchesToTheRunningBrowser()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        QVERIFY(searchPosted(QStringLiteral("601")));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        const QList<int> running = testprocesses::browsers(m_tag);
        QCOMPARE(running.size(), 1);
        const qsizetype first = m_server.requests().size();
        QProcess child;
        startSearcher(child, {"602", "603", "604"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(m_server.waitForRequests(int(first) + 3));
        // Once the windows are up, a second post of a request would have come with its window.
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 4, 30000);
        QCOMPARE(sortedBodiesFrom(first),
                 (QList<QByteArray>{"oicq_no=602", "oicq_no=603", "oicq_no=604"}));
        QCOMPARE(testprocesses::browsers(m_tag), running);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A program that ends with several hand-overs under way waits for them together, within
    // one short deadline, even when the browser program never takes its request.
    void endWaitsForHandOversTogether()
    {
        QTemporaryDir dir;
        const QString stuck = dir.filePath(QStringLiteral("stuck-browser"));
        QFile script(stuck);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nexec sleep 30\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PELVARIN_BROWSER", QFile::encodeName(stuck));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--search-then-quit", m_server.hostPort(), "1", "2", "3"});
        qunsetenv("PELVARIN_BROWSER");
        QVERIFY(child.waitForFinished(120000));
        QElapsedTimer now;
        now.start();
        QCOMPARE(child.exitCode(), 0);
        const QByteArray out = child.readAllStandardOutput();
        const qint64 endedAfter =
            now.msecsSinceReference() -
            out.mid(out.indexOf("ending at ") + 10).split('\n').value(0).toLongLong();
        // One deadline (2 s) for the three together, not one each (6 s); the rest is slack
        // for a loaded machine.
        QVERIFY2(endedAfter < 4500, qPrintable(QString::number(endedAfter)));
        QVERIFY(testprocesses::endTagged(m_tag));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--check-then-search") == 0)
        return checkThenSearch(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && qstrcmp(argv[1], "--search-then-quit") == 0) {
        QStringList numbers;
        for (int i = 3; i < argc; ++i)
            numbers << QString::fromLocal8Bit(argv[i]);
        return searchThenQuit(QString::fromLocal8Bit(argv[2]), numbers);
    }
    TstE2eBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_browser.moc"
