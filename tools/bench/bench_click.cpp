// bench_click: the browser paths timed from where the user starts them, a click through the X
// server (xdotool, as the user's pointer) on the real main window of the program, shown on the
// display with a window manager, to the request's arrival at a loopback server:
//   - a later search window: "搜索>>" of the advanced page while the browser runs;
//   - the first search window: the same click with no browser running;
//   - the first online check: "查询>>" of the online-check page, the program's first page.
// Each against a floor measured in the same run and clicked the same way, on a bare window of
// this bench: for later windows, a warm bare engine, told on a pipe, that opens one window
// with a memory-only profile of its own per request; for the first window, a cold bare engine
// process started at the click (start to POST); for the online check, a cold bare process
// started at the click that shows the page in a QML web view (start to GET).
//
//   xvfb-run -a -s "-screen 0 1024x768x24" bench_click [rounds] [later]
//
// rounds (7 unless given) start the program afresh, after one round that is not counted;
// each round times one first window, `later` (3) later windows and one online check on each
// side. Prints medians and the spread (lowest to highest). A click's time starts as xdotool
// is started to make it, on both sides alike; the window is raised and the pointer moved over
// the button before, untimed. Needs xdotool and openbox.
//
// Below the rows, the hops of a later search window, each a median in ms from the click: the
// program's and its browser's marks ("pelvarin.timing", turned on for this run) and the
// floor's own, on the same monotonic clock.
// With PELVARIN_BENCH_ROUNDS set, each click's hops go to standard error as well.

#include "browser/engine/engine.h"
#include "platform/logging.h"
#include "tools/bench/benchsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <map>

namespace {

// Ms from a click to each hop, by hop, over the clicks of one path.
using HopFigures = std::map<QString, std::vector<double>>;

// The hops' medians, in the order of their median.
QString hopTable(const HopFigures &figures)
{
    QStringList hops;
    for (const auto &entry : figures)
        hops << entry.first;
    std::sort(hops.begin(), hops.end(), [&figures](const QString &a, const QString &b) {
        return bench::median(figures.at(a)) < bench::median(figures.at(b));
    });
    QString out;
    for (const QString &hop : hops)
        out += QStringLiteral(" %1 %2").arg(hop).arg(bench::median(figures.at(hop)), 0, 'f', 1);
    return out;
}

// Marks "hop NAME MICROSECONDS" read from processes' standard error (other lines pass on to
// this bench's), and the ms from a click to each hop's first mark after it.
class Hops
{
public:
    void read(QProcess &process)
    {
        process.setReadChannel(QProcess::StandardError);
        QObject::connect(&process, &QProcess::readyReadStandardError, &process, [this, &process] {
            while (process.canReadLine()) {
                const QByteArray line = process.readLine();
                const QList<QByteArray> f = line.trimmed().split(' ');
                if (f.size() == 3 && f[0] == "hop")
                    m_marks.push_back({QString::fromLatin1(f[1]), f[2].toLongLong()});
                else
                    std::fputs(line.constData(), stderr);
            }
        });
    }
    void mark(const char *hop)
    {
        m_marks.push_back({QString::fromLatin1(hop), platform::markClockUs()});
    }
    // Takes the marks made since the click at `clickUs` into `figures`, with the server's own
    // (the request's arrival, the page's first frame), and forgets them.
    void take(qint64 clickUs, const std::map<QString, qint64> &server, bool counted,
              HopFigures &figures)
    {
        std::map<QString, qint64> first;
        for (const auto &[hop, us] : m_marks) {
            if (us >= clickUs && !first.count(hop))
                first[hop] = us;
        }
        m_marks.clear();
        if (!counted)
            return;
        for (const auto &[hop, us] : server)
            first[hop] = us;
        for (const auto &[hop, us] : first)
            figures[hop].push_back((us - clickUs) / 1e3);
        if (qEnvironmentVariableIsSet("PELVARIN_BENCH_ROUNDS")) {
            std::vector<std::pair<qint64, QString>> inOrder;
            for (const auto &[hop, us] : first)
                inOrder.push_back({us, hop});
            std::sort(inOrder.begin(), inOrder.end());
            QString line;
            for (const auto &[us, hop] : inOrder)
                line += QStringLiteral(" %1 %2").arg(hop).arg((us - clickUs) / 1e3, 0, 'f', 1);
            std::fprintf(stderr, "round's hops:%s\n", qPrintable(line));
        }
    }

private:
    std::vector<std::pair<QString, qint64>> m_marks;
};

const QByteArray kBody = "oicq_no=123";

// Where a user clicks on the main window at scale 1, from its top-left corner.
const QPoint kSearchButton(285, 372); // "搜索>>" of the advanced page, shown at start
const QPoint kStatusTab(233, 97);     // "QQ在线查询"
const QPoint kStatusNumber(205, 208); // "QQ号码", the number field of the online-check page
const QPoint kStatusButton(356, 160); // "查询>>"

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        qFatal("bench_click: %s %s did not end", qPrintable(program),
               qPrintable(arguments.join(' ')));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Raises a window and moves the pointer over a point of the screen (neither timed), then
// starts a click there; returns the server's clock at the start of the click.
qint64 clickAt(bench::Server &server, const QString &window, QPoint at)
{
    run("xdotool", {"windowactivate", "--sync", window});
    // Not "mousemove --sync": it waits for the pointer to move, which takes seconds when the
    // pointer is there already (a later click on the same button).
    run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
    const QString there = QStringLiteral("x:%1 y:%2 ").arg(at.x()).arg(at.y());
    if (!bench::waitUntil([&] { return run("xdotool", {"getmouselocation"}).startsWith(there); },
                          5000))
        qFatal("bench_click: the pointer did not reach %d,%d", at.x(), at.y());
    const qint64 start = server.clock.nsecsElapsed();
    QProcess::startDetached("xdotool", {"click", "1"});
    return start;
}

// Ends the bench with a message; the screen at that moment goes to bench_click-failure.png
// where ImageMagick is at hand.
[[noreturn]] void fail(const char *what)
{
    QProcess::execute("import", {"-window", "root", "bench_click-failure.png"}); // ImageMagick
    qFatal("bench_click: %s (screen in bench_click-failure.png)", what);
}

QPoint windowPlace(const QString &window)
{
    QPoint p;
    for (const QString &line :
         run("xdotool", {"getwindowgeometry", "--shell", window}).split('\n')) {
        if (line.startsWith("X="))
            p.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            p.setY(line.mid(2).toInt());
    }
    return p;
}

struct Samples
{
    std::vector<double> first, later, check;    // ms, click to the request
    std::vector<double> laterShown, checkShown; // ms, click to the page's first frame
};

QString spread(const std::vector<double> &v)
{
    if (v.empty())
        return {};
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 ms (%2-%3, n=%4)")
        .arg(bench::median(v), 0, 'f', 0)
        .arg(*lo, 0, 'f', 0)
        .arg(*hi, 0, 'f', 0)
        .arg(v.size());
}

// The floor's click target: a bare window that runs an action on the release of a click.
class Target : public QWidget
{
public:
    std::function<void()> onRelease;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (onRelease)
            onRelease();
    }
};

// --engine URL: a bare engine that opens a window posting to URL at once, and one more for
// every address read on standard input; each window has a memory-only profile of its own.
int bareEngine(const QString &first)
{
    bench::openPostWindow(QUrl(first), kBody);
    QObject owner;
    bench::readLines(&owner, [](const QByteArray &line) {
        std::fprintf(stderr, "hop read %lld\n", platform::markClockUs());
        QWebEngineView *view = bench::openPostWindow(QUrl(QString::fromUtf8(line)), kBody);
        std::fprintf(stderr, "hop shown %lld\n", platform::markClockUs());
        QObject::connect(view, &QWebEngineView::loadStarted,
                         [] { std::fprintf(stderr, "hop load %lld\n", platform::markClockUs()); });
        QTimer::singleShot(
            0, [] { std::fprintf(stderr, "hop loop %lld\n", platform::markClockUs()); });
    });
    return QApplication::exec();
}

// --view URL: a bare QML web view showing URL, in a QQuickView as the program's module has it.
int bareView(const QString &url)
{
    std::fprintf(stderr, "hop start %lld\n", platform::markClockUs());
    QTemporaryFile qml(QDir::tempPath() + "/bench_click-XXXXXX.qml");
    if (!qml.open())
        return 1;
    qml.write("import QtQuick\nimport QtWebEngine\nWebEngineView { url: \"" + url.toUtf8() +
              "\" }\n");
    qml.close();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    view.resize(400, 300);
    view.show();
    std::fprintf(stderr, "hop view %lld\n", platform::markClockUs());
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    browser::prepareForWebEngine();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--engine")
        return bareEngine(args.value(2));
    if (args.value(1) == "--view")
        return bareView(args.value(2));

    const int rounds = args.size() > 1 ? std::max(1, args.value(1).toInt()) : 7;
    const int later = args.size() > 2 ? std::max(1, args.value(2).toInt()) : 3;
    const QString program = QCoreApplication::applicationDirPath() + "/pelvarin";
    const QString self = QCoreApplication::applicationFilePath();

    // The window manager carries no tag: the end of each side leaves it running.
    QProcess windowManager;
    windowManager.start("openbox", {"--sm-disable"});
    if (!windowManager.waitForStarted(10000))
        fail("openbox is needed");
    bench::pause(1000);

    // Every process of a run carries a tag; the program's browser listens in a runtime
    // directory of this run, away from any browser the user has open.
    const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv("PELVARIN_TEST_TAG", tag);
    const QByteArray entry = "PELVARIN_TEST_TAG=" + tag;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    bench::Server server;
    const qint64 serverStartUs = platform::markClockUs() - server.clock.nsecsElapsed() / 1000;
    qputenv("QT_LOGGING_RULES", "pelvarin.timing.debug=true");
    Hops programHops, floorHops;
    HopFigures programLater, floorLater, programCheck, floorCheck;
    Target target;
    target.setWindowTitle("bench_click target");
    target.resize(120, 60);
    target.show();
    if (!QTest::qWaitForWindowExposed(&target))
        fail("the target window was not shown");
    const QString targetWindow = QString::number(target.winId());

    Samples programSide, floorSide;
    for (int round = 0; round <= rounds; ++round) {
        Samples &p = programSide, &f = floorSide;
        const bool counted = round > 0;
        // Clicks `at` on `window` and notes the time to the next POST (or GET) at the server,
        // and with `shown` to the page's first frame on screen.
        enum Request { Post, Get };
        // With `hops`, the marks made since the click count too.
        auto timeClick = [&](const QString &window, QPoint at, Request request,
                             std::vector<double> &into, const char *failure, Hops *hops = nullptr,
                             HopFigures *hopFigures = nullptr,
                             std::vector<double> *shown = nullptr) {
            const int &count = request == Post ? server.posts : server.gets;
            const int before = count;
            const int framesBefore = server.frames;
            const qint64 start = clickAt(server, window, at);
            if (!bench::waitUntil([&] { return count > before; }))
                fail(failure);
            const qint64 arrived = request == Post ? server.lastPostNs : server.lastGetNs;
            if (counted)
                into.push_back((arrived - start) / 1e6);
            std::map<QString, qint64> serverHops{{"request", serverStartUs + arrived / 1000}};
            if (shown) {
                if (!bench::waitUntil([&] { return server.frames > framesBefore; }))
                    fail("the page did not show");
                if (counted)
                    shown->push_back((server.lastFrameNs - start) / 1e6);
                serverHops["on-screen"] = serverStartUs + server.lastFrameNs / 1000;
            }
            if (hops) {
                bench::pause(100); // the marks come on a pipe
                hops->take(serverStartUs + start / 1000, serverHops, counted, *hopFigures);
            }
        };

        // --- the program ---
        QProcess pelvarin;
        programHops.read(pelvarin);
        pelvarin.start(program, {"--friend-host", server.host(), "--status-host1", server.host(),
                                 "--status-host2", server.host()});
        if (!pelvarin.waitForStarted(10000))
            qFatal("bench_click: cannot start %s", qPrintable(program));
        const QString main =
            run("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                            QString::number(pelvarin.processId()), "--name", "^Pelvarin"})
                .split('\n')
                .value(0);
        bench::pause(500);
        const QPoint corner = windowPlace(main);
        timeClick(main, corner + kSearchButton, Post, p.first,
                  "the program's first search did not post");
        for (int i = 0; i < later; ++i) {
            bench::pause(500);
            timeClick(main, corner + kSearchButton, Post, p.later, "a later search did not post",
                      &programHops, &programLater, &p.laterShown);
        }
        bench::pause(500);
        clickAt(server, main, corner + kStatusTab);
        bench::pause(500);
        clickAt(server, main, corner + kStatusNumber);
        bench::pause(200);
        run("xdotool", {"type", "12345"});
        bench::pause(200);
        timeClick(main, corner + kStatusButton, Get, p.check,
                  "the program's online check did not reach the server", &programHops,
                  &programCheck, &p.checkShown);
        bench::pause(500);
        bench::endTagged(entry);
        pelvarin.waitForFinished(5000);

        // --- the floors ---
        const QPoint middle = target.mapToGlobal(target.rect().center());
        QProcess engine;
        floorHops.read(engine);
        target.onRelease = [&] {
            engine.start(self, {"--engine", server.url()});
        };
        timeClick(targetWindow, middle, Post, f.first, "the cold bare engine did not post");
        target.onRelease = [&] {
            floorHops.mark("release");
            engine.write(server.url().toUtf8() + '\n');
        };
        for (int i = 0; i < later; ++i) {
            bench::pause(500);
            timeClick(targetWindow, middle, Post, f.later, "the warm bare engine did not post",
                      &floorHops, &floorLater, &f.laterShown);
        }
        bench::pause(500);
        bench::endTagged(entry);
        engine.waitForFinished(5000);

        QProcess view;
        floorHops.read(view);
        target.onRelease = [&] {
            floorHops.mark("release");
            view.start(self, {"--view", server.url().replace("/post", "/status")});
        };
        timeClick(targetWindow, middle, Get, f.check, "the bare view did not reach the server",
                  &floorHops, &floorCheck, &f.checkShown);
        bench::pause(500);
        bench::endTagged(entry);
        view.waitForFinished(5000);
        target.onRelease = {};
    }
    windowManager.kill();
    windowManager.waitForFinished();

    std::printf("rounds: %d (after one not counted), later windows a round: %d\n", rounds, later);
    std::printf("%-36s %-26s %-26s %s\n", "click to request", "program", "floor", "ratio");
    auto row = [](const char *what, const std::vector<double> &prog,
                  const std::vector<double> &floor) {
        std::printf("%-36s %-26s %-26s %.2fx\n", what, qPrintable(spread(prog)),
                    qPrintable(spread(floor)), bench::median(prog) / bench::median(floor));
    };
    row("later search window (POST)", programSide.later, floorSide.later);
    row("first search window (POST)", programSide.first, floorSide.first);
    row("first online check (GET)", programSide.check, floorSide.check);
    row("later search window (on screen)", programSide.laterShown, floorSide.laterShown);
    row("first online check (on screen)", programSide.checkShown, floorSide.checkShown);
    std::printf("first online check on screen, each round's ratio:");
    for (size_t i = 0; i < programSide.checkShown.size() && i < floorSide.checkShown.size(); ++i)
        std::printf(" %.2f", programSide.checkShown[i] / floorSide.checkShown[i]);
    std::printf("\n");
    std::printf("hops of a later search window, median ms from the click:\n");
    std::printf("  program:%s\n", qPrintable(hopTable(programLater)));
    std::printf("  floor:  %s\n", qPrintable(hopTable(floorLater)));
    std::printf("hops of the first online check, median ms from the click:\n");
    std::printf("  program:%s\n", qPrintable(hopTable(programCheck)));
    std::printf("  floor:  %s\n", qPrintable(hopTable(floorCheck)));
    return 0;
}
