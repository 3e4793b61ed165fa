#include "gbk.h"

#include <QStringEncoder>

namespace platform {

namespace {

QStringEncoder makeEncoder()
{
    return QStringEncoder("GBK", QStringEncoder::Flag::Stateless);
}

} // namespace

bool gbkAvailable()
{
    QStringEncoder encoder = makeEncoder();
    if (!encoder.isValid())
        return false;
    // A converter that is present but not code page 936 would send other bytes.
    const QByteArray probe = encoder.encode(QStringView(u"\u4e2d\u20ac"));
    return probe == QByteArray("\xD6\xD0\x80", 3);
}

QByteArray gbkBytesOf(char32_t ch)
{
    if (ch < 0x80)
        return QByteArray(1, char(ch));
    if (ch >= 0xD800 && ch <= 0xDFFF) // a lone surrogate is no character
        return QByteArrayLiteral("?");
    QStringEncoder encoder = makeEncoder();
    const char32_t one[1] = {ch};
    const QByteArray bytes = encoder.encode(QString::fromUcs4(one, 1));
    if (encoder.hasError() || bytes.isEmpty() || bytes.size() > 2)
        return QByteArrayLiteral("?");
    return bytes;
}

QByteArray toGbk(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    QStringEncoder encoder = makeEncoder();
    const qsizetype n = text.size();
    qsizetype runStart = 0;
    // Encode runs of well-formed text in one call; lone surrogates become '?' here, since
    // the converter drops a lone high surrogate at the very end.
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            out += encoder.encode(QStringView(text).mid(runStart, end - runStart));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) {
            flush(i);
            out += '?';
            runStart = i + 1;
        }
    }
    flush(n);
    return out;
}

} // namespace platform
