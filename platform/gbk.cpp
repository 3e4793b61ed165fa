#include "platform/gbk.h"

#include "platform/logging.h"

#include <QStringEncoder>

#include <utility>

namespace platform {

namespace {

QStringEncoder makeEncoder()
{
    return QStringEncoder("GBK", QStringEncoder::Flag::Stateless);
}

// Opening the converter costs more than converting a short text, so each thread keeps one.
// Stateless: no call leaves anything behind for the next. Its error count is not used (it
// adds up over calls): a character that the page cannot hold comes out as "?".
QStringEncoder &sharedEncoder()
{
    thread_local QStringEncoder encoder = makeEncoder();
    return encoder;
}

// The converter writes nothing at all for a default-ignorable character that it cannot map
// (format controls, zero-width characters, variation selectors, tags), where code page 936
// writes '?'. These are those characters.
struct Range
{
    char32_t first, last;
};
constexpr Range kDroppedByConverter[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool droppedByConverter(char32_t ch)
{
    for (const Range &r : kDroppedByConverter) {
        if (ch < r.first)
            return false;
        if (ch <= r.last)
            return true;
    }
    return false;
}

bool converterIsCodePage936()
{
    QStringEncoder encoder = makeEncoder();
    if (!encoder.isValid())
        return false;
    // A converter that is present but not code page 936 would send other bytes.
    const QByteArray probe = encoder.encode(QStringView(u"\u4e2d\u20ac"));
    return probe == QByteArray("\xD6\xD0\x80", 3);
}

GbkCheck &gbkCheck()
{
    static GbkCheck check;
    return check;
}

} // namespace

bool gbkAvailable()
{
    if (gbkCheck())
        return gbkCheck()();
    static const bool available = [] {
        const bool ok = converterIsCodePage936();
        if (!ok)
            qCWarning(lcPlatform, "pelvarin: the GBK (code page 936) text converter is missing; "
                                  "install Qt built with ICU. Searches send nothing.");
        return ok;
    }();
    return available;
}

GbkCheck setGbkCheck(GbkCheck check)
{
    return std::exchange(gbkCheck(), std::move(check));
}

QByteArray gbkBytesOf(char32_t ch)
{
    if (ch < 0x80)
        return QByteArray(1, char(ch));
    if (ch >= 0xD800 && ch <= 0xDFFF) // a lone surrogate is no character
        return QByteArrayLiteral("?");
    QStringEncoder &encoder = sharedEncoder();
    // Not QString::fromUcs4: it takes U+FEFF at the start for a byte order mark and drops it.
    char16_t units[2] = {char16_t(ch), 0};
    qsizetype length = 1;
    if (QChar::requiresSurrogates(ch)) {
        units[0] = QChar::highSurrogate(ch);
        units[1] = QChar::lowSurrogate(ch);
        length = 2;
    }
    const QByteArray bytes = encoder.encode(QStringView(units, length));
    if (bytes.isEmpty() || bytes.size() > 2)
        return QByteArrayLiteral("?");
    return bytes;
}

QByteArray toGbk(const QString &text)
{
    QStringEncoder &encoder = sharedEncoder();
    const qsizetype n = text.size();
    // Room for the longest result; the converter writes straight into it.
    QByteArray out(qMax(encoder.requiredSpace(n), n), Qt::Uninitialized);
    char *written = out.data();
    qsizetype runStart = 0;
    // Encode runs of well-formed text in one call; a lone surrogate and a character that the
    // converter would drop become '?' here (it also drops a lone high surrogate at the end).
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            written =
                encoder.appendToBuffer(written, QStringView(text).mid(runStart, end - runStart));
    };
    const char16_t *const units = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 0xAD || (c > 0x3164 && c < 0xD800))
            continue; // ASCII, most of Latin-1, the CJK blocks: none of these is dropped
        char32_t ch = c;
        qsizetype length = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
            ch = QChar::surrogateToUcs4(c, units[i + 1]);
            length = 2;
        }
        if ((length == 1 && QChar::isSurrogate(c)) || droppedByConverter(ch)) {
            flush(i);
            *written++ = '?';
            runStart = i + length;
        }
        i += length - 1;
    }
    flush(n);
    out.truncate(written - out.constData());
    return out;
}

} // namespace platform
