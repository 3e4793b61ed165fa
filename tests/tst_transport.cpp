// The form-post transport: how names and values are encoded, how pairs are joined, and what
// bytes and header reach the browser window.

#include "app/transport.h"
#include "browser/client/browserwindow.h"
#include "browser/protocol/headers.h"
#include "platform/gbk.h"

#include <QTest>

// Captures each navigation the transport hands to the browser window instead of opening one, so
// the tests can read back the exact address, flags, bytes and header.
class TstTransport : public QObject
{
    Q_OBJECT

    struct Navigation
    {
        // The four fields keep the navigate handler's arguments in the order it receives them.
        QString url;
        int flags = 0;
        QByteArray postData;
        QString headers;
    };
    // Appended to in call order and cleared in init, so a size of 1 means one navigation in the
    // current test function only.
    QList<Navigation> m_navigations;

private slots:
    void init()
    {
        m_navigations.clear();
        // The handler replaces the browser's own navigation; cleanup installs an empty function so
        // the lambda holding this is not called once the test function is over.
        browser::InternetExplorer::setNavigateHandler(
            [this](const QString &url, int flags, const QByteArray &data, const QString &headers) {
                m_navigations.append({url, flags, data, headers});
            });
    }
    void cleanup() { browser::InternetExplorer::setNavigateHandler({}); }

    // Every expected byte in the rows below is a code page 936 value, so those rows only hold when
    // this converter exists.
    void gbkConverterIsCodePage936() { QVERIFY(platform::gbkAvailable()); }

    // The rows pin the rule: each character goes to GBK; a one-byte character below 0x30 becomes
    // %XX in upper-case hex, except the blank, which becomes +; a one-byte character of 0x30 or
    // more is written as itself; both bytes of a two-byte character are escaped; a character with
    // no GBK form becomes one ?.
    void urlEncode_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("digits and letters")
            << QStringLiteral("abcXYZ0189") << QByteArray("abcXYZ0189");
        QTest::newRow("blank and ampersand") << QStringLiteral("a b&c") << QByteArray("a+b%26c");
        // = is 0x3D, above 0x30, so it passes through, while & (0x26) is escaped.
        QTest::newRow("equals sign stays") << QStringLiteral("x=y") << QByteArray("x=y");
        QTest::newRow("blanks only") << QStringLiteral("   ") << QByteArray("+++");
        // Every byte from 0x21 to 0x2F is escaped, hyphen and dot included, which is why the
        // e-mail row's dots come out as %2E.
        QTest::newRow("! to /") << QStringLiteral("!\"#$%&'()*+,-./")
                                << QByteArray("%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F");
        QTest::newRow("48 and above stay")
            << QStringLiteral(":;<=>?@[\\]^_`{|}~") << QByteArray(":;<=>?@[\\]^_`{|}~");
        // NUL is escaped like any byte below 0x30 and kept mid-string, not taken as the end.
        QTest::newRow("tab and control characters")
            << (QString(QChar(9)) + QChar(1) + QChar(0) + QChar(31) + QChar(13) + QChar(10))
            << QByteArray("%09%01%00%1F%0D%0A");
        QTest::newRow("DEL stays") << QString(QChar(127)) << QByteArray("\x7F");
        // 中 gives D6 D0 and 文 gives CE C4, each byte escaped although all four are above 0x30.
        QTest::newRow("Chinese, lead byte first")
            << QStringLiteral("中文") << QByteArray("%D6%D0%CE%C4");
        QTest::newRow("full-width characters")
            << QStringLiteral("：！") << QByteArray("%A3%BA%A3%A1");
        // The euro sign is the single GBK byte 0x80, so unlike the two-byte rows it is written
        // raw.
        QTest::newRow("euro sign is one byte above 48")
            << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("U+F8F5 is the one byte 0xFF, above 48")
            << QString(QChar(0xF8F5)) << QByteArray("\xFF");
        // The surrogate pair counts as one character, so the emoji yields one ? rather than two.
        QTest::newRow("emoji becomes one ?") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("lone high surrogate at the end")
            << (QStringLiteral("a") + QChar(0xD83D)) << QByteArray("a?");
        QTest::newRow("lone low surrogate")
            << (QString(QChar(0xDE00)) + QStringLiteral("b")) << QByteArray("?b");
        QTest::newRow("zero-width and format characters")
            << (QString(QChar(0x200B)) + QChar(0x202E) + QChar(0xFEFF) + QChar(0xAD) + "a" +
                QString::fromUcs4(U"\U000E0041"))
            << QByteArray("????a?");
        QTest::newRow("character GBK lacks") << QStringLiteral("한") << QByteArray("?");
        QTest::newRow("e-mail") << QStringLiteral("me@mail.example.com")
                                << QByteArray("me@mail%2Eexample%2Ecom");
    }
    void urlEncode()
    {
        QFETCH(QString, data);
        QFETCH(QByteArray, encoded);
        QCOMPARE(transport::URLEncode(data), encoded);
    }

    // Names and values are paired by index; each pair is name=value with both sides URL-encoded,
    // and pairs are joined by & with none at either end.
    void formBody_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one pair") << QStringList{"oicq_no"} << QStringList{"123"}
                                  << QByteArray("oicq_no=123");
        QTest::newRow("three pairs")
            << QStringList{"nickname", "mov", "begnum"} << QStringList{"a", "0", "0"}
            << QByteArray("nickname=a&mov=0&begnum=0");
        // An empty value still writes its =, so every name appears in the body.
        QTest::newRow("empty value")
            << QStringList{"a", "b"} << QStringList{"", ""} << QByteArray("a=&b=");
        // The & in the value becomes %26, so it cannot start a new pair.
        QTest::newRow("names are encoded too")
            << QStringList{"a b"} << QStringList{"&"} << QByteArray("a+b=%26");
    }
    void formBody()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, body);
        QCOMPARE(transport::FormBody(names, values), body);
    }

    // What reaches the browser window: the address, flags 14, the body's bytes and the header.
    void postRequestHandsBytesAndHeaderToANewWindow()
    {
        // The first value takes all three paths at once: 中 escaped as two bytes, the blank as +,
        // the euro sign as the raw byte 0x80.
        transport::PostRequest(QStringLiteral("http://127.0.0.1:9/cgi-bin/friend/nick_find"),
                               {"nickname", "mov", "begnum"}, {QStringLiteral("中 €"), "0", "0"});
        QCOMPARE(m_navigations.size(), 1);
        const Navigation &n = m_navigations.first();
        QCOMPARE(n.url, QStringLiteral("http://127.0.0.1:9/cgi-bin/friend/nick_find"));
        QCOMPARE(n.flags, 14);
        QCOMPARE(n.postData, QByteArray("nickname=%D6%D0+\x80&mov=0&begnum=0"));
        // The header ends in LF then CR, in that order; the next line checks those last two
        // characters on their own.
        QCOMPARE(n.headers, QStringLiteral("Content-type: application/x-www-form-urlencoded\n\r"));
        QVERIFY(n.headers.endsWith(QString(QChar(10)) + QChar(13)));
    }

    void postDataIsTheBodyByteForByte()
    {
        // The value mixes a two-byte character, a blank, the raw euro byte, an emoji and a tab, so
        // the body holds a byte above 0x7F that must reach the window unchanged.
        const QByteArray body = transport::FormBody({"v"}, {QStringLiteral("中a b€😀\t")});
        transport::IEPostStringRequest(QStringLiteral("http://127.0.0.1:9/"), body);
        QCOMPARE(m_navigations.size(), 1);
        // Sizes are compared first, so a body cut short or re-encoded shows as a length mismatch.
        QCOMPARE(m_navigations.first().postData.size(), body.size());
        QCOMPARE(m_navigations.first().postData, QByteArray("v=%D6%D0a+b\x80?%09"));
    }

    // Code page 936 holds two one-byte characters above ASCII (the euro sign and U+F8F5); like
    // every one-byte character of 48 or more, each is written as itself and reaches the server
    // as its byte.
    void oneByteCharactersAboveAsciiArePostedAsTheirBytes()
    {
        // U+F8F5 and the euro sign give the raw bytes 0xFF and 0x80, neither escaped.
        const QByteArray body =
            transport::FormBody({"v"}, {QString(QChar(0xF8F5)) + QChar(0x20AC)});
        transport::IEPostStringRequest(QStringLiteral("http://127.0.0.1:9/"), body);
        QCOMPARE(m_navigations.size(), 1);
        QCOMPARE(m_navigations.first().postData, QByteArray("v=\xFF\x80"));
        // Visits every BMP code unit from 1 to 0xFFFF; char16_t wraps to 0 after 0xFFFF, which
        // ends the loop.
        for (char16_t ch = 1; ch != 0; ++ch) {
            if (QChar::isSurrogate(ch))
                continue;
            const QByteArray bytes = platform::gbkBytesOf(ch);
            const auto byte = static_cast<unsigned char>(bytes.at(0));
            // Only one-byte results of 0x30 or more are checked, skipping a ? that stands for an
            // unmapped character but keeping ? itself; for example A gives the one byte 0x41, so
            // URLEncode must return exactly A.
            if (bytes.size() != 1 || byte < 0x30 || (bytes == "?" && ch != u'?'))
                continue;
            QVERIFY2(transport::URLEncode(QString(QChar(ch))) == bytes,
                     qPrintable(QString::number(ch, 16)));
        }
    }

    // No character vanishes on its way to bytes: each gives one or two bytes, "?" at worst.
    void everyCharacterGivesBytes()
    {
        for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
            if (ch >= 0xD800 && ch <= 0xDFFF)
                continue;
            // QString::fromUcs4 would drop U+FEFF as a byte order mark.
            const QString text =
                QChar::requiresSurrogates(ch)
                    ? QString(QChar(QChar::highSurrogate(ch))) + QChar(QChar::lowSurrogate(ch))
                    : QString(QChar(char16_t(ch)));
            // toGbk is checked directly, so the count is in raw GBK bytes before any escaping.
            const qsizetype size = platform::toGbk(text).size();
            if (size != 1 && size != 2)
                QFAIL(qPrintable(QString::number(ch, 16)));
        }
    }

    void largeValueIsEncodedWhole()
    {
        const QString big = QString(QStringLiteral("中a &")).repeated(256 * 1024); // 1 MiB of text
        const QByteArray encoded = transport::URLEncode(big);
        // Per repetition 中 gives %D6%D0 (6 bytes), a gives 1, the blank gives + (1), & gives %26
        // (3): 11 bytes, so 262144 × 11 = 2883584 in all.
        QCOMPARE(encoded.size(), qsizetype(256 * 1024) * (6 + 1 + 1 + 3));
        // The prefix runs into the second repetition, so bytes past the first one are checked too.
        QVERIFY(encoded.startsWith("%D6%D0a+%26%D6%D0"));
    }

    // The browser program splits the header text for the engine; no value keeps a line break.
    void headerTextSplitsIntoNameAndValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QByteArray>>("pairs");
        // The trailing LF and CR add no pair, and the value keeps neither character.
        QTest::newRow("form header, LF then CR")
            << QStringLiteral("Content-type: application/x-www-form-urlencoded\n\r")
            << QList<QByteArray>{"Content-type", "application/x-www-form-urlencoded"};
        // Only the first colon splits a line, and the blank after it is dropped: A: 1 gives 1
        // while B:x:y gives x:y.
        QTest::newRow("two lines, value with colon")
            << QStringLiteral("A: 1\r\nB:x:y") << QList<QByteArray>{"A", "1", "B", "x:y"};
        // A lone surrogate before the LF neither joins the two lines nor makes a pair of its own.
        QTest::newRow("a lone surrogate keeps the lines apart")
            << (QStringLiteral("A: 1\r\n") + QChar(0xD800) + QStringLiteral("\nB: 2"))
            << QList<QByteArray>{"A", "1", "B", "2"};
        // A line with an empty name or without a colon gives no pair, so this text gives none.
        QTest::newRow("no name, no colon")
            << QStringLiteral(": v\nnothing\n") << QList<QByteArray>{};
    }
    void headerTextSplitsIntoNameAndValue()
    {
        QFETCH(QString, text);
        QFETCH(QList<QByteArray>, pairs);
        QList<QByteArray> flat;
        // Pairs are flattened into name, value, name, value so a whole row compares in one
        // QCOMPARE.
        for (const auto &[name, value] : browser::splitHeaderText(text))
            flat << name << value;
        QCOMPARE(flat, pairs);
    }
};

QTEST_GUILESS_MAIN(TstTransport)
#include "tst_transport.moc"
