// bench_idle: what the program costs while it sits idle, against a bare window (barewindow.h)
// in the same run. Both are started side by side; once they have settled, this program's own
// window takes the activation (both are inactive) and the pointer rests on it, away from
// both. Reports the CPU time each used over the measured span, in % of one core, and the
// difference.
//
//   xvfb-run -a bench_idle [seconds]
// (run from the build's bin folder, or give PELVARIN=/path/to/pelvarin)

#include "tools/bench/barewindow.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// Time all the process's threads have spent on a CPU so far, in seconds (nanosecond
// resolution, where the clock ticks of /proc/<pid>/stat count only whole 10 ms steps).
double cpuSeconds(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (threads.isEmpty())
        return -1;
    double ns = 0;
    for (const QString &thread : threads) {
        QFile stat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e9;
}

int bareWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> w = makeBareWindow();
    w->move(0, 0);
    w->show();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return bareWindow(argc, argv);
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 20;
    QString pelvarin = qEnvironmentVariable("PELVARIN");
    if (pelvarin.isEmpty())
        pelvarin =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelvarin"));

    QProcess bare, program;
    bare.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
    program.start(pelvarin, {});
    if (!bare.waitForStarted() || !program.waitForStarted()) {
        std::fputs("bench_idle: cannot start both windows\n", stderr);
        return 1;
    }
    QTest::qWait(3000); // both shown and settled

    // Our own window, away from both, takes the activation and the pointer.
    QWidget away(nullptr, Qt::Window | Qt::FramelessWindowHint);
    away.setGeometry(900, 600, 100, 100);
    away.show();
    away.activateWindow();
    if (!QTest::qWaitForWindowActive(&away))
        std::fputs("bench_idle: the away window did not become active\n", stderr);
    QCursor::setPos(950, 650);
    QTest::qWait(1000);

    const double bare0 = cpuSeconds(bare.processId());
    const double prog0 = cpuSeconds(program.processId());
    QElapsedTimer t;
    t.start();
    QTest::qWait(seconds * 1000);
    const double span = t.nsecsElapsed() / 1e9;
    const double bareCpu = 100 * (cpuSeconds(bare.processId()) - bare0) / span;
    const double progCpu = 100 * (cpuSeconds(program.processId()) - prog0) / span;
    const bool bothRan = program.state() == QProcess::Running && bare.state() == QProcess::Running;
    bare.kill();
    program.kill();
    bare.waitForFinished();
    program.waitForFinished();
    if (!bothRan || bare0 < 0 || prog0 < 0) {
        std::fputs("bench_idle: a window ended during the measurement\n", stderr);
        return 1;
    }
    std::printf("idle over %.1f s, inactive, pointer away\n", span);
    std::printf("bare window:  %.3f %% of a core\n", bareCpu);
    std::printf("pelvarin:     %.3f %% of a core\n", progCpu);
    std::printf("difference pelvarin - bare: %.3f %% of a core\n", progCpu - bareCpu);
    return 0;
}
