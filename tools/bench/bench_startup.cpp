// bench_startup: what starting the program costs, against a bare window (barewindow.h) in the
// same run. Each round starts both, alternated, as processes that show their window, grab it
// and write the grab as a PNG into a pipe. Reports medians of:
// - the first frame: from the start of the process to its "frame" mark (pelvarin.timing),
//   made as soon as the window is grabbed;
// - the PNG written: to the first byte in the pipe. The program's PNG is some 44 KB, the
//   floor's 5 KB, and the first bytes leave once 16 KB are encoded, so this figure favours
//   the program by part of its encoding; the frame mark does not depend on it;
// - the peak memory and the CPU time of the whole run;
// and the ratios of the program to the floor.
//
//   xvfb-run -a bench_startup [rounds]
// (run from the build's bin folder, or give PELVARIN=/path/to/pelvarin)

#include "platform/logging.h"
#include "tools/bench/barewindow.h"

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

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The reference: the bare window, grabbed once shown, as the program's --screenshot does.
int bareWindow(int argc, char *argv[], const QString &file)
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> w = makeBareWindow();
    w->show();
    QTimer::singleShot(0, w.get(), [&w, file] {
        const QPixmap frame = w->grab();
        platform::markHop("frame");
        QApplication::exit(frame.save(file, "PNG") ? 0 : 1);
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && qstrcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    const QByteArray self =
        QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath());
    QByteArray pelvarin = qgetenv("PELVARIN");
    if (pelvarin.isEmpty())
        pelvarin = QFile::encodeName(
            QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath("pelvarin"));
    const QByteArray fifo =
        QFile::encodeName(QDir::temp().filePath(QStringLiteral("bench_startup.%1").arg(getpid())));
    if (::mkfifo(fifo.constData(), 0600) != 0) {
        std::perror("bench_startup: mkfifo");
        return 1;
    }

    // Both mark the grabbed frame under pelvarin.timing.
    qputenv("QT_LOGGING_RULES", "pelvarin.timing.debug=true");
    std::vector<double> bareFrame, mainFrame, bareMs, mainMs, bareCpu, mainCpu;
    std::vector<long> bareKb, mainKb;
    runOnce(pelvarin, {"--screenshot"}, fifo); // warm the file cache for both
    runOnce(self, {"--bare"}, fifo);
    for (int i = 0; i < rounds; ++i) {
        const Run b = runOnce(self, {"--bare"}, fifo);
        const Run m = runOnce(pelvarin, {"--screenshot"}, fifo);
        bareFrame.push_back(b.frameMs);
        mainFrame.push_back(m.frameMs);
        bareMs.push_back(b.ms);
        bareKb.push_back(b.maxRssKb);
        bareCpu.push_back(b.cpuMs);
        mainCpu.push_back(m.cpuMs);
        mainMs.push_back(m.ms);
        mainKb.push_back(m.maxRssKb);
    }
    ::unlink(fifo.constData());
    std::printf("rounds: %d (medians)\n", rounds);
    std::printf(
        "bare window:  first frame %.0f ms, PNG written %.0f ms, peak %.1f MB, CPU %.0f ms\n",
        median(bareFrame), median(bareMs), median(bareKb) / 1024.0, median(bareCpu));
    std::printf(
        "pelvarin:     first frame %.0f ms, PNG written %.0f ms, peak %.1f MB, CPU %.0f ms\n",
        median(mainFrame), median(mainMs), median(mainKb) / 1024.0, median(mainCpu));
    std::printf(
        "ratio pelvarin / bare: first frame %.2f, memory %.2f, CPU %.2f (PNG written %.2f)\n",
        median(mainFrame) / median(bareFrame), double(median(mainKb)) / median(bareKb),
        median(mainCpu) / median(bareCpu), median(mainMs) / median(bareMs));
    return 0;
}
