#pragma once

// Where the resident browser of this user and display listens, and how each side of the
// hand-over reaches that place: the main program connects to it, the browser claims it. Both
// programs work the place out alike, from the same environment, with these functions alone.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace browser::handover {

// Each display has a browser of its own, so that a search opens its window on the display it
// was made on. The usual place is the user's runtime directory; when that cannot hold the
// socket (missing, not the user's own, open to others, a path too long for a socket, something
// else at the socket's place) a private directory of the user's in the temporary directory
// takes it.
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

// The main program's side: a connection to the browser that listens at path.
struct Reached
{
    enum Kind {
        Connected,     // fd is a connected, non-blocking socket to a process of this user
        NobodyListens, // no such socket, a stale one, another user's, or a path that cannot be
        QueueFull,     // a browser that takes no connections (stopped, or hung)
    };
    Kind kind = NobodyListens;
    int fd = -1;
    qint64 peer = 0; // the process that listens, when connected
};
Reached connectToBrowser(const QString &path);

// The browser's side: the socket it listens at, and which file it made there.
struct Listener
{
    int fd = -1; // -1: this process keeps only its own windows
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    QString failure; // why it does not listen, where that is worth saying
};
// Takes the socket at path unless another live browser listens there: binds it and listens
// (only this user may connect), so that connections queue up before any event loop runs.
// Two browsers starting at once take turns: the second finds the first one listening.
Listener claimSocket(const QString &path);
// Stops listening. The socket file goes too, unless another browser has taken the place
// meanwhile (this one was stopped for a while): that one's file stays.
void releaseSocket(Listener &listener);

// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsSameUser(qintptr socketDescriptor);
// The process at the other end of a connected local socket (for a listening one, the process
// that listens), or 0.
qint64 peerProcess(qintptr socketDescriptor);
// Whether the process can still answer by itself: it exists and is neither stopped (by a signal
// or a debugger) nor a zombie.
bool processRuns(qint64 pid);

} // namespace browser::handover
