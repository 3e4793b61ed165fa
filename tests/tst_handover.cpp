// The message that hands a search to the resident browser: what goes in comes out, and what
// is cut short, too large, of another version or carrying a header line break is refused.

#include "handover.h"

#include <QRandomGenerator>
#include <QTest>

using namespace platform::handover;

Q_DECLARE_METATYPE(platform::handover::Request)

namespace {

Request formPost()
{
    Request r;
    r.url = QStringLiteral("http://127.0.0.1:8080/cgi-bin/friend/oicq_find");
    r.flags = 14;
    r.headers = {{"Content-type", "application/x-www-form-urlencoded"}};
    r.postData = "oicq_no=123";
    return r;
}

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
        get.visible = false;
        get.flags = -1;
        QTest::newRow("get, hidden, Chinese address") << get;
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
        QTest::newRow("version 2") << edited([](QByteArray &b) { b[4] = 2; });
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

    void acknowledgement()
    {
        QCOMPARE(decodeAck(encodeAck()), Status::Complete);
        QCOMPARE(decodeAck(encodeRequest(formPost())), Status::Invalid);
        QCOMPARE(decodeAck(QByteArray("PLVB\x01\x02\0\0\0\x01x", 11)), Status::Invalid);
        QCOMPARE(decodeAck("HTTP/1.1 200 OK"), Status::Invalid);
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
};

QTEST_APPLESS_MAIN(TstHandover)
#include "tst_handover.moc"
