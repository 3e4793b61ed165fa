// End to end: searches from the real main window open their windows in one resident browser
// process, which ends with its last window and is replaced when it dies. Real web engine, real
// HTTP server on 127.0.0.1, windows found and closed through the X server. Needs Xvfb.

#include "ctlTabs.h"
#include "form1.h"
#include "form1controls.h"
#include "httprecorder.h"
#include "options.h"
#include "processes.h"
#include "xpcmdbutton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

void useServer(const QString &host)
{
    const Options options = parseOptions({"--friend-host", host.toUtf8()});
    QCOMPARE(options.action, Options::Action::Run);
    search::services() = options.services;
}

void searchQqNumber(Form1 &form, const QString &number)
{
    form.ctlTabs1()->setSelectedTab(1);
    txt1(form, 1)->setText(number);
    QTest::mouseClick(button(form, QStringLiteral("Command6(0)")), Qt::LeftButton, {},
                      QPoint(5, 5));
}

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

// The browser processes (not their engine helpers) among the processes of this test.
QList<int> browsers(const QByteArray &tag)
{
    QList<int> out;
    for (int pid : testprocesses::tagged(tag)) {
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (exe.endsWith(QLatin1String("/pelvarin-browser")))
            out << pid;
    }
    return out;
}

// The X server seen directly, as a window manager or xdotool sees it.
class X11
{
public:
    X11()
        : m_c(xcb_connect(nullptr, nullptr))
    {}
    ~X11() { xcb_disconnect(m_c); }

    // Shown top-level windows whose _NET_WM_PID is pid.
    QList<xcb_window_t> windowsOf(int pid)
    {
        QList<xcb_window_t> out;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, root), nullptr);
        if (!tree)
            return out;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            auto *attrs = xcb_get_window_attributes_reply(
                m_c, xcb_get_window_attributes(m_c, children[i]), nullptr);
            const bool shown = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attrs);
            if (!shown)
                continue;
            auto *prop = xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr);
            if (prop && xcb_get_property_value_length(prop) == 4 &&
                *static_cast<quint32 *>(xcb_get_property_value(prop)) == quint32(pid))
                out << children[i];
            free(prop);
        }
        free(tree);
        return out;
    }

    // The largest of the windows: a search window rather than a dialog of its page.
    xcb_window_t largest(const QList<xcb_window_t> &windows)
    {
        xcb_window_t best = XCB_WINDOW_NONE;
        int bestArea = -1;
        for (xcb_window_t w : windows) {
            auto *g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
            const int area = g ? g->width * g->height : 0;
            free(g);
            if (area > bestArea) {
                best = w;
                bestArea = area;
            }
        }
        return best;
    }

    // What xdotool windowclose does: the window is gone without a word to its program.
    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_c, window);
        xcb_flush(m_c);
    }

    // What a window manager sends when the user clicks a window's close button.
    void close(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_c);
    }

    // The window's title as the window manager reads it.
    QString title(xcb_window_t window)
    {
        auto *prop = xcb_get_property_reply(
            m_c,
            xcb_get_property(m_c, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 4096),
            nullptr);
        QString text;
        if (prop)
            text = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(prop)),
                                     xcb_get_property_value_length(prop));
        free(prop);
        return text;
    }

    // The titles of every window of a process.
    QStringList titlesOf(int pid)
    {
        QStringList out;
        for (xcb_window_t w : windowsOf(pid))
            out << title(w);
        return out;
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return a;
    }

    xcb_connection_t *m_c;
};

} // namespace

class TstE2eBrowser : public QObject
{
    Q_OBJECT

    QByteArray m_tag;
    HttpRecorder m_server;
    std::unique_ptr<Form1> m_form;
    X11 m_x;

    QList<QByteArray> bodiesFrom(qsizetype first) const
    {
        QList<QByteArray> out;
        for (qsizetype i = first; i < m_server.requests().size(); ++i)
            out << m_server.requests().at(i).body;
        return out;
    }

    // Every shown window of every browser process of this test.
    int windowCount()
    {
        int n = 0;
        for (int pid : browsers(m_tag))
            n += int(m_x.windowsOf(pid).size());
        return n;
    }

    // Runs this test program as a second main program that searches and ends.
    void startSearcher(QProcess &child, const QStringList &numbers)
    {
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{"--search-then-quit", m_server.hostPort()} + numbers);
    }

private slots:
    void initTestCase()
    {
        m_tag = testprocesses::tagThisProcess();
        QVERIFY(m_server.listen());
        useServer(m_server.hostPort());
        m_form = std::make_unique<Form1>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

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
        QCOMPARE(browsers(m_tag).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(browsers(m_tag).value(0)).size(), 3, 10000);
    }

    // A browser that dies leaves a socket file nobody answers: the next search starts a new one.
    void killedBrowserIsReplaced()
    {
        const QList<int> before = browsers(m_tag);
        QCOMPARE(before.size(), 1);
        QCOMPARE(::kill(before[0], SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(browsers(m_tag).isEmpty(), 10000);

        const qsizetype first = m_server.requests().size();
        searchQqNumber(*m_form, QStringLiteral("404"));
        QVERIFY(m_server.waitForRequests(int(first) + 1));
        // Once the window is up, a second post of the request would have come with it.
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        QCOMPARE(bodiesFrom(first), QList<QByteArray>{"oicq_no=404"});
        const QList<int> after = browsers(m_tag);
        QCOMPARE(after.size(), 1);
        QVERIFY(after[0] != before[0]);
    }

    void closingEveryWindowEndsTheBrowser()
    {
        searchQqNumber(*m_form, QStringLiteral("505"));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 2, 30000);
        const int pid = browsers(m_tag).value(0);
        const QList<xcb_window_t> windows = m_x.windowsOf(pid);
        m_x.close(windows[0]);
        QTRY_COMPARE_WITH_TIMEOUT(m_x.windowsOf(pid).size(), 1, 10000);
        QCOMPARE(browsers(m_tag), QList<int>{pid}); // one window left: the browser stays
        m_x.close(windows[1]);
        // The browser and every engine helper of it end.
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
    }

    // Two main programs search at the same moment with no browser running: both windows open,
    // each request is posted exactly once.
    void twoProgramsSearchAtOnce()
    {
        QVERIFY(browsers(m_tag).isEmpty());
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
        const int running = int(browsers(m_tag).size());
        searchQqNumber(*m_form, QStringLiteral("333"));
        QVERIFY(m_server.waitForRequests(int(first) + 3));
        QCOMPARE(m_server.requests().last().body, QByteArray("oicq_no=333"));
        QCOMPARE(browsers(m_tag).size(), running);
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
        const int pid = browsers(m_tag).value(0);
        m_x.close(m_x.largest(m_x.windowsOf(pid)));
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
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
        QTRY_VERIFY_WITH_TIMEOUT(!browsers(m_tag).isEmpty(), 10000);
        const int pid = browsers(m_tag).value(0);
        const QString address =
            QStringLiteral("http://%1/cgi-bin/friend/oicq_find").arg(silent.hostPort());
        QTRY_VERIFY_WITH_TIMEOUT(
            m_x.titlesOf(pid).contains(QStringLiteral("正在载入 - ") + address), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_x.titlesOf(pid).contains(QStringLiteral("没有应答 - ") + address), 20000);
        QVERIFY(testprocesses::endTagged(m_tag));
    }

    // A window destroyed by the window system ends its page; the last one ends the browser.
    void destroyedWindowEndsItsPage()
    {
        QVERIFY(testprocesses::endTagged(m_tag));
        searchQqNumber(*m_form, QStringLiteral("707"));
        QTRY_COMPARE_WITH_TIMEOUT(windowCount(), 1, 30000);
        const int pid = browsers(m_tag).value(0);
        m_x.destroy(m_x.windowsOf(pid).value(0));
        QTRY_VERIFY_WITH_TIMEOUT(testprocesses::tagged(m_tag).isEmpty(), 15000);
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
