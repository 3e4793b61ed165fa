// bench_startup's twin floor (twinwindow.h) in a process of its own, started as the bare
// window is: bench_startup_twin --twin FILE
// It links the window's definition and its pictures, which the bare window does without.

#include "tools/bench/floorwindow.h"
#include "tools/bench/twinwindow.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3 || qstrcmp(argv[1], "--twin") != 0) {
        std::fputs("usage: bench_startup_twin --twin FILE\n", stderr);
        return 2;
    }
    return floorWindow(argc, argv, QString::fromLocal8Bit(argv[2]), twin::makeTwinWindow);
}
