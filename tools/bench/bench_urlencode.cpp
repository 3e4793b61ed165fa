// bench_urlencode: what URLEncode costs on 1 Mi characters of mixed Chinese and ASCII, against
// the GBK converter alone on the same text in the same run (the floor: URLEncode cannot do
// less than convert the text once). Rounds alternate the two; reports the fastest round of
// each (the one least disturbed by other work on the machine) and the median, with ratios.
// Times are the thread's CPU time (page faults included), so that other programs taking the
// processor in the middle of a round do not count.
//
//   bench_urlencode [rounds]

#include "app/transport.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// About half Chinese, half ASCII, with blanks and characters that are escaped.
QString mixedText(qsizetype length)
{
    const QString pattern =
        QStringLiteral("QQ号码 12345678 北京市海淀区 nick_名字&age=18-25 中文，英文. ");
    QString text = pattern.repeated(length / pattern.size() + 1);
    text.truncate(length);
    return text;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures
{
    double fastest, median;
};

Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;
    const QString text = mixedText(1024 * 1024);
    std::vector<double> floorMs, encodeMs;
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        double start = cpuMs();
        QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        floorMs.push_back(cpuMs() - start);
        sink += bytes.size();

        start = cpuMs();
        const QByteArray encoded = transport::URLEncode(text);
        encodeMs.push_back(cpuMs() - start);
        sink += encoded.size();
    }
    const Figures floor = figures(floorMs);
    const Figures encode = figures(encodeMs);
    std::printf("text: %lld characters of mixed Chinese and ASCII, %d rounds (checksum %lld)\n",
                static_cast<long long>(text.size()), rounds, static_cast<long long>(sink));
    std::printf("                              fastest    median\n");
    std::printf("QStringEncoder(\"GBK\") alone  %7.2f ms %7.2f ms  (floor)\n", floor.fastest,
                floor.median);
    std::printf("URLEncode                    %7.2f ms %7.2f ms\n", encode.fastest, encode.median);
    std::printf("ratio                        %7.2fx   %7.2fx\n", encode.fastest / floor.fastest,
                encode.median / floor.median);
    return 0;
}
