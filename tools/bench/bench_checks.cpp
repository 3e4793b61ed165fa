// bench_checks: the main program's memory over online checks. The browser control of the main
// window (WebBrowser with its web view module) checks a status page of a local server again and
// again, as a user clicking "查询>>" does, and the resident set size of the process is read
// before each check. Prints it after the 1st, 10th, 50th, 100th... check, the spread of the
// last half of the checks and the heap the C library holds at the end.
//
//   xvfb-run -a bench_checks [checks] [pause]
//
// checks: 200 unless given; pause (ms, 300 unless given) passes between one page's end and
// the next check.

#include "browser/client/webbrowser.h"
#include "browser/engine/engine.h"
#include "tools/bench/benchsupport.h"

#include <QApplication>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// Memory the process holds now, in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    browser::configureEngineSandbox();
    QApplication app(argc, argv);
    const int checks = argc > 1 ? std::max(2, atoi(argv[1])) : 200;
    const int pauseMs = argc > 2 ? std::max(0, atoi(argv[2])) : 300;
    bench::Server server;
    browser::WebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    int complete = 0;
    QObject::connect(&browser, &browser::WebBrowser::DocumentComplete, [&complete] { ++complete; });
    std::vector<long> kb;
    for (int i = 0; i < checks; ++i) {
        browser.Navigate(QStringLiteral("http://%1/qqol/qqol.php?s=12&qq=%2")
                             .arg(server.host())
                             .arg(100000 + i));
        if (!bench::waitUntil([&] { return complete > i; }, 60000)) {
            std::fprintf(stderr, "bench_checks: check %d did not complete\n", i + 1);
            return 1;
        }
        bench::waitUntil([] { return false; }, pauseMs);
        kb.push_back(residentKb());
        const int n = i + 1;
        if (n == 1 || n == 10 || n % 50 == 0 || n == checks)
            std::printf("after check %d: %ld kB\n", n, kb.back());
        std::fflush(stdout);
    }
    const auto half = kb.begin() + long(kb.size() / 2);
    const auto [low, high] = std::minmax_element(half, kb.end());
    std::printf("last %ld checks: %ld to %ld kB (spread %ld kB)\n", long(kb.end() - half), *low,
                *high, *high - *low);
    const struct mallinfo2 heap = mallinfo2();
    std::printf("C library heap: %zu kB in use, %zu kB free\n", heap.uordblks / 1024,
                heap.fordblks / 1024);
    return 0;
}
