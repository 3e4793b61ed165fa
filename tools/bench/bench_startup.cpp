// bench_startup: what starting the program costs, against two floors measured in the same run:
// - the bare window (barewindow.h): a frameless window of the same size with one label;
// - the twin (twinwindow.h, the program bench_startup_twin): the same controls made by Qt's own
// widgets from the window
//   definition, with the same fonts and the frame's and banner's pictures, every page made at
//   start as a designer form makes them (the program makes a page when it is first shown).
// Each round starts all three, in an order that turns from round to round, as processes that
// show their window, grab it and write the grab as a PNG into a pipe. Reports the median and
// the spread (lowest-highest) of:
// - the first frame: from the start of the process to its "frame" mark (pelvarin.timing),
//   made as soon as the window is grabbed;
// - the PNG written: to the first byte in the pipe. The program's PNG is some 44 KB, the
//   bare window's 5 KB, and the first bytes leave once 16 KB are encoded, so this figure
//   favours the larger grabs by part of their encoding; the frame mark does not depend on it;
// - the peak memory and the CPU time of the whole run;
// and the ratios of the program to each floor.
//
//   xvfb-run -a bench_startup [rounds]
// (run from the build's bin folder, or give PELVARIN=/path/to/pelvarin)

#include "platform/logging.h"
#include "tools/bench/barewindow.h"
#include "tools/bench/floorwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double frameMs = -1; // start to the frame grabbed (the child's "frame" mark)
    double ms = -1;      // start to the first byte of the PNG
    long maxRssKb = 0;   // peak resident memory of the whole run
    double cpuMs = 0;    // CPU time of the whole run, less disturbed by a busy machine
};

// The time of the "hop frame MICROSECONDS" mark in what the child wrote, or -1.
qint64 frameMark(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype at = line.indexOf("hop frame ");
        if (at >= 0)
            return line.mid(at + 10).trimmed().toLongLong();
    }
    return -1;
}

// Starts the program with its grab going into a pipe; times the frame mark and the grab's
// first byte.
Run runOnce(const QByteArray &program, QList<QByteArray> args, const QByteArray &fifo)
{
    const int fd = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    int err[2];
    if (::pipe(err) != 0)
        return {};
    args << fifo;
    QElapsedTimer t;
    t.start();
    const qint64 startUs = platform::markClockUs();
    const pid_t pid = fork();
    if (pid == 0) {
        ::dup2(err[1], 2);
        ::close(err[0]);
        ::close(err[1]);
        std::vector<char *> argv{const_cast<char *>(program.constData())};
        for (const QByteArray &a : args)
            argv.push_back(const_cast<char *>(a.constData()));
        argv.push_back(nullptr);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    ::close(err[1]);
    Run run;
    pollfd p{fd, POLLIN, 0};
    char buffer[65536];
    bool first = true;
    while (::poll(&p, 1, 30000) > 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0 && first) {
            run.ms = t.nsecsElapsed() / 1e6;
            first = false;
        }
        if (n == 0 && !first)
            break; // the writer closed the pipe
        if (n <= 0 && (p.revents & POLLHUP))
            break;
    }
    ::close(fd);
    // What the child writes to standard error is a few lines: it fits the pipe until now.
    QByteArray output;
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(err[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (const qint64 mark = frameMark(output); mark >= startUs)
        run.frameMs = (mark - startUs) / 1e3;
    run.maxRssKb = usage.ru_maxrss;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || run.ms < 0 || run.frameMs < 0)
        std::fprintf(stderr, "bench_startup: %s did not mark or write its first frame\n",
                     program.constData());
    return run;
}

struct Spread
{
    double median, lowest, highest;
};

template <typename T> Spread spread(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return {double(v[v.size() / 2]), double(v.front()), double(v.back())};
}

struct Subject
{
    const char *name;
    QByteArray program;
    QList<QByteArray> args;
    std::vector<Run> runs;

    template <typename F> std::vector<double> figure(F f) const
    {
        std::vector<double> v;
        for (const Run &r : runs)
            v.push_back(f(r));
        return v;
    }
};

void report(const Subject &s)
{
    const auto line = [](const char *what, const Spread &x, const char *unit, int decimals) {
        std::printf("  %-13s %.*f %s (%.*f-%.*f)\n", what, decimals, x.median, unit, decimals,
                    x.lowest, decimals, x.highest);
    };
    std::printf("%s:\n", s.name);
    line("first frame", spread(s.figure([](const Run &r) { return r.frameMs; })), "ms", 0);
    line("PNG written", spread(s.figure([](const Run &r) { return r.ms; })), "ms", 0);
    line("CPU", spread(s.figure([](const Run &r) { return r.cpuMs; })), "ms", 0);
    line("peak memory", spread(s.figure([](const Run &r) { return r.maxRssKb / 1024.0; })), "MB",
         1);
}

void ratios(const Subject &ours, const Subject &floor)
{
    const auto ratio = [&](auto f) {
        return spread(ours.figure(f)).median / spread(floor.figure(f)).median;
    };
    std::printf("ratio %s / %s: first frame %.2f, CPU %.2f, memory %.2f (PNG written %.2f)\n",
                ours.name, floor.name, ratio([](const Run &r) { return r.frameMs; }),
                ratio([](const Run &r) { return r.cpuMs; }),
                ratio([](const Run &r) { return double(r.maxRssKb); }),
                ratio([](const Run &r) { return r.ms; }));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--bare") == 0)
        return floorWindow(argc, argv, QString::fromLocal8Bit(argv[2]), makeBareWindow);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    const QFileInfo self(QString::fromLocal8Bit(argv[0]));
    QByteArray pelvarin = qgetenv("PELVARIN");
    if (pelvarin.isEmpty())
        pelvarin = QFile::encodeName(self.absoluteDir().filePath(QStringLiteral("pelvarin")));
    const QByteArray fifo =
        QFile::encodeName(QDir::temp().filePath(QStringLiteral("bench_startup.%1").arg(getpid())));
    if (::mkfifo(fifo.constData(), 0600) != 0) {
        std::perror("bench_startup: mkfifo");
        return 1;
    }

    // All three mark the grabbed frame under pelvarin.timing.
    qputenv("QT_LOGGING_RULES", "pelvarin.timing.debug=true");
    // The twin is a program of its own: linking the window's definition and pictures would
    // weigh on the bare window.
    const QByteArray bare = QFile::encodeName(self.absoluteFilePath());
    const QByteArray twin =
        QFile::encodeName(self.absoluteDir().filePath(QStringLiteral("bench_startup_twin")));
    Subject subjects[] = {{"bare window", bare, {"--bare"}, {}},
                          {"twin", twin, {"--twin"}, {}},
                          {"pelvarin", pelvarin, {"--screenshot"}, {}}};
    for (const Subject &s : subjects)
        runOnce(s.program, s.args, fifo); // warm the file cache for each
    constexpr int kSubjects = int(std::size(subjects));
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < kSubjects; ++k) {
            Subject &s = subjects[(i + k) % kSubjects];
            s.runs.push_back(runOnce(s.program, s.args, fifo));
        }
    }
    ::unlink(fifo.constData());
    std::printf("rounds: %d (median, lowest-highest)\n", rounds);
    for (const Subject &s : subjects)
        report(s);
    ratios(subjects[2], subjects[1]);
    ratios(subjects[2], subjects[0]);
    return 0;
}
