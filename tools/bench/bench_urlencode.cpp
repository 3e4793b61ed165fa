// bench_urlencode: what URLEncode costs on 1 Mi characters of mixed Chinese and ASCII, against
// the GBK converter alone on the same text in the same run (the floor: URLEncode cannot do
// less than convert the text once). Rounds alternate the two; reports medians and the ratio.
//
//   bench_urlencode [rounds]

#include "transport.h"

#include <QElapsedTimer>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    const QString text = mixedText(1024 * 1024);
    std::vector<double> floorMs, encodeMs;
    qsizetype sink = 0;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
        const QByteArray bytes = encoder.encode(text);
        floorMs.push_back(t.nsecsElapsed() / 1e6);
        sink += bytes.size();

        t.restart();
        const QString encoded = search::URLEncode(text);
        encodeMs.push_back(t.nsecsElapsed() / 1e6);
        sink += encoded.size();
    }
    const double floor = median(floorMs);
    const double encode = median(encodeMs);
    std::printf("text: %lld characters of mixed Chinese and ASCII, %d rounds (checksum %lld)\n",
                static_cast<long long>(text.size()), rounds, static_cast<long long>(sink));
    std::printf("QStringEncoder(\"GBK\") alone   %8.2f ms (floor)\n", floor);
    std::printf("URLEncode                    %8.2f ms   %.2fx the floor\n", encode,
                encode / floor);
    return 0;
}
