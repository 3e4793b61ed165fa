// End to end: the online check's page inside the real main window on the X display, served by
// a real HTTP server on 127.0.0.1. Needs an X display (Xvfb).

#include "app/form1.h"
#include "app/options.h"
#include "browser/client/webbrowser.h"
#include "browser/engine/engine.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "tests/support/httprecorder.h"
#include "tests/support/links.h"
#include "tests/support/processes.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QRgb kPageColour = 0x1f8f3a;
constexpr int kTimeoutMs = 6000; // the load time-out, shortened

// Whether the real display shows the page's colour over most of the area (global pixels).
bool displayShowsPage(const QRect &area)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int hits = 0, total = 0;
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 6) {
        for (int x = area.left() + 4; x < area.right() - 4; x += 6) {
            const QColor c = screen.pixelColor(x, y);
            const QColor want = QColor::fromRgb(kPageColour);
            ++total;
            if (qAbs(c.red() - want.red()) < 8 && qAbs(c.green() - want.green()) < 8 &&
                qAbs(c.blue() - want.blue()) < 8)
                ++hits;
        }
    }
    return total > 0 && hits * 10 >= total * 9;
}

// Whether the real display shows lines of dark text in the area, scroll bars left out
// (global pixels).
bool displayShowsText(const QRect &area)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int dark = 0;
    for (int y = area.top(); y < area.bottom() - 16; ++y) {
        for (int x = area.left(); x < area.right() - 16; ++x)
            dark += qGray(screen.pixel(x, y)) < 80;
    }
    return dark > 60;
}

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void saveShot(const QString &name)
{
    const QString dir = qEnvironmentVariable("PELVARIN_SHOTS");
    if (!dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name));
}

QByteArray colourPage(QRgb colour, const QByteArray &script = {})
{
    return "<html><body style='margin:0;background:#" +
           QByteArray::number(colour, 16).rightJustified(6, '0') + "'><script>" + script +
           "</script></body></html>";
}

// The engine's renderer processes started by this test: the zygote's children (the zygotes
// themselves are this process's children).
QList<int> renderers(const QByteArray &tag)
{
    QList<int> out;
    for (int pid : testprocesses::tagged(tag)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int parent = line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toInt();
        if (parent != getpid())
            out << pid;
    }
    return out;
}

bool anyAlive(const QList<int> &pids)
{
    return std::any_of(pids.cbegin(), pids.cend(), [](int pid) { return ::kill(pid, 0) == 0; });
}

// Child mode: the browser control of a program whose web view module is missing, with the
// message box caught and written to standard output.
int checkWithoutModule()
{
    platform::setMsgBoxHandler([](const QString &caption, const QString &text) {
        std::printf("%s|%s\n", qPrintable(caption), qPrintable(text));
    });
    browser::WebBrowser browser;
    browser.Navigate(QStringLiteral("http://127.0.0.1:9/"));
    return browser::WebBrowser::engineLoaded() ? 1 : 0;
}

// The page's view is a window of its own; its engine view (the QML root) is found by the signal
// it raises for every dialog of the page. Counts those dialogs once the view exists.
class DialogCounter : public QObject
{
    Q_OBJECT
public:
    int count = 0;
    bool attach()
    {
        static const char *const signal =
            "javaScriptDialogRequested(QQuickWebEngineJavaScriptDialogRequest*)";
        for (QWindow *w : QGuiApplication::allWindows()) {
            for (QObject *o : w->findChildren<QObject *>()) {
                if (o->metaObject()->indexOfSignal(signal) >= 0)
                    return connect(o, QByteArray(QByteArray::number(QSIGNAL_CODE) + signal), this,
                                   SLOT(seen()));
            }
        }
        return false;
    }
public slots:
    void seen() { ++count; }
};

// Memory the process holds now, in kB.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Child mode: a main window whose status page opens alert() after alert() for ever; once the
// page's dialogs come one after another, the close button is clicked as a user would. Says
// how many dialogs the program still served after the click, and ends with its exit code.
int closeDuringAlertLoop(const QString &host)
{
    search::services() =
        parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().frame().tabs->setSelectedTab(3);
    form.ui().status().number->setText(QStringLiteral("444"));
    QTest::mouseClick(form.ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
    DialogCounter dialogs;
    bool attached = false;
    int atClick = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        if (!attached)
            attached = dialogs.attach();
        if (dialogs.count < 20)
            return;
        poll.stop();
        auto *close = form.findChild<QWidget *>(QStringLiteral("xptopbuttons1"));
        if (!close)
            std::exit(3);
        std::puts("clicking close");
        std::fflush(stdout);
        atClick = dialogs.count;
        QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(10, 10));
    });
    poll.start(20);
    const int code = QApplication::exec();
    std::printf("dialogs after the click: %d\n", dialogs.count - atClick);
    std::fflush(stdout);
    return code;
}

// Processor time this process has used, in ms.
qint64 cpuMs()
{
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return (qint64(use.ru_utime.tv_sec) + use.ru_stime.tv_sec) * 1000 +
           (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000;
}

// Child mode: a main window that shows an ordinary status page and then pages that flood the
// program, each for `seconds`: with title changes, then with console lines; then the ordinary
// page again. Writes on standard output what the program held meanwhile (kB) and the processor
// time it used (ms): "memory START", "titles MOST", "lines MOST CPU", "after RSS", and the
// notes shown.
int floodingPages(const QString &host, int seconds)
{
    search::services() =
        parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    auto *browser = form.ui().control<browser::WebBrowser>(QStringLiteral("WebBrowser1"));
    // Checks the number and waits until its page is shown: a loaded machine may take a while,
    // and each page's time starts only then. A flooding page may be stopped before its load is
    // told complete: then its note is what is shown.
    auto check = [&form, browser](const char *number) {
        QSignalSpy shown(browser, &browser::WebBrowser::DocumentComplete);
        QSignalSpy noted(browser, &browser::WebBrowser::NavigateError);
        form.ui().frame().tabs->setSelectedTab(3);
        form.ui().status().number->setText(QString::fromLatin1(number));
        QTest::mouseClick(form.ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
        return QTest::qWaitFor([&] { return !shown.isEmpty() || !noted.isEmpty(); }, 120000);
    };
    // The most the program holds while a page runs for `seconds`.
    auto most = [seconds] {
        qint64 m = residentKb();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < seconds * 1000) {
            QTest::qWait(250);
            m = std::max(m, residentKb());
        }
        return m;
    };
    if (!check("123"))
        return 4;
    const qint64 start = residentKb();
    std::printf("memory %lld\n", start);
    if (!check("666"))
        return 5;
    std::printf("titles %lld\n", most());
    std::printf("note %s\n", qUtf8Printable(browser->note()));
    std::puts("console flood");
    std::fflush(stdout);
    const qint64 cpuBefore = cpuMs();
    if (!check("555"))
        return 6;
    const qint64 consoleMost = most();
    std::printf("lines %lld %lld\n", consoleMost, cpuMs() - cpuBefore);
    std::printf("note %s\n", qUtf8Printable(browser->note()));
    std::puts("console flood over");
    std::fflush(stdout);
    // The dropped page's memory goes back: wait for it, within a bound far above the time it
    // takes.
    if (!check("123"))
        return 7;
    (void)QTest::qWaitFor([start] { return residentKb() < start + 20 * 1024; }, 20000);
    std::printf("after %lld\n", residentKb());
    return 0;
}

// Child mode: a main window that checks once and ends when the label says the page is there.
int checkOnce(const QString &host)
{
    search::services() =
        parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().frame().tabs->setSelectedTab(3);
    form.ui().status().number->setText(QStringLiteral("123"));
    QTest::mouseClick(form.ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
    return QTest::qWaitFor(
               [&] { return form.ui().status().progress->text() == QStringLiteral("完成"); },
               120000)
               ? 0
               : 4;
}

// Counts the native window changes of a widget.
struct WinIdChanges : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WinIdChange)
            ++count;
        return false;
    }
};

} // namespace

class TstE2eStatusView : public QObject
{
    Q_OBJECT

    QByteArray m_tag;
    HttpRecorder m_server;
    std::unique_ptr<Form1> m_form;

    // The window's browser control, found by its name.
    browser::WebBrowser *browser() const
    {
        return m_form->ui().control<browser::WebBrowser>(QStringLiteral("WebBrowser1"));
    }

    void check(const QString &number)
    {
        m_form->ui().frame().tabs->setSelectedTab(3);
        m_form->ui().status().number->setText(number);
        QTest::mouseClick(m_form->ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
    }

private slots:
    void initTestCase()
    {
        m_tag = testprocesses::tagThisProcess();
        QVERIFY(m_server.listen());
        m_server.setPage(colourPage(kPageColour));
        // Every dialog a page can open, then the page's colour: it shows only if no dialog
        // held the script.
        m_server.setPage("qq=111", colourPage(0xc00000, "alert(1); confirm(2); prompt(3);"
                                                        "window.print(); document.body.style."
                                                        "background = '#1f8f3a';"));
        m_server.setPage("qq=222", colourPage(0xc00000, "while (true) {}"));
        m_server.setSilent("qq=333");
        browser::WebBrowser::setLoadTimeout(kTimeoutMs);
        const QString host = m_server.hostPort();
        const Options options =
            parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()});
        QCOMPARE(options.action, Options::Action::Run);
        search::services() = options.services;
        m_form = std::make_unique<Form1>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanupTestCase()
    {
        m_form.reset();
        browser::WebBrowser::setLoadTimeout(60000);
        QVERIFY2(testprocesses::endTagged(m_tag), "engine processes left running");
    }

    // The first check paints the page into the window the program started with: the same
    // native window, the page's colour at the browser area's place on the display; the
    // control raises progress and then completion with the page's address.
    void firstCheckKeepsTheWindowAndShowsThePage()
    {
        for (const char *library : {"libQt6WebEngineCore", "libQt6Quick", "libQt6Qml"})
            QVERIFY2(!testprocesses::libraryLoaded(library), library);

        QWindow *const window = m_form->windowHandle();
        const WId before = m_form->winId();
        WinIdChanges changes;
        m_form->installEventFilter(&changes);
        QSignalSpy progress(browser(), &browser::WebBrowser::ProgressChange);
        QSignalSpy complete(browser(), &browser::WebBrowser::DocumentComplete);
        QStringList order;
        QObject listening; // ends the two connections below with this function
        connect(browser(), &browser::WebBrowser::ProgressChange, &listening,
                [&order](int p, int max) {
                    order << QStringLiteral("progress %1/%2").arg(p).arg(max);
                });
        connect(browser(), &browser::WebBrowser::DocumentComplete, &listening,
                [&order](const QString &) { order << QStringLiteral("complete"); });

        check(QStringLiteral("123"));
        QVERIFY(m_server.waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
        QVERIFY(testprocesses::libraryLoaded("libQt6WebEngineCore"));

        QCOMPARE(m_form->windowHandle(), window);
        QCOMPARE(m_form->winId(), before);
        QCOMPARE(changes.count, 0);

        const QRect area = globalRect(browser());
        QVERIFY(area.width() > 20 && area.height() > 20);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 10000);
        saveShot(QStringLiteral("statusview.png"));

        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.at(0).at(0).toString(),
                 "http://" + m_server.hostPort() + "/qqol/qqol.php?s=12&qq=123");
        QVERIFY(!progress.isEmpty());
        for (const QList<QVariant> &args : progress)
            QCOMPARE(args.at(1).toInt(), 100);
        QVERIFY2(order.contains(QStringLiteral("progress 100/100")), qPrintable(order.join(", ")));
        QVERIFY2(order.first().startsWith(QLatin1String("progress")), qPrintable(order.join(", ")));
        QCOMPARE(order.last(), QStringLiteral("complete"));
    }

    // The page's native window goes with its tab: another page shows no trace of it, and it
    // is back with its tab.
    void pageFollowsItsTab()
    {
        const QRect area = globalRect(browser());
        m_form->ui().frame().tabs->setSelectedTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!displayShowsPage(area), 15000);
        QTest::qWait(300); // the page does not come back on its own
        QVERIFY(!displayShowsPage(area));
        m_form->ui().frame().tabs->setSelectedTab(3);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 15000);
    }

    // A status page opens no dialog of any kind: the script runs on past each one at once
    // and no window of the program is held.
    void pageDialogsAreRefused()
    {
        const QRect area = globalRect(browser());
        m_form->ui().status().progress->clear();
        check(QStringLiteral("111"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 10000);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWindow *w : QGuiApplication::topLevelWindows())
            QVERIFY2(!w->isVisible() || w == m_form->windowHandle(), qPrintable(w->title()));
    }

    // A link of a status page to another program opens nothing, also when the user clicks it:
    // the program says that it refused it, and the page stays. The recording xdg-open does get
    // what the program itself opens, so the refusal is not the fake's.
    void linkToAnotherProgramIsRefused()
    {
        RecordingXdgOpen xdgOpen;
        // The page tells the server when it gets the click.
        m_server.setPage("qq=888",
                         "<html><body style='margin:0;background:#1f8f3a'><a href='ssh://"
                         "root@127.0.0.1/' onclick='fetch(\"/click\")' style='display:block;"
                         "width:100%;height:100vh'></a></body></html>");
        static QStringList said;
        said.clear();
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                said << text;
                previous(type, context, text);
            });
        const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
        m_form->ui().status().progress->clear();
        check(QStringLiteral("888"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
        const QRect area = globalRect(browser());
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 10000);
        QVERIFY(untilSeen(m_server, "/click", [&area] { clickOnScreen(area.center()); }));
        QTRY_VERIFY_WITH_TIMEOUT(
            !said.filter(QStringLiteral("link to another program was refused: ssh://")).isEmpty(),
            30000);
        QCOMPARE(browser()->note(), QString());
        QCOMPARE(m_form->ui().status().progress->text(), QStringLiteral("完成"));
        QVERIFY(displayShowsPage(area));

        const QString marker = QStringLiteral("http://%1/marker").arg(m_server.hostPort());
        QVERIFY(QDesktopServices::openUrl(QUrl(marker)));
        QTRY_VERIFY_WITH_TIMEOUT(!xdgOpen.calls().isEmpty(), 30000);
        QCOMPARE(xdgOpen.calls(), QStringList{marker});
    }

    // A page that loops for ever does not stall the next check: the next one gets a fresh
    // page and completes, and the looping renderer ends.
    void newCheckReplacesAHungPage()
    {
        const QRect area = globalRect(browser());
        const QList<int> before = renderers(m_tag);
        const qsizetype asked = m_server.requests().size();
        check(QStringLiteral("222"));
        QVERIFY(m_server.waitForRequests(int(asked) + 1));
        QList<int> hung;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                hung = renderers(m_tag);
                for (int pid : before)
                    hung.removeAll(pid);
                return !hung.isEmpty();
            }(),
            30000);
        QVERIFY(m_form->ui().status().progress->text() != QStringLiteral("完成"));

        check(QStringLiteral("123"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!anyAlive(hung), 15000);
    }

    // A site that never answers: the load is stopped after the time-out and a note in the
    // area says so and names the address; the label does not claim a page that never came.
    void silentSiteGetsANote()
    {
        QSignalSpy complete(browser(), &browser::WebBrowser::DocumentComplete);
        QSignalSpy failed(browser(), &browser::WebBrowser::NavigateError);
        m_form->ui().status().progress->clear();
        check(QStringLiteral("333"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(),
                                  QStringLiteral("查询中..."), 30000);
        QVERIFY(failed.wait(kTimeoutMs + 30000));
        const QString note = browser()->note();
        QVERIFY2(note.contains(QStringLiteral("没有应答")), qPrintable(note));
        QVERIFY2(note.contains("http://" + m_server.hostPort() + "/qqol/qqol.php?s=12&amp;qq=333"),
                 qPrintable(note));
        QCOMPARE(m_form->ui().status().progress->text(), QString());
        QVERIFY(complete.isEmpty());
        QCOMPARE(failed.size(), 1);
        if (qEnvironmentVariableIsSet("PELVARIN_SHOTS")) {
            QTest::qWait(1000);
            saveShot(QStringLiteral("statusview-noanswer.png"));
        }
    }

    // A page that keeps arriving, a byte now and then, is no silent site: it is not replaced
    // by the note however long it takes, and its end is told.
    void tricklingPageIsNotCutOff()
    {
        QList<QByteArray> chunks{"<html><head><meta charset='utf-8'></head>"
                                 "<body style='margin:0;background:#1f8f3a'>"};
        // A byte every 2 s for more than twice the time allowed without an answer.
        for (int i = 0; i < kTimeoutMs * 2 / 2000 + 1; ++i)
            chunks << ".";
        chunks << "</body></html>";
        m_server.setTrickle("qq=999", chunks, 2000);
        QSignalSpy complete(browser(), &browser::WebBrowser::DocumentComplete);
        QSignalSpy failed(browser(), &browser::WebBrowser::NavigateError);
        check(QStringLiteral("999"));
        QVERIFY(QTest::qWaitFor([&] { return !complete.isEmpty() || !failed.isEmpty(); },
                                kTimeoutMs * 4 + 30000));
        QVERIFY2(failed.isEmpty(), qPrintable(browser()->note()));
        QCOMPARE(m_form->ui().status().progress->text(), QStringLiteral("完成"));
    }

    // A site that cannot be reached: a note of the program's own says what failed and names
    // the address, in place of the engine's broken page; the label claims nothing.
    void unreachableSiteGetsANote_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("connection refused") << "refused" << QStringLiteral("网站拒绝了连接");
        QTest::newRow("connection reset") << "reset" << QStringLiteral("连接被网站中断");
    }
    void unreachableSiteGetsANote()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A port that refuses: one that was just free. A server that resets: it takes the
        // connection and drops it with the request unread.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString host = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        if (kind == QLatin1String("refused"))
            server.close();
        connect(&server, &QTcpServer::newConnection, &server, [&server] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const linger hard{1, 0}; // closing sends a reset
                    ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                                 sizeof hard);
                    s->abort();
                    s->deleteLater();
                });
            }
        });
        const search::Services before = search::services();
        search::services() =
            parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()})
                .services;
        QSignalSpy complete(browser(), &browser::WebBrowser::DocumentComplete);
        QSignalSpy failed(browser(), &browser::WebBrowser::NavigateError);
        m_form->ui().status().progress->setText(QStringLiteral("完成"));
        check(QStringLiteral("777"));
        search::services() = before;
        QVERIFY(failed.wait(30000));
        const QString note = browser()->note();
        QVERIFY2(note.contains(QStringLiteral("无法连接网站")), qPrintable(note));
        QVERIFY2(note.contains(reason), qPrintable(note));
        QVERIFY2(note.contains("http://" + host + "/qqol/qqol.php?s=12&amp;qq=777"),
                 qPrintable(note));
        QCOMPARE(m_form->ui().status().progress->text(), QString());
        QVERIFY(complete.isEmpty());
        // The note is what the area shows, not the engine's broken-page picture.
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsText(globalRect(browser())), 15000);
        QCOMPARE(m_form->ui().status().progress->text(), QString());
        saveShot(QStringLiteral("statusview-%1.png").arg(kind));
    }

    // A renderer that dies leaves a note that the page stopped, the label no longer says the
    // page is there, and the check can be repeated.
    void crashedRendererLeavesANote()
    {
        m_form->ui().status().progress->clear();
        check(QStringLiteral("123"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
        QSignalSpy failed(browser(), &browser::WebBrowser::NavigateError);
        const QList<int> pids = renderers(m_tag);
        QVERIFY(!pids.isEmpty());
        for (int pid : pids)
            ::kill(pid, SIGKILL);
        QVERIFY(failed.wait(30000));
        const QString note = browser()->note();
        QVERIFY2(note.contains(QStringLiteral("页面已停止运行")), qPrintable(note));
        QCOMPARE(m_form->ui().status().progress->text(), QString());

        const QRect area = globalRect(browser());
        check(QStringLiteral("123"));
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(), QStringLiteral("完成"),
                                  30000);
    }

    // A status page that opens dialog after dialog holds nothing: the close button ends the
    // program at once, serving at most a dialog or two of the page on its way out.
    void closeButtonEndsAnAlertLoop()
    {
        m_server.setPage("qq=444", colourPage(0xc00000, "while (true) { alert('again'); }"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--close-during-alert-loop"), m_server.hostPort()});
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("clicking close"),
                                 120000);
        // A hang, not a slow machine: the bound is far above any machine's time to end. The
        // child may already have ended while its output was read (waitForFinished() then
        // returns false at once).
        const bool ended = child.state() == QProcess::NotRunning || child.waitForFinished(60000);
        if (!ended)
            child.kill();
        QVERIFY2(ended, "the program did not end after the close button");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        out += child.readAllStandardOutput();
        const QByteArray after = out.mid(out.indexOf("dialogs after the click: ") + 25).trimmed();
        QVERIFY2(after.toInt() <= 3, out.constData());
    }

    // Pages that flood the program are stopped within 2 s of their start, by the program's own
    // measure, and cost it little: over 20 s of a page that changes its title without end, and
    // of one that writes console lines without end, the program's memory stays within 50 MB of
    // where it stood with an ordinary page and it uses under 4 s of processor time; standard
    // error gets the stop's line, not the lines of the page; with the ordinary page back, the
    // memory is back within 20 MB.
    void floodingPagesAreBounded()
    {
        // Each page calls the server first (the call shows that its script runs), then
        // floods without end.
        m_server.setPage("qq=666",
                         colourPage(kPageColour, "fetch('/titles').then(function () {"
                                                 "  for (var n = 0;; ++n)"
                                                 "    document.title = 'flood ' + n; });"));
        m_server.setPage("qq=555", colourPage(kPageColour, "fetch('/console').then(function () {"
                                                           "  for (var n = 0;; ++n)"
                                                           "    console.error('flood ' + n); });"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--flooding-pages"), m_server.hostPort(), "20"});
        QByteArray out, err;
        qsizetype errAtConsole = -1;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                out += child.readAllStandardOutput();
                err += child.readAllStandardError();
                if (errAtConsole < 0 && out.contains("console flood"))
                    errAtConsole = err.size();
                return child.state() == QProcess::NotRunning;
            }(),
            240000);
        out += child.readAllStandardOutput();
        err += child.readAllStandardError();
        QCOMPARE(child.exitCode(), 0);
        const auto figure = [&out](const char *name, int field) {
            return out.mid(out.indexOf(QByteArray(name) + ' '))
                .split('\n')
                .value(0)
                .split(' ')
                .value(field)
                .toLongLong();
        };
        const qint64 start = figure("memory", 1), titles = figure("titles", 1),
                     console = figure("lines", 1), cpu = figure("lines", 2),
                     after = figure("after", 1);
        qInfo("memory %lld kB; at most %lld kB under the title flood, %lld kB under the console "
              "flood (%lld ms of processor time), %lld kB after it; standard error +%lld bytes",
              start, titles, console, cpu, after,
              static_cast<long long>(err.size() - errAtConsole));
        const auto beacon = [this](const char *path) {
            return std::any_of(m_server.requests().cbegin(), m_server.requests().cend(),
                               [path](const HttpRecorder::Request &r) { return r.target == path; });
        };
        QVERIFY2(beacon("/titles"), "the title flood did not run");
        QVERIFY2(beacon("/console"), "the console flood did not run");
        QVERIFY2(out.contains(QStringLiteral("note 页面不停地改变标题").toUtf8()), out.constData());
        QVERIFY2(out.contains(QStringLiteral("note 页面不停地发出消息").toUtf8()), out.constData());

        // Each stop says what it measured: at most 2 s from the page's first message.
        for (const char *what : {"changed its title", "wrote console lines"}) {
            const QByteArray line =
                "stopped a status page that " + QByteArray(what) + " without end (";
            const qsizetype at = err.indexOf(line);
            QVERIFY2(at >= 0, err.right(600).constData());
            const QByteArray measured = err.mid(at + line.size()).split(';').value(0);
            const double seconds = measured.split(' ').value(2).toDouble();
            QVERIFY2(seconds <= 2.0, measured.constData());
        }

        QVERIFY2(start > 0 && titles - start < 50 * 1024 && console - start < 50 * 1024,
                 out.constData());
        QVERIFY2(cpu < 4000, out.constData());
        QVERIFY2(after - start < 20 * 1024, out.constData());
        QVERIFY2(err.size() - errAtConsole < 64 * 1024,
                 qPrintable(QStringLiteral("%1 bytes: %2")
                                .arg(err.size() - errAtConsole)
                                .arg(QString::fromUtf8(err.right(300)))));
    }

    // The view keeps no compiled QML on disk: nothing appears in the program's cache folder,
    // and a FIFO where the cache file would lie does not hold the check.
    void noCompiledQmlOnDisk()
    {
        QTemporaryDir cache;
        QVERIFY(cache.isValid());
        // The cache lies in a folder named after the program: this one, as a child.
        const QString program = cache.filePath(QCoreApplication::applicationName());
        const QString folder = program + QStringLiteral("/qmlcache");
        QVERIFY(QDir().mkpath(folder));
        const QString fifo =
            folder + '/' +
            QCryptographicHash::hash(":/pelvarin/webview.qml", QCryptographicHash::Sha1).toHex() +
            ".qmlc";
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--check-once"), m_server.hostPort()});
        // The server answers from this event loop: wait with it running.
        const bool ended =
            QTest::qWaitFor([&child] { return child.state() == QProcess::NotRunning; }, 120000);
        if (!ended)
            child.kill();
        QVERIFY2(ended, "the check did not end: held by the cache file?");
        QCOMPARE(child.exitCode(), 0);
        const auto entries = [](const QString &path) {
            return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        };
        QCOMPARE(entries(folder), QStringList{QFileInfo(fifo).fileName()});
        QCOMPARE(entries(program), QStringList{QStringLiteral("qmlcache")});
        // Nor does Qt keep compiled shaders of the view.
        QCOMPARE(entries(cache.path()).filter(QStringLiteral("qtshadercache")), QStringList());
    }

    // Without the web view module the first check says why in a message box of the program
    // and on standard error.
    void missingModuleIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("tst_e2e_statusview"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        child.start(copy, {QStringLiteral("--check-without-module")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(out.startsWith(QStringLiteral("提示:|无法打开查询结果的浏览区域：")),
                 qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("libpelvarin_webview")));
        QVERIFY(child.readAllStandardError().contains("pelvarin: cannot open the browser area"));
    }
};

int main(int argc, char *argv[])
{
    browser::configureEngineSandbox();
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--check-without-module") == 0)
        return checkWithoutModule();
    if (argc == 3 && qstrcmp(argv[1], "--close-during-alert-loop") == 0)
        return closeDuringAlertLoop(QString::fromUtf8(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--check-once") == 0)
        return checkOnce(QString::fromUtf8(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], "--flooding-pages") == 0)
        return floodingPages(QString::fromUtf8(argv[2]), QByteArray(argv[3]).toInt());
    TstE2eStatusView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_statusview.moc"
