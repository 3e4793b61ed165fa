// The message that hands a search to the resident browser: what goes in comes out, and what
// is cut short, too large, of another version or carrying a header line break is refused.

#include "browser/protocol/handover.h"
#include "browser/protocol/socketplace.h"
#include "tests/support/handoverrequest.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

using namespace browser::handover;

Q_DECLARE_METATYPE(browser::handover::Request)

namespace {

// Writes a big-endian length at offset.
void setU32(QByteArray &bytes, qsizetype offset, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(v >> (24 - 8 * i));
}

} // namespace

class TstHandover : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<Request>("request");
        QTest::newRow("form post") << formPost();
        Request get;
        get.url = QStringLiteral("http://127.0.0.1/状态?q=中&x=%20");
        get.flags = -1;
        QTest::newRow("get, Chinese address") << get;
        Request binary = formPost();
        binary.postData = QByteArray("\0\r\n\xff\xd6\xd0", 6).repeated(100000);
        binary.headers.append({QByteArray("X-Empty"), QByteArray()});
        QTest::newRow("binary post of 600 kB") << binary;
    }
    void roundTrip()
    {
        QFETCH(Request, request);
        const QByteArray bytes = encodeRequest(request);
        const Decoded d = decodeRequest(bytes);
        QCOMPARE(d.status, Status::Complete);
        QCOMPARE(d.used, bytes.size());
        QVERIFY(d.request == request);
        // A frame is read alone; what follows it is left for the caller.
        const Decoded two = decodeRequest(bytes + bytes);
        QCOMPARE(two.status, Status::Complete);
        QCOMPARE(two.used, bytes.size());
    }

    // Every proper prefix waits for more, none is taken as a request.
    void truncatedWaitsForMore()
    {
        const QByteArray bytes = encodeRequest(formPost());
        for (qsizetype n = 0; n < bytes.size(); ++n)
            QCOMPARE(decodeRequest(bytes.first(n)).status, Status::Incomplete);
        QCOMPARE(decodeAck(encodeAck().first(7)), Status::Incomplete);
        QCOMPARE(decodeGo(encodeGo().first(9)), Status::Incomplete);
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = encodeRequest(formPost());
        auto edited = [&good](auto edit) {
            QByteArray b = good;
            edit(b);
            return b;
        };
        QTest::newRow("other magic") << edited([](QByteArray &b) { b[0] = 'X'; });
        QTest::newRow("magic alone wrong") << QByteArray("GET ");
        // A browser of an earlier version opens a window on the acknowledgement alone (1), or
        // never says that it has (2).
        QTest::newRow("version 1") << edited([](QByteArray &b) { b[4] = 1; });
        QTest::newRow("version 2") << edited([](QByteArray &b) { b[4] = 2; });
        QTest::newRow("version 4") << edited([](QByteArray &b) { b[4] = 4; });
        QTest::newRow("version 0") << edited([](QByteArray &b) { b[4] = 0; });
        QTest::newRow("an acknowledgement") << encodeAck();
        // The length alone is enough to refuse: no need to wait for 64 MiB to arrive.
        QTest::newRow("oversized") << edited([](QByteArray &b) {
            setU32(b, 6, quint32(kMaxPayload + 1));
            b.truncate(kFrameHeader);
        });
        QTest::newRow("largest length") << edited([](QByteArray &b) { setU32(b, 6, 0xffffffff); });
        QTest::newRow("payload longer than its fields") << edited([](QByteArray &b) {
            b.append('x');
            setU32(b, 6, quint32(b.size() - kFrameHeader));
        });
        QTest::newRow("field longer than the payload") << edited([](QByteArray &b) {
            setU32(b, kFrameHeader + 5, 0x7fffffff); // the address's length
        });
        QTest::newRow("visibility 2") << edited([](QByteArray &b) { b[kFrameHeader + 4] = 2; });
        // A window nobody sees could never be closed, and would keep its browser alive.
        QTest::newRow("hidden window") << edited([](QByteArray &b) { b[kFrameHeader + 4] = 0; });
        QTest::newRow("address not UTF-8")
            << edited([](QByteArray &b) { b[kFrameHeader + 9] = char(0xff); });

        auto withHeader = [](QByteArray name, QByteArray value) {
            Request r = formPost();
            r.headers.append(qMakePair(name, value));
            return encodeRequest(r);
        };
        QTest::newRow("LF in a value") << withHeader("X-A", "a\nEvil: 1");
        QTest::newRow("CR in a value") << withHeader("X-A", "a\rEvil: 1");
        QTest::newRow("NUL in a value") << withHeader("X-A", QByteArray("a\0b", 3));
        QTest::newRow("CR LF in a name") << withHeader("X-A\r\nEvil", "1");
        QTest::newRow("colon in a name") << withHeader("X-A:", "1");
        QTest::newRow("empty name") << withHeader("", "1");
        Request many = formPost();
        for (int i = 0; i < kMaxHeaders; ++i)
            many.headers.append({"X-" + QByteArray::number(i), QByteArray("1")});
        QTest::newRow("too many headers") << encodeRequest(many);
    }
    void refused()
    {
        QFETCH(QByteArray, bytes);
        const Decoded d = decodeRequest(bytes);
        QCOMPARE(d.status, Status::Invalid);
        QVERIFY(!d.error.isEmpty());
        QVERIFY(d.request == Request());
    }

    // The acknowledgement, the go-ahead and "opened" are told apart from each other and from
    // anything else: none is ever taken for another.
    void acknowledgementGoAheadAndOpened()
    {
        using Decode = Status (*)(QByteArrayView);
        const QList<QPair<Decode, QByteArray>> kinds{
            {&decodeAck, encodeAck()}, {&decodeGo, encodeGo()}, {&decodeOpened, encodeOpened()}};
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            for (qsizetype j = 0; j < kinds.size(); ++j)
                QCOMPARE(kinds[i].first(kinds[j].second),
                         i == j ? Status::Complete : Status::Invalid);
            QCOMPARE(kinds[i].first(encodeRequest(formPost())), Status::Invalid);
            QByteArray withPayload = kinds[i].second;
            setU32(withPayload, 6, 1);
            QCOMPARE(kinds[i].first(withPayload + 'x'), Status::Invalid);
            QCOMPARE(kinds[i].first(kinds[i].second.first(9)), Status::Incomplete);
            QCOMPARE(kinds[i].first("HTTP/1.1 200 OK"), Status::Invalid);
        }
    }

    // Damaged frames never crash the decoder, and whatever it accepts is exactly a frame it
    // would write itself: nothing slips through that the encoder could not have produced.
    void damagedFramesAreRefusedOrCanonical()
    {
        const QByteArray good = encodeRequest(formPost());
        QRandomGenerator random(9);
        for (int round = 0; round < 20000; ++round) {
            QByteArray b = good;
            const int edits = 1 + random.bounded(4);
            for (int i = 0; i < edits; ++i)
                b[random.bounded(int(b.size()))] = char(random.bounded(256));
            if (random.bounded(4) == 0)
                b.truncate(random.bounded(int(b.size())));
            const Decoded d = decodeRequest(b);
            if (d.status == Status::Complete)
                QCOMPARE(encodeRequest(d.request), b.first(d.used));
        }
    }

    // Where the browser listens: the runtime directory when it can hold the socket, else a
    // private directory of the user's in /tmp, with the reason.
    void socketPlace_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("detour"); // empty: the usual place
        QTest::newRow("usual") << "usual"
                               << "";
        QTest::newRow("missing: made") << "missing"
                                       << "";
        QTest::newRow("open to others") << "open"
                                        << "is open to other users";
        QTest::newRow("too long for a socket") << "long"
                                               << "is too long for a socket";
        QTest::newRow("a folder at the socket's place") << "folder"
                                                        << "is taken by something else";
        QTest::newRow("a file, not a directory") << "file"
                                                 << "is not a directory";
        if (::geteuid() == 0)
            QTest::newRow("another user's") << "other"
                                            << "belongs to another user";
    }
    void socketPlace()
    {
        QFETCH(QString, setup);
        QFETCH(QString, detour);
        QTemporaryDir dir;
        QString runtime = dir.filePath(setup == QLatin1String("long") ? QString(100, u'r')
                                                                      : QStringLiteral("run"));
        if (setup == QLatin1String("file")) {
            QFile f(runtime);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (setup != QLatin1String("missing")) {
            QVERIFY(QDir().mkpath(runtime));
            QVERIFY(QFile::setPermissions(runtime,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        if (setup == QLatin1String("open"))
            QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
        if (setup == QLatin1String("other"))
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
        const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        if (setup == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(runtime + QLatin1Char('/') + QStringLiteral("pelvarin-browser.") +
                                  displayKey()));
        }
        const SocketPlace place = browser::handover::socketPlace();
        qputenv("XDG_RUNTIME_DIR", saved);

        QVERIFY(!place.path.isEmpty());
        QVERIFY(place.detour.contains(detour));
        if (detour.isEmpty()) {
            QVERIFY(place.detour.isEmpty());
            QCOMPARE(QFileInfo(place.path).path(), runtime);
        } else {
            const QString tmp = QStringLiteral("/tmp/pelvarin-%1.").arg(::geteuid());
            QVERIFY2(place.path.startsWith(tmp), qPrintable(place.path));
            QCOMPARE(QFileInfo(QFileInfo(place.path).path()).permissions() & 0x0077, 0);
        }
        QVERIFY(QFileInfo(place.path).fileName().size() < 60);
    }

    // The private place when the runtime directory will not do: names that another user took
    // first (or that are not private) are passed over however many there are, so the main
    // program and the browser still meet at one socket; the reason stays one short line.
    void privatePlacePassesOverTakenNames_data()
    {
        QTest::addColumn<QList<int>>("taken");
        QTest::addColumn<int>("meet"); // the name both take, -1: none
        QTest::newRow("none taken") << QList<int>{} << 0;
        QTest::newRow("the first four taken") << QList<int>{0, 1, 2, 3} << 4;
        QList<int> many(300);
        std::iota(many.begin(), many.end(), 0);
        QTest::newRow("300 taken") << many << 300;
        QTest::newRow("a gap among them") << QList<int>{0, 2} << 1;
    }
    void privatePlacePassesOverTakenNames()
    {
        QFETCH(QList<int>, taken);
        QFETCH(int, meet);
        QTemporaryDir parent;
        const QString stem = parent.filePath(QStringLiteral("pelvarin-%1.").arg(::geteuid()));
        for (int i : taken) {
            const QByteArray dir = QFile::encodeName(stem + QString::number(i));
            QCOMPARE(::mkdir(dir.constData(), 0755), 0);
            // Another user's where a test may make one, else one that is open to others: both
            // are no place for the socket.
            if (::geteuid() == 0)
                QCOMPARE(::chown(dir.constData(), 65534, 65534), 0);
        }
        const QByteArray at = QFile::encodeName(parent.path());
        const SocketPlace place = privatePlace(at, {QStringLiteral("no runtime directory")});
        QCOMPARE(QFileInfo(place.path).path(), stem + QString::number(meet));
        QCOMPARE(privatePlace(at).path, place.path); // the other program finds the same place
        QVERIFY(place.detour.startsWith(QStringLiteral("no runtime directory")));
        QVERIFY2(place.detour.size() < 300, qPrintable(place.detour));
        if (!taken.isEmpty())
            QVERIFY2(place.detour.contains(QStringLiteral("another user")) ||
                         place.detour.contains(QStringLiteral("open to other users")),
                     qPrintable(place.detour));
    }

    // Where no name can be made at all the search ends, with no place and the reason.
    void privatePlaceEndsWhereNothingCanBeMade()
    {
        QTemporaryDir parent;
        const SocketPlace place = privatePlace(QFile::encodeName(parent.filePath("missing")));
        QVERIFY(place.path.isEmpty());
        QVERIFY2(place.detour.contains(QStringLiteral("cannot make")), qPrintable(place.detour));
    }

    // Each display has a browser of its own: the place tells displays apart, and a program and a
    // browser started from the same environment agree on it.
    void socketPerDisplay()
    {
        const QByteArray saved = qgetenv("DISPLAY");
        QStringList paths;
        for (const char *display : {":0", ":2", ":2.0", "localhost:10.0"}) {
            qputenv("DISPLAY", display);
            paths << socketPath();
            QCOMPARE(socketPath(), paths.last());
        }
        qputenv("DISPLAY", saved);
        paths.removeDuplicates();
        QCOMPARE(paths.size(), 4);
    }
};

QTEST_APPLESS_MAIN(TstHandover)
#include "tst_handover.moc"
