// bench_browser: what search windows cost. The program's way (searches handed to the resident
// browser process, the first one starting it) against a reference that opens the same windows
// the same way (a new top-level QWebEngineView per request, with a memory-only profile
// without cache) in a warm process of its own that gets each request on a pipe. Measures the time
// from the request to the POST reaching a local HTTP server, first window and later ones, and the
// memory (proportional set size) of every process of each side once all windows are open.
//
//   xvfb-run -a bench_browser [windows] [rounds] [pause]
//
// pause (ms, 200 unless given) passes between one window's POST and the next request, as
// between two clicks; 0 opens each window while the previous page is still loading.
//
// The reference gives every window a memory-only profile of its own, as the program does; a
// second variant shares one profile, to show what a profile per window costs. Both run in
// this bench's process, with the engine prepared as the program prepares it. The floor of the
// ratios is a third side, bench_barebrowser: the same windows opened by a program of Qt's
// defaults alone, as anyone's program would make them. The times start at the call:
// bench_click times the same paths from the user's click. With PELVARIN_BENCH_PROCESSES set,
// each process's PSS is printed on standard error.

#include "browser/client/browserwindow.h"
#include "browser/engine/engine.h"
#include "tools/bench/benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWebEngineProfile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray kBody = "oicq_no=123";
const QString kHeader = QStringLiteral("Content-type: application/x-www-form-urlencoded\n\r");

using bench::endTagged;
using bench::median;
using bench::Server;
using bench::taggedPssKb;

struct Side
{
    std::vector<double> first; // ms, one per round
    std::vector<double> later; // ms, every later window of every round
    std::vector<long> pssKb;   // one per round
};

// Times each request from its start to the POST at the server.
int g_pauseMs = 200;

template <typename Open> bool timeWindows(Server &server, int windows, Side &side, Open open)
{
    for (int i = 0; i < windows; ++i) {
        const int before = server.posts;
        const qint64 start = server.clock.nsecsElapsed();
        open();
        if (!bench::waitUntil([&] { return server.posts > before; }))
            return false;
        (i == 0 ? side.first : side.later).push_back((server.lastPostNs - start) / 1e6);
        bench::pause(g_pauseMs);
    }
    return true;
}

// Reference mode: opens a window for every address read from standard input.
int reference(bool profilePerWindow)
{
    QWebEngineProfile shared;
    shared.setHttpCacheType(QWebEngineProfile::NoCache);
    QObject owner;
    bench::readLines(&owner, [&](const QByteArray &line) {
        bench::openPostWindow(QUrl(QString::fromUtf8(line)), kBody,
                              profilePerWindow ? nullptr : &shared);
    });
    std::puts("ready");
    std::fflush(stdout);
    return QApplication::exec();
}

void report(const char *what, const Side &side, const Side &ref)
{
    const double first = median(side.first), later = median(side.later);
    const double refFirst = median(ref.first), refLater = median(ref.later);
    const double pss = median(std::vector<double>(side.pssKb.begin(), side.pssKb.end())) / 1024;
    const double refPss = median(std::vector<double>(ref.pssKb.begin(), ref.pssKb.end())) / 1024;
    std::printf(
        "%-34s first %5.0f ms (%.2fx), later median %4.0f ms (%.2fx), PSS %4.0f MB (%.2fx)\n", what,
        first, first / refFirst, later, later / refLater, pss, pss / refPss);
}

} // namespace

int main(int argc, char *argv[])
{
    browser::prepareForWebEngine();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--reference") == 0)
        return reference(argc > 2 && qstrcmp(argv[2], "per-window") == 0);

    const int windows = argc > 1 ? std::max(2, atoi(argv[1])) : 6;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 1;
    g_pauseMs = argc > 3 ? std::max(0, atoi(argv[3])) : 200;
    // Every process of a run carries a tag, and the program's browser listens in a runtime
    // directory of this run, away from any browser the user has open.
    const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv("PELVARIN_TEST_TAG", tag);
    const QByteArray entry = "PELVARIN_TEST_TAG=" + tag;
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    Server server;

    Side program, shared, perWindow, bare;
    for (int round = 0; round < rounds; ++round) {
        // The program's way: the first search starts the browser, later ones are handed over.
        if (!timeWindows(server, windows, program, [&] {
                browser::InternetExplorer ie;
                ie.setVisible(true);
                ie.Navigate(server.url(), 14, kBody, kHeader);
            }))
            return 1;
        QTest::qWait(1500);
        program.pssKb.push_back(taggedPssKb(entry));
        endTagged(entry);

        for (Side *side : {&shared, &perWindow, &bare}) {
            QProcess ref;
            if (side == &bare) {
                ref.setProgram(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/bench_barebrowser"));
            } else {
                ref.setProgram(QCoreApplication::applicationFilePath());
                ref.setArguments({"--reference", side == &shared ? "shared" : "per-window"});
            }
            ref.setProcessChannelMode(QProcess::SeparateChannels);
            ref.start();
            if (!ref.waitForReadyRead(30000))
                return 1;
            if (!timeWindows(server, windows, *side,
                             [&] { ref.write(server.url().toUtf8() + '\n'); }))
                return 1;
            QTest::qWait(1500);
            side->pssKb.push_back(taggedPssKb(entry));
            ref.closeWriteChannel();
            endTagged(entry);
            ref.waitForFinished(5000);
        }
    }

    std::printf("windows: %d, rounds: %d, pause %d ms; medians, ratios against the bare "
                "engine (a profile per window, as the program's windows have)\n",
                windows, rounds, g_pauseMs);
    report("bare engine (bench_barebrowser)", bare, bare);
    report("reference, a profile per window", perWindow, bare);
    report("reference, one shared profile", shared, bare);
    report("program (resident browser)", program, bare);
    const auto spread = [](const Side &side) {
        const auto [low, high] = std::minmax_element(side.pssKb.begin(), side.pssKb.end());
        return QStringLiteral("%1-%2 MB").arg(*low / 1024).arg(*high / 1024);
    };
    std::printf("PSS spread over the rounds: program %s, bare engine %s\n",
                qPrintable(spread(program)), qPrintable(spread(bare)));
    return 0;
}
