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
// Over the socket a search is a four-step exchange on one connection: the sender writes the
// request, the browser answers with an acknowledgement once it has read it, the sender answers
// that with a go-ahead, and the browser opens the window only on the go-ahead and says "opened"
// once the window shows. A sender that gives up on a browser (too slow, stopped) closes the
// connection instead of sending the go-ahead, so a browser that comes back later drops the
// request rather than opening it a second time. Until the go-ahead is written nothing can have
// been posted: a browser lost before then leaves the request to another browser. Between the
// go-ahead and "opened" the sender cannot know whether the page was asked for; a browser lost
// then is reported to the user instead. On a new browser's standard input the request alone is
// enough: that browser was started for it, and writes its acknowledgement (it listens at the
// socket) and then "opened" (its window shows) on standard output.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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

// Where the resident browser of this user and display listens. Each display has a browser of
// its own, so that a search opens its window on the display it was made on. The usual place
// is the user's runtime directory; when that cannot hold the socket (missing, not the user's
// own, open to others, a path too long for a socket, something else at the socket's place) a
// private directory of the user's in the temporary directory takes it. The main program and the
// browser work the place out alike, from the same environment.
struct SocketPlace
{
    QString path;   // empty: no place will do, every search starts a browser of its own
    QString detour; // why the usual place is not used; empty when it is
};
SocketPlace socketPlace();
// The detour: the first of parent/pelvarin-UID.0, .1, ... that is a private directory of the
// user's (made when missing) and can hold the socket. Names taken by anybody else are passed
// over however many there are, so that nobody can push the place out of reach; the search
// ends only where no name can be made at all. why: the reasons the usual place was not taken.
SocketPlace privatePlace(const QByteArray &parent, const QStringList &why = {});
QString socketPath();
// The display a browser started from this environment would show its windows on, as a short
// file-name-safe key.
QString displayKey();
// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsSameUser(qintptr socketDescriptor);
// The process at the other end of a connected local socket (for a listening one, the process
// that listens), or 0.
qint64 peerProcess(qintptr socketDescriptor);
// Whether the process can still answer by itself: it exists and is neither stopped (by a signal
// or a debugger) nor a zombie.
bool processRuns(qint64 pid);

} // namespace browser::handover
