// The budget on a page's messages, on a clock of the test's own: clumps and backlogs pass, a
// page that keeps sending is stopped within two seconds and the rate it sent at is measured.

#include "browser/engine/messagerate.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// What a page sends of one kind: `clump` messages at once at load, then `perSecond` evenly for
// `seconds`.
struct Traffic
{
    int clump = 0;
    int perSecond = 0;
    int seconds = 0;
};

// When the host takes each message: the page's times, except that while the host is stalled
// (from `stallFrom` ms for `stallMs` ms) nothing is taken and what came meanwhile is taken at
// once when it runs again.
std::vector<qint64> arrivals(const Traffic &t, qint64 stallFrom, qint64 stallMs)
{
    std::vector<qint64> out(size_t(t.clump), 0);
    for (int i = 0; i < t.perSecond * t.seconds; ++i)
        out.push_back(qint64(i) * 1000 / t.perSecond);
    for (qint64 &at : out) {
        if (stallMs > 0 && at >= stallFrom && at < stallFrom + stallMs)
            at = stallFrom + stallMs;
    }
    return out;
}

// When the page was stopped (ms), -1 if never.
qint64 stoppedAt(browser::MessageRate &rate, const std::vector<qint64> &times)
{
    for (qint64 at : times) {
        if (rate.tooMany(at))
            return at;
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Traffic)

class TstMessageRate : public QObject
{
    Q_OBJECT
private slots:
    void clumpsPassFloodsStop_data()
    {
        QTest::addColumn<Traffic>("titles");
        QTest::addColumn<Traffic>("lines");
        QTest::addColumn<int>("stallFrom");
        QTest::addColumn<int>("stallMs");
        QTest::addColumn<bool>("stopped");

        QTest::newRow("once at load: 30 titles, 300 lines")
            << Traffic{30, 0, 0} << Traffic{300, 0, 0} << 0 << 0 << false;
        QTest::newRow("20 titles a second, host stalled 3 s")
            << Traffic{0, 20, 10} << Traffic{} << 2000 << 3000 << false;
        QTest::newRow("100 lines a second, host stalled 3 s")
            << Traffic{} << Traffic{0, 100, 10} << 2000 << 3000 << false;
        QTest::newRow("40 titles and 400 lines a second for 2 minutes")
            << Traffic{0, 40, 120} << Traffic{0, 400, 120} << 0 << 0 << false;
        // A page in a loop sends as fast as the host takes its messages; a loaded host takes
        // few of them.
        QTest::newRow("endless loop, a loaded host")
            << Traffic{0, 120, 60} << Traffic{0, 1000, 60} << 0 << 0 << true;
        QTest::newRow("endless loop, a host stalled at its start")
            << Traffic{0, 2000, 60} << Traffic{0, 20000, 60} << 0 << 1000 << true;
    }
    void clumpsPassFloodsStop()
    {
        QFETCH(Traffic, titles);
        QFETCH(Traffic, lines);
        QFETCH(int, stallFrom);
        QFETCH(int, stallMs);
        QFETCH(bool, stopped);

        const struct
        {
            const char *kind;
            Traffic traffic;
            browser::MessageBudget budget;
        } kinds[] = {{"titles", titles, browser::kTitleBudget},
                     {"lines", lines, browser::kConsoleBudget}};
        for (const auto &k : kinds) {
            browser::MessageRate rate(k.budget);
            const std::vector<qint64> times = arrivals(k.traffic, stallFrom, stallMs);
            const qint64 at = stoppedAt(rate, times);
            if (!stopped) {
                QVERIFY2(at < 0, qPrintable(QStringLiteral("%1 stopped at %2 ms: %3")
                                                .arg(k.kind)
                                                .arg(at)
                                                .arg(rate.measured())));
                continue;
            }
            // Stopped within 2 s of the loop's start, and the log states about the rate at
            // which the host took the messages until then.
            QVERIFY2(at >= 0 && at <= 2000,
                     qPrintable(QStringLiteral("%1: %2").arg(k.kind).arg(at)));
            if (stallMs == 0)
                QVERIFY2(qAbs(rate.count() * 1000.0 / double(rate.spanMs()) - k.traffic.perSecond) <
                             k.traffic.perSecond / 20.0,
                         qPrintable(rate.measured()));
        }
    }

    // The measured text says how many in how long, and the rate where the time is not nil.
    void measuredText()
    {
        browser::MessageRate rate({10, 20});
        qint64 at = 0;
        while (!rate.tooMany(at))
            at += 50;
        QCOMPARE(rate.measured(), QStringLiteral("%1 in %2 s, %3 a second")
                                      .arg(rate.count())
                                      .arg(double(at) / 1000, 0, 'f', 2)
                                      .arg(qRound(rate.count() * 1000.0 / double(at))));
        browser::MessageRate clump({10, 20});
        while (!clump.tooMany(0)) {
        }
        QCOMPARE(clump.measured(), QStringLiteral("21 in 0.00 s"));
    }
};

QTEST_APPLESS_MAIN(TstMessageRate)
#include "tst_messagerate.moc"
