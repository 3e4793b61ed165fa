// The window chrome on a real X display with a window manager: the frame's look follows real
// window activation, dragging the program's title bar moves its window, and its close button
// ends the process. The pointer is driven through the X test extension, as a user's hand.

#include "skin/xp_canvas.h"
#include "tests/support/processes.h"

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// The few X calls the test needs, resolved at run time from the libraries every X desktop has
// (no development headers needed).
class XDriver
{
public:
    using Window = unsigned long;
    using Atom = unsigned long;

    XDriver()
    {
        m_x11.setFileNameAndVersion(QStringLiteral("X11"), 6);
        m_xtst.setFileNameAndVersion(QStringLiteral("Xtst"), 6);
        if (!m_x11.load() || !m_xtst.load())
            return;
        resolve(m_x11, "XOpenDisplay", m_open);
        resolve(m_x11, "XCloseDisplay", m_close);
        resolve(m_x11, "XDefaultRootWindow", m_root);
        resolve(m_x11, "XInternAtom", m_atom);
        resolve(m_x11, "XGetWindowProperty", m_property);
        resolve(m_x11, "XFree", m_free);
        resolve(m_x11, "XTranslateCoordinates", m_translate);
        resolve(m_x11, "XSync", m_sync);
        resolve(m_x11, "XSendEvent", m_send);
        resolve(m_xtst, "XTestFakeMotionEvent", m_motion);
        resolve(m_xtst, "XTestFakeButtonEvent", m_button);
        resolve(m_x11, "XSetErrorHandler", m_onError);
        // A window that has gone (a stale property names one) is an empty answer, not the end
        // of the process, which is what Xlib's own handler makes of it.
        if (m_onError)
            m_onError([](void *, void *) { return 0; });
        if (m_open && m_close && m_root && m_atom && m_property && m_free && m_translate &&
            m_sync && m_send && m_motion && m_button && m_onError)
            m_display = m_open(nullptr);
    }
    ~XDriver()
    {
        if (m_display)
            m_close(m_display);
    }
    bool ok() const { return m_display != nullptr; }

    // Whether a window manager is running. The root window's check property outlives the
    // manager that set it (an earlier test's openbox leaves it behind), so it counts only
    // while the window it names is alive and names itself, as a running manager keeps it.
    bool windowManagerRunning()
    {
        const QList<Window> check = windows(root(), "_NET_SUPPORTING_WM_CHECK");
        return !check.isEmpty() && windows(check.first(), "_NET_SUPPORTING_WM_CHECK") == check;
    }

    // The managed top-level window of a process with the given title.
    Window findWindow(qint64 pid, const QString &title)
    {
        for (Window w : windows(root(), "_NET_CLIENT_LIST")) {
            const QList<unsigned long> pids = cardinals(w, "_NET_WM_PID");
            if (!pids.isEmpty() && qint64(pids.first()) == pid && text(w, "_NET_WM_NAME") == title)
                return w;
        }
        return 0;
    }

    // A window's client origin on the screen.
    QPoint origin(Window w)
    {
        int x = 0, y = 0;
        Window child = 0;
        m_translate(m_display, w, root(), 0, 0, &x, &y, &child);
        return {x, y};
    }

    // ICCCM state the window manager keeps on a window: 1 normal, 3 iconic.
    unsigned long wmState(Window w) { return cardinals(w, "WM_STATE").value(0); }
    // Whether the window's _NET_WM_STATE holds the named state.
    bool hasNetState(Window w, const char *state)
    {
        return windows(w, "_NET_WM_STATE").contains(m_atom(m_display, state, 0));
    }
    // Whether the window manager lists the window among those a task bar shows or hides.
    bool listed(Window w) { return windows(root(), "_NET_CLIENT_LIST").contains(w); }
    // What a task bar sends when the user clicks the window's entry.
    void activate(Window w)
    {
        union {
            struct
            {
                int type;
                unsigned long serial;
                int sendEvent;
                void *display;
                Window window;
                Atom messageType;
                int format;
                long data[5];
            } message;
            long size[24]; // an XEvent
        } event{};
        event.message.type = 33; // ClientMessage
        event.message.window = w;
        event.message.messageType = m_atom(m_display, "_NET_ACTIVE_WINDOW", 0);
        event.message.format = 32;
        event.message.data[0] = 2; // from a pager or task bar
        const long substructure = (1L << 19) | (1L << 20);
        m_send(m_display, root(), 0, substructure, &event);
        m_sync(m_display, 0);
    }

    void moveTo(QPoint p)
    {
        m_motion(m_display, -1, p.x(), p.y(), 0);
        m_sync(m_display, 0);
    }
    void button(unsigned button, bool press)
    {
        m_button(m_display, button, press ? 1 : 0, 0);
        m_sync(m_display, 0);
    }

private:
    template <typename F> void resolve(QLibrary &lib, const char *name, F &f)
    {
        f = reinterpret_cast<F>(lib.resolve(name));
    }
    Window root() { return m_root(m_display); }
    QByteArray property(Window w, const char *name, int &format)
    {
        Atom type = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        format = 0;
        if (m_property(m_display, w, m_atom(m_display, name, 0), 0, 4096, 0, 0, &type, &format,
                       &items, &after, &data) != 0 ||
            !data)
            return {};
        // 32-bit items come as longs.
        const int size = format == 32 ? int(sizeof(long)) : format / 8;
        QByteArray out(reinterpret_cast<const char *>(data), int(items) * size);
        m_free(data);
        return out;
    }
    QList<unsigned long> cardinals(Window w, const char *name)
    {
        int format = 0;
        const QByteArray data = property(w, name, format);
        QList<unsigned long> out;
        if (format != 32)
            return out;
        for (int i = 0; i + int(sizeof(long)) <= data.size(); i += int(sizeof(long)))
            out << *reinterpret_cast<const unsigned long *>(data.constData() + i);
        return out;
    }
    QList<Window> windows(Window w, const char *name) { return cardinals(w, name); }
    QString text(Window w, const char *name)
    {
        int format = 0;
        return QString::fromUtf8(property(w, name, format));
    }

    QLibrary m_x11;
    QLibrary m_xtst;
    void *m_display = nullptr;
    void *(*m_open)(const char *) = nullptr;
    int (*m_close)(void *) = nullptr;
    Window (*m_root)(void *) = nullptr;
    Atom (*m_atom)(void *, const char *, int) = nullptr;
    int (*m_property)(void *, Window, Atom, long, long, int, Atom, Atom *, int *, unsigned long *,
                      unsigned long *, unsigned char **) = nullptr;
    int (*m_free)(void *) = nullptr;
    int (*m_translate)(void *, Window, Window, int, int, int *, int *, Window *) = nullptr;
    int (*m_sync)(void *, int) = nullptr;
    int (*m_send)(void *, Window, int, long, void *) = nullptr;
    int (*m_motion)(void *, int, int, int, unsigned long) = nullptr;
    int (*m_button)(void *, unsigned, int, unsigned long) = nullptr;
    using ErrorHandler = int (*)(void *, void *);
    ErrorHandler (*m_onError)(ErrorHandler) = nullptr;
};

const QString kTitle = QStringLiteral("Pelvarin   V1.3");
constexpr QPoint kTitlePoint{200, 15};     // on the title bar, clear of caption and buttons
constexpr QPoint kCloseButton{442, 15};    // the middle of xptopbuttons1
constexpr QPoint kMinimiseButton{418, 15}; // the middle of xptopbuttons3

} // namespace

class TstE2eChrome : public QObject
{
    Q_OBJECT

    std::unique_ptr<XDriver> m_x;
    QProcess m_windowManager;
    QByteArray m_tag;

    // Starts the program and waits until its main window is managed; returns the window.
    XDriver::Window startProgram(QProcess &program)
    {
        program.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/pelvarin"));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        if (!program.waitForStarted(10000))
            return 0;
        XDriver::Window w = 0;
        (void)QTest::qWaitFor(
            [&] {
                w = m_x->findWindow(program.processId(), kTitle);
                return w != 0;
            },
            20000);
        // Let it settle where the window manager put it.
        QTest::qWait(500);
        return w;
    }

    void drag(QPoint from, QPoint by, unsigned button)
    {
        m_x->moveTo(from);
        QTest::qWait(100);
        m_x->button(button, true);
        QTest::qWait(200);
        for (int i = 1; i <= 10; ++i) {
            m_x->moveTo(from + by * i / 10);
            QTest::qWait(30);
        }
        QTest::qWait(100);
        m_x->button(button, false);
        QTest::qWait(300);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (run under xvfb-run)");
        m_x = std::make_unique<XDriver>();
        QVERIFY2(m_x->ok(), "cannot drive the X display");
        m_tag = testprocesses::tagThisProcess();
        if (!m_x->windowManagerRunning()) {
            m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            QVERIFY2(m_windowManager.waitForStarted(10000), "openbox is needed");
            QVERIFY(QTest::qWaitFor([&] { return m_x->windowManagerRunning(); }, 10000));
            // It announces itself before it has finished starting: give it a moment to take
            // over the windows it will manage.
            QTest::qWait(1000);
        }
    }

    void cleanupTestCase()
    {
        if (!m_tag.isEmpty())
            QVERIFY(testprocesses::endTagged(m_tag));
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            if (!m_windowManager.waitForFinished(5000)) {
                m_windowManager.kill();
                m_windowManager.waitForFinished(5000);
            }
        }
    }

    // Another window taking the activation turns the frame inactive; coming back turns it
    // active again.
    void lookFollowsWindowActivation()
    {
        QWidget host(nullptr, Qt::Window | Qt::FramelessWindowHint);
        host.setGeometry(60, 60, 466, 409);
        auto *frame = new xp_canvas(&host);
        frame->setGeometry(0, 0, 465, 409);
        frame->setCaption(kTitle);
        frame->setFixed_Single(true);
        const auto *title = frame->findChild<platform::DrawnSurface *>(QStringLiteral("pictop"));
        auto *edit = new QLineEdit(frame);
        edit->setGeometry(40, 80, 200, 24);
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(600, 300, 300, 200);

        const QRgb activeTitle = xp_canvas::activePieces().top.pixel(30, 12) & 0xffffff;
        const QRgb inactiveTitle = xp_canvas::inactivePieces().top.pixel(30, 12) & 0xffffff;
        QVERIFY(activeTitle != inactiveTitle);

        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &host);
        QTRY_VERIFY(frame->ActiveLook());
        QCOMPARE(title->pixelAt(200, 12), activeTitle);
        QTest::qWait(200);
        const QString shots = qEnvironmentVariable("PELVARIN_SCREENSHOTS");
        if (!shots.isEmpty())
            host.screen()->grabWindow(0).save(QDir(shots).filePath(QStringLiteral("active.png")));

        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        other.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &other);
        QTRY_VERIFY(!frame->ActiveLook());
        QCOMPARE(title->pixelAt(200, 12), inactiveTitle);
        QTest::qWait(200);
        if (!shots.isEmpty())
            host.screen()->grabWindow(0).save(QDir(shots).filePath(QStringLiteral("inactive.png")));

        // A click into the frame's window activates it again.
        const QPoint inside = host.mapToGlobal(QPoint(300, 200));
        m_x->moveTo(inside);
        m_x->button(1, true);
        m_x->button(1, false);
        QTRY_VERIFY(QApplication::activeWindow() == &host);
        QTRY_VERIFY(frame->ActiveLook());
        QCOMPARE(title->pixelAt(200, 12), activeTitle);
    }

    void titleBarDragMovesTheWindow_data()
    {
        QTest::addColumn<unsigned>("button");
        QTest::newRow("left button") << 1u;
        QTest::newRow("right button") << 3u;
    }
    void titleBarDragMovesTheWindow()
    {
        QFETCH(unsigned, button);
        QProcess program;
        const XDriver::Window w = startProgram(program);
        QVERIFY2(w, "the program's window did not appear");
        const QPoint before = m_x->origin(w);
        drag(before + kTitlePoint, QPoint(60, 40), button);
        QTRY_COMPARE(m_x->origin(w), before + QPoint(60, 40));
        // A drag inside the window (not on the title bar) moves nothing.
        drag(m_x->origin(w) + QPoint(200, 300), QPoint(-50, -30), 1);
        QCOMPARE(m_x->origin(w), before + QPoint(60, 40));
        program.kill();
        program.waitForFinished(5000);
    }

    // The minimise button iconifies the window; it keeps its task bar entry (the window does
    // not ask to be left out of the task bar) and comes back when that entry is clicked.
    void minimiseKeepsTheWindowRestorable()
    {
        QProcess program;
        const XDriver::Window w = startProgram(program);
        QVERIFY2(w, "the program's window did not appear");
        QCOMPARE(m_x->wmState(w), 1ul);
        QVERIFY(!m_x->hasNetState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        m_x->moveTo(m_x->origin(w) + kMinimiseButton);
        QTest::qWait(100);
        m_x->button(1, true);
        QTest::qWait(50);
        m_x->button(1, false);
        QTRY_COMPARE_WITH_TIMEOUT(m_x->wmState(w), 3ul, 30000);
        QVERIFY(!m_x->hasNetState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(m_x->listed(w));
        m_x->activate(w);
        QTRY_COMPARE_WITH_TIMEOUT(m_x->wmState(w), 1ul, 30000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(5000);
    }

    void closeButtonEndsTheProcess()
    {
        QProcess program;
        const XDriver::Window w = startProgram(program);
        QVERIFY2(w, "the program's window did not appear");
        m_x->moveTo(m_x->origin(w) + kCloseButton);
        QTest::qWait(100);
        m_x->button(1, true);
        QTest::qWait(50);
        m_x->button(1, false);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(TstE2eChrome)
#include "tst_e2e_chrome.moc"
