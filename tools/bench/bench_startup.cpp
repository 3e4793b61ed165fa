// bench_startup: what starting the program costs, against a bare Qt window of the same size in
// the same run. Each round starts both as processes that show their window, grab it and end;
// reports the median wall time and peak memory of each, and their ratios.
//
//   xvfb-run -a bench_startup [rounds]
// (run from the build's bin folder, or give PELVARIN=/path/to/pelvarin)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double ms = 0;
    long maxRssKb = 0;
};

Run runOnce(const QByteArray &program, const QList<QByteArray> &args)
{
    QElapsedTimer t;
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv{const_cast<char *>(program.constData())};
        for (const QByteArray &a : args)
            argv.push_back(const_cast<char *>(a.constData()));
        argv.push_back(nullptr);
        execv(program.constData(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {t.nsecsElapsed() / 1e6, usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The reference: a bare window of the main window's size, grabbed once shown.
int bareWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.resize(466, 409);
    w.show();
    QTimer::singleShot(0, &w, [&w] {
        w.grab().save(QStringLiteral("/dev/null"), "PNG");
        QApplication::exit(0);
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv);
    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 11;
    const QByteArray self =
        QFile::encodeName(QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath());
    QByteArray pelvarin = qgetenv("PELVARIN");
    if (pelvarin.isEmpty())
        pelvarin = QFile::encodeName(
            QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir().filePath("pelvarin"));

    std::vector<double> bareMs, mainMs;
    std::vector<long> bareKb, mainKb;
    runOnce(pelvarin, {"--screenshot", "/dev/null"}); // warm the file cache for both
    runOnce(self, {"--bare"});
    for (int i = 0; i < rounds; ++i) {
        const Run b = runOnce(self, {"--bare"});
        const Run m = runOnce(pelvarin, {"--screenshot", "/dev/null"});
        bareMs.push_back(b.ms);
        bareKb.push_back(b.maxRssKb);
        mainMs.push_back(m.ms);
        mainKb.push_back(m.maxRssKb);
    }
    std::printf("rounds: %d\n", rounds);
    std::printf("bare window:  median %.0f ms, peak %ld MB\n", median(bareMs),
                median(bareKb) / 1024);
    std::printf("pelvarin:     median %.0f ms, peak %ld MB\n", median(mainMs),
                median(mainKb) / 1024);
    std::printf("ratio pelvarin / bare: time %.2f, memory %.2f\n", median(mainMs) / median(bareMs),
                double(median(mainKb)) / median(bareKb));
    return 0;
}
