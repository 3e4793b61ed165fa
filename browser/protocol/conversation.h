#pragma once

// The hand-over of one search as a conversation of four steps on one connection, each side a
// pure transition function: what a side does next follows from its state and what it has just
// seen, and nothing else. Both programs keep only the I/O (sockets, timers, the started
// browser's process): they feed each side what happened and carry out what it answers.
//
// The sender (the main program) writes the request; the receiver (the resident browser)
// acknowledges it once it has read it; the sender answers with the go-ahead, and only then does
// the receiver open the window; once the window shows, it says "opened" and closes. The
// connection is the request's identity: a sender that gives up on a browser (stopped, or too
// slow) closes the connection instead of writing the go-ahead, so the request dies there and a
// browser that comes back later drops it. Until the whole go-ahead is written nothing can have
// been posted: a browser lost before then leaves the request to another browser. Between the
// go-ahead and "opened" the sender cannot know whether the page was asked for; a browser lost
// then is reported to the user, never handed on, which could post it twice.
//
// Where no browser listens the sender starts one with the request on its standard input; that
// browser writes its acknowledgement (it listens at the socket) and then "opened" (its window
// shows) on its standard output. One start at a time: searches that need a browser while
// another search of the program starts one wait until it listens and ask the socket again.
//
// Times are milliseconds of one monotonic clock, given with every input.

#include "browser/protocol/handover.h"

#include <QByteArray>
#include <QString>

namespace browser::handover {

constexpr int kRetryEvery = 50;    // ms between attempts to reach a browser that is busy
constexpr int kLookEvery = 250;    // ms between looks at a browser that has not answered yet
constexpr int kStoppedWait = 5000; // ms a stopped or vanished browser is given to answer
constexpr int kPatience = 15000;   // ms a running browser is given to answer
constexpr int kMaxRefusals = 3;    // browsers that drop a request before another is started
constexpr int kRequestWait = 5000; // ms a connection may take to send its whole request

// ---- The sender ----

enum class SenderPhase {
    Asking,          // about to ask the socket, at wakeAt
    WaitingForStart, // another search's browser is starting: asks again once it listens
    Writing,         // connected: writing the request
    AwaitingAck,     // the request is written; the browser has not acknowledged it
    GoingAhead,      // acknowledged: the go-ahead is being written
    AwaitingOpened,  // the go-ahead is written: the window is the browser's to open
    Starting,        // a browser started for this search has not said that it listens
    Started,         // it listens; its window has not shown yet
    Done,
};

struct SenderState
{
    SenderPhase phase = SenderPhase::Asking;
    qint64 wakeAt = 0;     // when the sender wants a Tick; -1: none
    qint64 peer = 0;       // the browser's process, once connected
    qint64 passedOver = 0; // a browser given up on
    int refusals = 0;      // browsers that dropped the request unopened
    qint64 askedAt = -1;   // when the connection was made
    qint64 busySince = -1; // when a full queue was first met
    QByteArray heard;      // what the browser has said and is not yet taken
};

struct SenderInput
{
    enum Kind {
        Tick,             // wakeAt has come; peerRuns: whether the connected browser runs
        Connected,        // peer: the process that listens
        NobodyListens,    // no place, no socket, a stale one, another user's
        QueueFull,        // a browser takes no connections
        RequestWritten,   // the whole request
        WriteFailed,      // the connection broke under the request or the go-ahead
        GoWritten,        // the whole go-ahead
        Heard,            // bytes: from the connection, or a started browser's standard output
        PeerClosed,       // the connection ended (or could not be read)
        StartOver,        // the browser another search was starting listens, or has gone
        BrowserExited,    // the started browser: exitCode, crashed
        BrowserNotStarted // the started browser: notStarted, detail
    };
    enum NotStarted { Missing, NotRunnable, FailedToStart };

    SenderInput(Kind k = Tick)
        : kind(k)
    {}

    Kind kind = Tick;
    qint64 now = 0;
    bool startUnderWay = false; // another search of this program is starting a browser
    bool peerRuns = true;
    qint64 peer = 0;
    QByteArray bytes;
    QString program; // the browser program, for what the user is told
    int exitCode = 0;
    bool crashed = false;
    NotStarted notStarted = Missing;
    QString detail;
};

struct SenderOutput
{
    bool close = false;           // close the connection
    bool connect = false;         // ask the socket (answered by Connected, NobodyListens or
                                  // QueueFull)
    bool writeRequest = false;    // write the request on the new connection
    bool writeGo = false;         // write the go-ahead (answered by GoWritten or WriteFailed)
    bool startBrowser = false;    // start the browser program, the request on its standard input
    bool startEnded = false;      // the browser this search started listens, or will not: the
                                  // searches that wait for it ask the socket again
    bool inBrowsersHands = false; // the program's end need not wait for this search any more
    bool finished = false;        // nothing is left to do
    QString warning;              // a line for standard error
    QString failure;              // what the user is told: no window opened, and why

    bool operator==(const SenderOutput &o) const
    {
        return close == o.close && connect == o.connect && writeRequest == o.writeRequest &&
               writeGo == o.writeGo && startBrowser == o.startBrowser &&
               startEnded == o.startEnded && inBrowsersHands == o.inBrowsersHands &&
               finished == o.finished && warning == o.warning && failure == o.failure;
    }
};

struct SenderStep
{
    SenderState state;
    SenderOutput output;
};

SenderStep step(SenderState state, const SenderInput &input);

// Whether the sender waits to write on its connection, or to read from it.
bool writesConnection(const SenderState &state);
bool readsConnection(const SenderState &state);

// ---- The receiver (the resident browser, one connection) ----

enum class ReceiverPhase {
    ReadingRequest, // until the whole request is there, kRequestWait at most
    AwaitingGo,     // acknowledged: the sender decides
    Opening,        // the window is opening; the sender waits to hear that it shows
    Done,
};

struct ReceiverState
{
    ReceiverPhase phase = ReceiverPhase::ReadingRequest;
    QByteArray buffer;
    Request request; // once read
};

struct ReceiverInput
{
    enum Kind {
        Heard,          // bytes from the sender
        PeerClosed,     // the sender closed the connection
        RequestTimeout, // kRequestWait has passed without a whole request
        WindowShown,    // the window opened for the request first shows
        WindowLost,     // it went without having shown
    };
    ReceiverInput(Kind k = Heard, QByteArray b = {})
        : kind(k)
        , bytes(std::move(b))
    {}

    Kind kind = Heard;
    QByteArray bytes;
};

struct ReceiverOutput
{
    enum Decision {
        Undecided,
        Awaited, // acknowledged: the browser does not end before the sender has decided
        Open,    // the sender said go ahead: open the window for the request
        Dropped, // the sender gave the request up: the browser may end if idle
    };
    Decision decision = Undecided;
    bool writeAck = false;
    bool writeOpened = false;
    bool close = false; // after what is written
    bool abort = false; // at once
    QString warning;    // a line for standard error
    QString note;       // a line for the debug log

    bool operator==(const ReceiverOutput &o) const
    {
        return decision == o.decision && writeAck == o.writeAck && writeOpened == o.writeOpened &&
               close == o.close && abort == o.abort && warning == o.warning && note == o.note;
    }
};

struct ReceiverStep
{
    ReceiverState state;
    ReceiverOutput output;
};

ReceiverStep step(ReceiverState state, const ReceiverInput &input);

} // namespace browser::handover
