// End to end: the online check's page inside the real main window on the X display, served by
// a real HTTP server on 127.0.0.1. Needs an X display (Xvfb).

#include "ctlTabs.h"
#include "engine.h"
#include "form1.h"
#include "httprecorder.h"
#include "options.h"
#include "picturebox.h"
#include "processes.h"
#include "seams.h"
#include "webbrowser.h"
#include "xpcmdbutton.h"
#include "xpgroupbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <cstdio>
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
    platform::WebBrowser browser;
    browser.Navigate(QStringLiteral("http://127.0.0.1:9/"));
    return platform::WebBrowser::engineLoaded() ? 1 : 0;
}

// Child mode: a main window whose status page opens alert() after alert() for ever; once the
// page runs, the close button is clicked as a user would. Ends with the program's exit code.
int closeDuringAlertLoop(const QString &host)
{
    search::services() =
        parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().ctlTabs1()->setSelectedTab(3);
    form.ui().txt1(9)->setText(QStringLiteral("444"));
    QTest::mouseClick(form.ui().button(QStringLiteral("Command11(3)")), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTimer::singleShot(4000, &form, [&form] {
        auto *close = form.findChild<QWidget *>(QStringLiteral("xptopbuttons1"));
        if (!close)
            std::exit(3);
        std::puts("clicking close");
        std::fflush(stdout);
        QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(10, 10));
    });
    return QApplication::exec();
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
    platform::WebBrowser *browser() const
    {
        return m_form->ui().control<platform::WebBrowser>(QStringLiteral("WebBrowser1"));
    }

    void check(const QString &number)
    {
        m_form->ui().ctlTabs1()->setSelectedTab(3);
        m_form->ui().txt1(9)->setText(number);
        QTest::mouseClick(m_form->ui().button(QStringLiteral("Command11(3)")), Qt::LeftButton, {},
                          QPoint(5, 5));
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
        platform::WebBrowser::setLoadTimeout(kTimeoutMs);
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
        platform::WebBrowser::setLoadTimeout(60000);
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
        QSignalSpy progress(browser(), &platform::WebBrowser::ProgressChange);
        QSignalSpy complete(browser(), &platform::WebBrowser::DocumentComplete);
        QStringList order;
        QObject listening; // ends the two connections below with this function
        connect(browser(), &platform::WebBrowser::ProgressChange, &listening,
                [&order](int p, int max) {
                    order << QStringLiteral("progress %1/%2").arg(p).arg(max);
                });
        connect(browser(), &platform::WebBrowser::DocumentComplete, &listening,
                [&order](const QString &) { order << QStringLiteral("complete"); });

        check(QStringLiteral("123"));
        QVERIFY(m_server.waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().lblinfo(21)->text(), QStringLiteral("完成"), 30000);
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
        m_form->ui().ctlTabs1()->setSelectedTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!displayShowsPage(area), 5000);
        QTest::qWait(300);
        QVERIFY(!displayShowsPage(area));
        m_form->ui().ctlTabs1()->setSelectedTab(3);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 5000);
    }

    // A status page opens no dialog of any kind: the script runs on past each one at once
    // and no window of the program is held.
    void pageDialogsAreRefused()
    {
        const QRect area = globalRect(browser());
        m_form->ui().lblinfo(21)->clear();
        check(QStringLiteral("111"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().lblinfo(21)->text(), QStringLiteral("完成"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 10000);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWindow *w : QGuiApplication::topLevelWindows())
            QVERIFY2(!w->isVisible() || w == m_form->windowHandle(), qPrintable(w->title()));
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
        QTest::qWait(1000);
        QList<int> hung = renderers(m_tag);
        for (int pid : before)
            hung.removeAll(pid);
        QVERIFY(!hung.isEmpty());
        QVERIFY(m_form->ui().lblinfo(21)->text() != QStringLiteral("完成"));

        check(QStringLiteral("123"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().lblinfo(21)->text(), QStringLiteral("完成"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!anyAlive(hung), 5000);
    }

    // A site that never answers: the load is stopped after the time-out and a note in the
    // area says so and names the address; the label follows the engine's events.
    void silentSiteGetsANote()
    {
        QSignalSpy complete(browser(), &platform::WebBrowser::DocumentComplete);
        m_form->ui().lblinfo(21)->clear();
        check(QStringLiteral("333"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().lblinfo(21)->text(), QStringLiteral("查询中..."),
                                  5000);
        QTest::qWait(kTimeoutMs / 2);
        QCOMPARE(m_form->ui().lblinfo(21)->text(), QStringLiteral("查询中..."));
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty() &&
                                     complete.last().at(0).toString().startsWith("data:"),
                                 kTimeoutMs + 15000);
        const QString note = QUrl::fromPercentEncoding(complete.last().at(0).toString().toUtf8());
        QVERIFY2(note.contains(QStringLiteral("没有应答")), qPrintable(note));
        QVERIFY2(note.contains("http://" + m_server.hostPort() + "/qqol/qqol.php?s=12&amp;qq=333"),
                 qPrintable(note));
        QCOMPARE(m_form->ui().lblinfo(21)->text(), QStringLiteral("完成"));
        if (qEnvironmentVariableIsSet("PELVARIN_SHOTS")) {
            QTest::qWait(1000);
            saveShot(QStringLiteral("statusview-noanswer.png"));
        }
    }

    // A renderer that dies leaves a note that the page stopped, and the check can be repeated.
    void crashedRendererLeavesANote()
    {
        m_form->ui().lblinfo(21)->clear();
        check(QStringLiteral("123"));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().lblinfo(21)->text(), QStringLiteral("完成"), 30000);
        QSignalSpy complete(browser(), &platform::WebBrowser::DocumentComplete);
        const QList<int> pids = renderers(m_tag);
        QVERIFY(!pids.isEmpty());
        for (int pid : pids)
            ::kill(pid, SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(
            !complete.isEmpty() && complete.last().at(0).toString().startsWith("data:"), 15000);
        const QString note = QUrl::fromPercentEncoding(complete.last().at(0).toString().toUtf8());
        QVERIFY2(note.contains(QStringLiteral("页面已停止运行")), qPrintable(note));

        const QRect area = globalRect(browser());
        check(QStringLiteral("123"));
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 15000);
    }

    // A status page that opens dialog after dialog holds nothing: the close button still ends
    // the program at once.
    void closeButtonEndsAnAlertLoop()
    {
        m_server.setPage("qq=444", colourPage(0xc00000, "while (true) { alert('again'); }"));
        const qsizetype asked = m_server.requests().size();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--close-during-alert-loop"), m_server.hostPort()});
        QVERIFY(m_server.waitForRequests(int(asked) + 1));
        QByteArray out;
        QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("clicking close"),
                                 20000);
        const bool ended = child.waitForFinished(3000);
        if (!ended)
            child.kill();
        QVERIFY2(ended, "the program did not end within 3 s of the close button");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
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
    platform::configureEngineSandbox();
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--check-without-module") == 0)
        return checkWithoutModule();
    if (argc == 3 && qstrcmp(argv[1], "--close-during-alert-loop") == 0)
        return closeDuringAlertLoop(QString::fromUtf8(argv[2]));
    TstE2eStatusView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_statusview.moc"
