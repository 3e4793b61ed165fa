#pragma once

// The message that carries one search window's request to the browser program: from the main
// program over the resident browser's local socket, or on a new browser's standard input.
//
// Frame: "PLVB", a version byte, a kind byte, the payload's length (4 bytes, big-endian), the
// payload. A request's payload holds the flags (4 bytes), whether the window is shown (1 byte),
// the address, the number of headers and each header's name and value, and the post data; every
// text or byte string is its length (4 bytes) followed by its bytes. An acknowledgement, a
// go-ahead and "opened" have an empty payload. Decoding checks every length against what is left
// and refuses anything that is not exactly one well-formed frame of a version it knows, and a
// request for a window that would not be shown (nobody could ever close it).
//
// The frames are the words of the hand-over conversation (browser/protocol/conversation.h);
// where its socket lies and how each side reaches it is browser/protocol/socketplace.h.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

namespace browser::handover {

constexpr quint8 kVersion = 3;
constexpr qsizetype kFrameHeader = 10;
// Large enough for a megabyte of pasted Chinese text once escaped, small enough to refuse a
// length that no search can reach.
constexpr qsizetype kMaxPayload = 64 * 1024 * 1024;
constexpr qsizetype kMaxHeaders = 64;

struct Request
{
    QString url;
    int flags = 0;
    bool visible = true;
    QList<QPair<QByteArray, QByteArray>> headers; // name and value, as the engine takes them
    QByteArray postData;                          // empty: a GET

    bool operator==(const Request &o) const
    {
        return url == o.url && flags == o.flags && visible == o.visible && headers == o.headers &&
               postData == o.postData;
    }
};

enum class Status { Complete, Incomplete, Invalid };

struct Decoded
{
    Status status = Status::Incomplete;
    Request request;    // when Complete
    qsizetype used = 0; // bytes of the frame, when Complete
    QString error;      // when Invalid
};

QByteArray encodeRequest(const Request &request);
// Decodes the frame at the start of bytes; bytes after it are left for the caller.
Decoded decodeRequest(QByteArrayView bytes);

QByteArray encodeAck();
Status decodeAck(QByteArrayView bytes);
QByteArray encodeGo();
Status decodeGo(QByteArrayView bytes);
QByteArray encodeOpened();
Status decodeOpened(QByteArrayView bytes);

// Whether a header name or value may go into a request: a name is a non-empty token, a value
// holds no CR, LF or NUL (which would start a header line of its own).
bool validHeaderName(QByteArrayView name);
bool validHeaderValue(QByteArrayView value);

} // namespace browser::handover
