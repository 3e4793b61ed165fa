// URLEncode and FormBody against the encoding rules, written here a second time the slow way:
// one character at a time, each converted on its own.

#include "app/transport.h"
#include "fuzz/fuzzsupport.h"
#include "platform/gbk.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

QByteArray escaped(unsigned char byte)
{
    return QByteArray("%") + kHex[byte >> 4] + kHex[byte & 15];
}

// The bytes of one character, each converted once per run of the fuzzer.
QByteArray bytesOf(char32_t ch)
{
    static QHash<char32_t, QByteArray> known;
    auto it = known.find(ch);
    if (it == known.end())
        it = known.insert(ch, platform::gbkBytesOf(ch));
    return *it;
}

// Each character (a surrogate pair is one, a lone surrogate holds nothing GBK can hold).
template <typename F> void forEachCharacter(const QString &text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text.at(i + 1)), text.mid(i, 2));
            ++i;
        } else {
            f(char32_t(c.unicode()), QString(c));
        }
    }
}

QByteArray referenceEncode(const QString &text)
{
    QByteArray out;
    forEachCharacter(text, [&out](char32_t ch, const QString &) {
        const QByteArray bytes = bytesOf(ch);
        const auto first = static_cast<unsigned char>(bytes.at(0));
        if (ch == U' ')
            out += '+';
        else if (bytes.size() == 2)
            out += escaped(first) + escaped(static_cast<unsigned char>(bytes.at(1)));
        else if (first < 0x30)
            out += escaped(first);
        else
            out += bytes; // "?" for what GBK cannot hold
    });
    return out;
}

// The code page 936 bytes of the text, "?" for what it cannot hold, "+" for a blank.
QByteArray expectedBytes(const QString &text)
{
    QByteArray out;
    forEachCharacter(text, [&out](char32_t ch, const QString &) {
        out += ch == U' ' ? QByteArray("+") : bytesOf(ch);
    });
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1; // escapes use uppercase digits only
}

QByteArray percentDecoded(const QByteArray &piece)
{
    QByteArray out;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece.at(i) != '%') {
            out += piece.at(i);
            continue;
        }
        FUZZ_CHECK(i + 2 < piece.size(), QString::fromLatin1(piece.toHex()));
        const int high = hexValue(piece.at(i + 1));
        const int low = hexValue(piece.at(i + 2));
        FUZZ_CHECK(high >= 0 && low >= 0, QString::fromLatin1(piece.toHex()));
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // U+FFFF separates the fields: names and values in turn.
    const QStringList fields = utf16Of(data, size).split(QChar(0xFFFF));
    QStringList names, values;
    for (qsizetype i = 0; i < fields.size(); ++i)
        (i % 2 == 0 ? names : values) << fields.at(i);
    if (values.size() < names.size())
        values << QString();

    for (qsizetype i = 0; i < names.size(); ++i) {
        for (const QString &field : {names.at(i), values.at(i)})
            FUZZ_CHECK(transport::URLEncode(field) == referenceEncode(field), field);
    }

    const QByteArray bytes = transport::FormBody(names, values);
    const QString body = QString::fromLatin1(bytes.toHex()); // what a failed check shows
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Below '0' only the escape, the blank's "+" and the separator stand raw; no lead
        // byte of a two-byte character stands raw.
        FUZZ_CHECK(b >= 0x30 || ch == '%' || ch == '+' || ch == '&', body);
        FUZZ_CHECK(b < 0x81 || b > 0xFE, body);
    }
    const QList<QByteArray> pairs = bytes.split('&');
    FUZZ_CHECK(pairs.size() == names.size(), body);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QByteArray expected = expectedBytes(names.at(i)) + '=' + expectedBytes(values.at(i));
        FUZZ_CHECK(percentDecoded(pairs.at(i)) == expected, body);
    }
    return 0;
}
