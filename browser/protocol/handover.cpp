/*
 * Builds and reads the frames of the hand-over conversation. Each encoder assembles a payload with
 * big-endian length prefixes and wraps it in frame(). Each decoder first passes the bytes through
 * readFrame, which checks the header as far as it has arrived and then cuts out exactly one
 * payload. decodeRequest then walks that payload with Reader, where every read checks how many
 * bytes are left. The three empty kinds share decodeEmpty, which also refuses any payload bytes.
 */
#include "browser/protocol/handover.h"

#include <QStringDecoder>

namespace browser::handover {

namespace {

constexpr char kMagic[4] = {'P', 'L', 'V', 'B'};
constexpr quint8 kKindRequest = 1;
constexpr quint8 kKindAck = 2;
constexpr quint8 kKindGo = 3;
constexpr quint8 kKindOpened = 4;

void putU32(QByteArray &out, quint32 v)
{
    // Most significant byte first: 258 is written as 00 00 01 02, which Reader::u32 reassembles in
    // the same order.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

void putBytes(QByteArray &out, QByteArrayView bytes)
{
    // The length comes before the bytes, so Reader::bytes knows how far to read without any
    // terminator.
    putU32(out, quint32(bytes.size()));
    out.append(bytes.data(), bytes.size());
}

QByteArray frame(quint8 kind, const QByteArray &payload)
{
    QByteArray out;
    out.reserve(kFrameHeader + payload.size());
    out.append(kMagic, 4);
    out.append(char(kVersion));
    out.append(char(kind));
    putU32(out, quint32(payload.size()));
    out.append(payload);
    return out;
}

// Reads the payload of one frame of the given kind.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes)
    {}

    bool u32(quint32 &v)
    {
        // m_pos never passes the size, so this difference is never negative.
        if (m_bytes.size() - m_pos < 4)
            return false;
        const auto *p = reinterpret_cast<const uchar *>(m_bytes.data() + m_pos);
        v = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        m_pos += 4;
        return true;
    }
    bool u8(quint8 &v)
    {
        if (m_pos >= m_bytes.size())
            return false;
        v = quint8(m_bytes[m_pos++]);
        return true;
    }
    bool bytes(QByteArrayView &out)
    {
        quint32 n = 0;
        // Both sides are widened to 64 bits so that a length near 4 GiB cannot wrap when compared
        // with what is left.
        if (!u32(n) || quint64(n) > quint64(m_bytes.size() - m_pos))
            return false;
        // The slice points into the caller's buffer; it is valid only as long as that buffer is.
        out = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return true;
    }
    // decodeRequest uses this to refuse bytes after the post data.
    bool atEnd() const { return m_pos == m_bytes.size(); }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// Checks the frame header; on Complete, payload is the frame's payload and used its length.
Status readFrame(QByteArrayView bytes, quint8 kind, QByteArrayView &payload, qsizetype &used,
                 QString &error)
{
    // Only the magic bytes that have arrived are compared: "PL" is still Incomplete, while "PX" is
    // Invalid at once, before the rest comes in.
    const qsizetype known = std::min<qsizetype>(bytes.size(), 4);
    if (QByteArrayView(kMagic, known) != bytes.first(known)) {
        error = QStringLiteral("not a hand-over message");
        return Status::Invalid;
    }
    if (bytes.size() > 4 && quint8(bytes[4]) != kVersion) {
        error = QStringLiteral("unknown version %1").arg(quint8(bytes[4]));
        return Status::Invalid;
    }
    if (bytes.size() > 5 && quint8(bytes[5]) != kind) {
        error = QStringLiteral("unexpected kind %1").arg(quint8(bytes[5]));
        return Status::Invalid;
    }
    // Version and kind are checked before this, as soon as their bytes exist, so a wrong frame is
    // refused without waiting for all ten header bytes.
    if (bytes.size() < kFrameHeader)
        return Status::Incomplete;
    quint32 length = 0;
    // The slice is exactly four bytes, so this read cannot fail.
    Reader(bytes.sliced(6, 4)).u32(length);
    if (qint64(length) > kMaxPayload) {
        error = QStringLiteral("message of %1 bytes is too large").arg(length);
        return Status::Invalid;
    }
    // With a length of 20 and 25 bytes received, 25 − 10 = 15 is less than 20, so the result is
    // Incomplete.
    if (bytes.size() - kFrameHeader < qsizetype(length))
        return Status::Incomplete;
    payload = bytes.sliced(kFrameHeader, length);
    // Only this frame's bytes count as used; anything after it stays with the caller.
    used = kFrameHeader + length;
    return Status::Complete;
}

bool validUtf8(QByteArrayView bytes, QString &out)
{
    // Stateless decodes the view as a whole, with no state kept for a later call.
    // ConvertInitialBom keeps a leading byte order mark in the result instead of dropping it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    out = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

bool validHeaderName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (char c : name) {
        // The HTTP token characters.
        const bool token = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
        if (!token)
            return false;
    }
    return true;
}

bool validHeaderValue(QByteArrayView value)
{
    for (char c : value) {
        // Each of these would let the value start a header line of its own.
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

QByteArray encodeRequest(const Request &request)
{
    QByteArray payload;
    putU32(payload, quint32(request.flags));
    payload.append(char(request.visible ? 1 : 0));
    putBytes(payload, request.url.toUtf8());
    putU32(payload, quint32(request.headers.size()));
    for (const auto &[name, value] : request.headers) {
        putBytes(payload, name);
        putBytes(payload, value);
    }
    putBytes(payload, request.postData);
    return frame(kKindRequest, payload);
}

Decoded decodeRequest(QByteArrayView bytes)
{
    Decoded d;
    QByteArrayView payload;
    d.status = readFrame(bytes, kKindRequest, payload, d.used, d.error);
    if (d.status != Status::Complete)
        return d;

    // Clears the half-built request and used, so an Invalid result never carries partial fields.
    auto invalid = [&d](const QString &why) {
        d.status = Status::Invalid;
        d.request = {};
        d.used = 0;
        d.error = why;
        return d;
    };
    Reader r(payload);
    quint32 flags = 0;
    quint8 visible = 0;
    QByteArrayView url;
    quint32 headerCount = 0;
    // These reads follow the same order that encodeRequest writes the fields.
    if (!r.u32(flags) || !r.u8(visible) || !r.bytes(url) || !r.u32(headerCount))
        return invalid(QStringLiteral("truncated request"));
    if (visible > 1)
        return invalid(QStringLiteral("bad visibility %1").arg(visible));
    if (visible == 0)
        return invalid(QStringLiteral("a hidden window"));
    if (!validUtf8(url, d.request.url))
        return invalid(QStringLiteral("address is not UTF-8"));
    // The count is capped before the loop, so no more than kMaxHeaders pairs are ever parsed.
    if (headerCount > quint32(kMaxHeaders))
        return invalid(QStringLiteral("%1 headers are too many").arg(headerCount));
    for (quint32 i = 0; i < headerCount; ++i) {
        QByteArrayView name, value;
        if (!r.bytes(name) || !r.bytes(value))
            return invalid(QStringLiteral("truncated header"));
        if (!validHeaderName(name))
            return invalid(QStringLiteral("bad header name"));
        if (!validHeaderValue(value))
            return invalid(QStringLiteral("header value carries a line break"));
        // The views are copied because they point into the caller's buffer.
        d.request.headers.append({name.toByteArray(), value.toByteArray()});
    }
    QByteArrayView post;
    if (!r.bytes(post))
        return invalid(QStringLiteral("truncated post data"));
    if (!r.atEnd())
        return invalid(QStringLiteral("bytes after the request"));
    // These fields are set only after every check has passed.
    d.request.flags = int(flags);
    d.request.visible = visible == 1;
    d.request.postData = post.toByteArray();
    return d;
}

namespace {

Status decodeEmpty(QByteArrayView bytes, quint8 kind)
{
    QByteArrayView payload;
    qsizetype used = 0;
    QString error;
    const Status s = readFrame(bytes, kind, payload, used, error);
    // A complete frame that carries payload bytes is refused. The error text from readFrame is not
    // returned.
    if (s == Status::Complete && !payload.isEmpty())
        return Status::Invalid;
    return s;
}

} // namespace

QByteArray encodeAck()
{
    // The frame is just the ten header bytes, with a length of zero.
    return frame(kKindAck, {});
}

Status decodeAck(QByteArrayView bytes)
{
    return decodeEmpty(bytes, kKindAck);
}

QByteArray encodeGo()
{
    return frame(kKindGo, {});
}

Status decodeGo(QByteArrayView bytes)
{
    return decodeEmpty(bytes, kKindGo);
}

QByteArray encodeOpened()
{
    return frame(kKindOpened, {});
}

Status decodeOpened(QByteArrayView bytes)
{
    return decodeEmpty(bytes, kKindOpened);
}

} // namespace browser::handover
