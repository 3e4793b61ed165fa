// The hand-over's steps on each side, from tables of (state, input) -> (state, output): every
// case of "exactly one window per search" (a slow browser, a stopped one, one lost before or
// after the go-ahead, a stale socket, an ending browser, a burst, a started browser that ends
// early or cannot start) as the sender and the receiver see it; and the two sides wired to
// each other, so that whatever the browser does, the window opens once, or the search goes on to
// another browser, or the user is told.

#include "browser/protocol/conversation.h"
#include "tests/support/handoverrequest.h"

#include <QTest>

using namespace browser::handover;
using P = SenderPhase;
using R = ReceiverPhase;

// Registering these structs as meta-types is what lets QTest::addColumn and QFETCH carry them
// through the data-driven rows below.
Q_DECLARE_METATYPE(browser::handover::SenderState)
Q_DECLARE_METATYPE(browser::handover::SenderInput)
Q_DECLARE_METATYPE(browser::handover::SenderOutput)
Q_DECLARE_METATYPE(browser::handover::ReceiverState)
Q_DECLARE_METATYPE(browser::handover::ReceiverInput)
Q_DECLARE_METATYPE(browser::handover::ReceiverOutput)

namespace {

// The protocol's own encoders make these messages once. The tables feed them whole, or cut them
// with first() and mid() to stand for a message that arrives over two reads.
const QByteArray kAck = encodeAck();
const QByteArray kGo = encodeGo();
const QByteArray kOpened = encodeOpened();
// Only inputs built by exited() and notStarted() carry this path. The expected failure texts embed
// it, so a row passes only if the sender names the program it reports on.
const QString kProgram = QStringLiteral("/usr/libexec/pelvarin/pelvarin-browser");

// The receiver table cuts this at byte 20 to make a half request. Once the whole of it has been
// read, rs() expects formPost() back as the decoded request.
const QByteArray kRequest = encodeRequest(formPost());

// A sender's state, written as a row reads.
struct S
{
    // The state being built: each setter writes one field, and the conversion at the end hands the
    // whole state to a row.
    SenderState s;
    // Every built state starts with wakeAt -1, the value rows give a state with no wake-up time.
    // The setters assign and return *this through the comma operator, so
    // S(P::Writing).peer(42).asked(1000).wake(6000) reads left to right.
    explicit S(P phase) { s.phase = phase, s.wakeAt = -1; }
    S &wake(qint64 at) { return s.wakeAt = at, *this; }
    S &peer(qint64 pid) { return s.peer = pid, *this; }
    S &passedOver(qint64 pid) { return s.passedOver = pid, *this; }
    S &refusals(int n) { return s.refusals = n, *this; }
    S &asked(qint64 at) { return s.askedAt = at, *this; }
    S &busy(qint64 since) { return s.busySince = since, *this; }
    S &heard(const QByteArray &bytes) { return s.heard = bytes, *this; }
    operator SenderState() const { return s; }
};

struct In
{
    SenderInput i;
    // Only kind and now are set here; every other field keeps its SenderInput default unless a
    // setter below changes it.
    In(SenderInput::Kind kind, qint64 now)
    {
        i.kind = kind;
        i.now = now;
    }
    // runs(false) stands for a browser process that exists but is stopped. Before the go-ahead,
    // the rows give such a browser up after 5 s instead of 15 s.
    In &runs(bool r) { return i.peerRuns = r, *this; }
    // Marks that another search is already starting a browser, which turns a start into a wait in
    // WaitingForStart.
    In &starting() { return i.startUnderWay = true, *this; }
    In &peer(qint64 pid) { return i.peer = pid, *this; }
    In &bytes(const QByteArray &b) { return i.bytes = b, *this; }
    // Both exit and not-started inputs also set program, because the sender's failure texts quote
    // it. crashed selects the abnormal-termination text over the exit-code one.
    In &exited(int code, bool crashed = false)
    {
        i.program = kProgram;
        i.exitCode = code;
        i.crashed = crashed;
        return *this;
    }
    // detail shows only for FailedToStart, where the expected text puts it in brackets after the
    // program.
    In &notStarted(SenderInput::NotStarted why, const QString &detail = {})
    {
        i.program = kProgram;
        i.notStarted = why;
        i.detail = detail;
        return *this;
    }
    operator SenderInput() const { return i; }
};

struct Out
{
    SenderOutput o;
    Out &close() { return o.close = true, *this; }
    Out &connect() { return o.connect = true, *this; }
    Out &writeRequest() { return o.writeRequest = true, *this; }
    Out &writeGo() { return o.writeGo = true, *this; }
    Out &start() { return o.startBrowser = true, *this; }
    Out &startEnded() { return o.startEnded = true, *this; }
    Out &inHands() { return o.inBrowsersHands = true, *this; }
    Out &finished() { return o.finished = true, *this; }
    Out &warning(const char *w) { return o.warning = QString::fromUtf8(w), *this; }
    // Wraps a reason in the fixed sentence the user sees, so the rows state only the part that
    // varies.
    Out &failure(const QString &why)
    {
        return o.failure = QStringLiteral("无法打开浏览器窗口：%1！").arg(why), *this;
    }
    operator SenderOutput() const { return o; }
};

// Flattens every field into one line, so that QCOMPARE on two strings shows which field differs.
// heard is written as hex because it holds protocol bytes.
QString describe(const SenderState &s)
{
    return QStringLiteral("phase %1 wake %2 peer %3 passedOver %4 refusals %5 asked %6 busy %7 "
                          "heard %8")
        .arg(int(s.phase))
        .arg(s.wakeAt)
        .arg(s.peer)
        .arg(s.passedOver)
        .arg(s.refusals)
        .arg(s.askedAt)
        .arg(s.busySince)
        .arg(QString::fromLatin1(s.heard.toHex()));
}

// Lists the names of the flags that are set, then the warning and the failure, each after " | ",
// so a difference in any flag or text shows in the compared string.
QString describe(const SenderOutput &o)
{
    QStringList on;
    const QList<QPair<bool, const char *>> flags{
        {o.close, "close"},           {o.connect, "connect"},
        {o.writeRequest, "request"},  {o.writeGo, "go"},
        {o.startBrowser, "start"},    {o.startEnded, "startEnded"},
        {o.inBrowsersHands, "hands"}, {o.finished, "finished"}};
    // Flags that are false leave no trace in the string; only set ones add their name.
    for (const auto &[set, name] : flags) {
        if (set)
            on << QLatin1String(name);
    }
    return on.join(QLatin1Char(' ')) + QStringLiteral(" | ") + o.warning + QStringLiteral(" | ") +
           o.failure;
}

// A receiver's state; `read`: whether it has read a whole request (from its phase unless told).
ReceiverState rs(R phase, const QByteArray &buffer = {}, bool read = true)
{
    ReceiverState s;
    s.phase = phase;
    s.buffer = buffer;
    // s.request keeps its default for ReadingRequest and for rows passing read false, such as a
    // refused request, whose Done state holds the bytes but no decoded request.
    if (read && phase != R::ReadingRequest)
        s.request = formPost();
    return s;
}

// Builds an expected receiver output from positional values. The trailing ones default to false
// and empty, so a row spells out flags only up to the last one it sets.
ReceiverOutput said(ReceiverOutput::Decision decision, bool ack = false, bool opened = false,
                    bool close = false, bool abort = false, const char *warning = "",
                    const char *note = "")
{
    ReceiverOutput o;
    o.decision = decision;
    o.writeAck = ack;
    o.writeOpened = opened;
    o.close = close;
    o.abort = abort;
    o.warning = QString::fromUtf8(warning);
    o.note = QString::fromUtf8(note);
    return o;
}

QString describe(const ReceiverOutput &o)
{
    // The two-argument arg fills %6 and %7 with the warning and the note together.
    return QStringLiteral("decision %1 ack %2 opened %3 close %4 abort %5 | %6 | %7")
        .arg(int(o.decision))
        .arg(o.writeAck)
        .arg(o.writeOpened)
        .arg(o.close)
        .arg(o.abort)
        .arg(o.warning, o.note);
}

} // namespace

// Table tests of the two step functions, and a simulation that drives both of them against each
// other.
class TstConversation : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a sender state and one input, then the state and output step() must return.
    // Times are milliseconds on the input's clock.
    void sender_data()
    {
        QTest::addColumn<SenderState>("before");
        QTest::addColumn<SenderInput>("input");
        QTest::addColumn<SenderState>("after");
        QTest::addColumn<SenderOutput>("output");
        using I = SenderInput;
        // row keeps its five values in column order, so a row reads as name, before, input, after,
        // output.
        const auto row = [](const char *name, SenderState before, SenderInput input,
                            SenderState after, SenderOutput output) {
            QTest::newRow(name) << before << input << after << output;
        };

        // A search asks the socket at once; the resident takes it in four steps.
        row("new search asks the socket", SenderState(), In(I::Tick, 0), S(P::Asking),
            Out().connect());
        // Connecting at 1000 ms records asked=1000 and a first wake at 6000, 5 s later. That is
        // when a stopped browser would be given up.
        row("connected: writes the request", S(P::Asking), In(I::Connected, 1000).peer(42),
            S(P::Writing).peer(42).asked(1000).wake(6000), Out().writeRequest());
        row("request written: waits for the acknowledgement",
            S(P::Writing).peer(42).asked(1000).wake(6000), In(I::RequestWritten, 1001),
            S(P::AwaitingAck).peer(42).asked(1000).wake(6000), Out());
        // The acknowledgement arrives split after its fourth byte. The partial bytes wait in
        // heard, and nothing is written until the rest comes.
        row("half an acknowledgement: waits for the rest", S(P::AwaitingAck).peer(42),
            In(I::Heard, 1002).bytes(kAck.first(4)),
            S(P::AwaitingAck).peer(42).heard(kAck.first(4)), Out());
        // Once heard holds the whole acknowledgement it is consumed; the after state has an empty
        // heard.
        row("acknowledged: writes the go-ahead", S(P::AwaitingAck).peer(42).heard(kAck.first(4)),
            In(I::Heard, 1003).bytes(kAck.mid(4)), S(P::GoingAhead).peer(42), Out().writeGo());
        row("go-ahead written: the request is in the browser's hands", S(P::GoingAhead).peer(42),
            In(I::GoWritten, 1004), S(P::AwaitingOpened).peer(42), Out().inHands());
        row("opened: done", S(P::AwaitingOpened).peer(42), In(I::Heard, 1200).bytes(kOpened),
            S(P::Done).peer(42).heard(kOpened), Out().close().finished());
        // kOpened already in heard when the go-ahead finishes writing means the browser answered
        // early. The sender finishes in that same step instead of waiting for another read.
        row("acknowledgement and opened at once", S(P::GoingAhead).peer(42).heard(kOpened),
            In(I::GoWritten, 1004), S(P::Done).peer(42).heard(kOpened),
            Out().inHands().close().finished());

        // A slow browser (a loaded machine) is waited for while it runs, 15 s at most.
        row("slow browser, 5 s: waited for", S(P::AwaitingAck).peer(42).asked(1000).wake(6000),
            In(I::Tick, 6000), S(P::AwaitingAck).peer(42).asked(1000).wake(6250), Out());
        // A running browser is looked at every 250 ms (6000 to 6250), but never later than
        // asked+15000. So at 15900 the next wake is 16000, not 16150.
        row("slow browser, 14.9 s: looked at again at 15 s",
            S(P::AwaitingAck).peer(42).asked(1000).wake(15900), In(I::Tick, 15900),
            S(P::AwaitingAck).peer(42).asked(1000).wake(16000), Out());
        // At 16000 = 1000 + 15000 the limit is reached. The connection is closed, the peer is
        // remembered in passedOver, and the socket is asked again.
        row("slow browser, 15 s: given up", S(P::AwaitingAck).peer(42).asked(1000),
            In(I::Tick, 16000), S(P::Asking).peer(42).passedOver(42).asked(1000),
            Out().close().connect());
        // The same 15 s limit covers a request whose write never completes.
        row("browser stuck while the request is written, 15 s: given up",
            S(P::Writing).peer(42).asked(1000), In(I::Tick, 16000),
            S(P::Asking).peer(42).passedOver(42).asked(1000), Out().close().connect());

        // A stopped browser: given up after 5 s, and passed over while it holds the socket.
        row("stopped browser, 4 s: waited for", S(P::AwaitingAck).peer(42).asked(1000),
            In(I::Tick, 5000).runs(false), S(P::AwaitingAck).peer(42).asked(1000).wake(6000),
            Out());
        // A stopped browser is given up at 6000 = asked + 5000.
        row("stopped browser, 5 s: given up", S(P::AwaitingAck).peer(42).asked(1000),
            In(I::Tick, 6000).runs(false), S(P::Asking).peer(42).passedOver(42).asked(1000),
            Out().close().connect());
        // The peer that answers is the passed-over process 42 again, so it is not asked a second
        // time; a browser is started instead. The warning gives the wait: 6001 - 1000 = 5001 ms.
        row("stopped browser still at the socket: another is started",
            S(P::Asking).peer(42).passedOver(42).asked(1000), In(I::Connected, 6001).peer(42),
            S(P::Starting).peer(42).passedOver(42).asked(1000),
            Out().close().start().warning(
                "the browser (process 42) did not take a search in 5001 ms; starting another"));
        // With a start already under way, this search waits for it rather than starting a second
        // browser.
        row("stopped browser still at the socket, another search starts one: waits",
            S(P::Asking).peer(42).passedOver(42).asked(1000),
            In(I::Connected, 6001).peer(42).starting(),
            S(P::WaitingForStart).peer(42).passedOver(42).asked(1000), Out().close());
        // A different peer (77) is treated as a fresh ask: asked resets to 7000 and the wake moves
        // to 12000.
        row("a new browser has taken the stopped one's place: goes there",
            S(P::Asking).peer(42).passedOver(42).asked(1000), In(I::Connected, 7000).peer(77),
            S(P::Writing).peer(77).passedOver(42).asked(7000).wake(12000), Out().writeRequest());
        // A full queue is retried 50 ms later (1000 to 1050). busySince keeps the time the full
        // queue was first seen.
        row("full queue: tried again", S(P::Asking), In(I::QueueFull, 1000),
            S(P::Asking).busy(1000).wake(1050), Out());
        // At 6000, 5 s after busySince, the sender stops retrying and starts a browser.
        row("full queue for 5 s: another is started", S(P::Asking).busy(1000),
            In(I::QueueFull, 6000), S(P::Starting).busy(1000),
            Out().close().start().warning("the browser takes no connections; starting another"));
        // After the go-ahead the browser may already be opening the page. So a stopped one is
        // never given up on, even 100 s later.
        row("after the go-ahead a stopped browser is waited for", S(P::AwaitingOpened).peer(42),
            In(I::Tick, 100000).runs(false), S(P::AwaitingOpened).peer(42), Out());

        // Lost before the go-ahead is written whole: nothing can have been posted, ask again.
        row("lost while the request is written", S(P::Writing).peer(42).asked(1000),
            In(I::WriteFailed, 1500), S(P::Asking).peer(42).asked(1000).refusals(1).wake(1500),
            Out().close());
        // Losing the peer before the go-ahead counts a refusal and sets the wake to now, so the
        // next Tick asks again. peer stays set, but passedOver does not.
        row("ending browser: closes before acknowledging", S(P::AwaitingAck).peer(42),
            In(I::PeerClosed, 1500), S(P::Asking).peer(42).refusals(1).wake(1500), Out().close());
        // Refusals accumulate across attempts (1 to 2), whichever step the loss happens at.
        row("lost after acknowledging, the go-ahead cannot be written",
            S(P::GoingAhead).peer(42).refusals(1), In(I::WriteFailed, 1500),
            S(P::Asking).peer(42).refusals(2).wake(1500), Out().close());
        // Anything that is not the acknowledgement counts as a refusal and is kept in heard.
        row("something else than an acknowledgement", S(P::AwaitingAck).peer(42),
            In(I::Heard, 1500).bytes("HTTP/1.1 200 OK"),
            S(P::Asking).peer(42).refusals(1).wake(1500).heard("HTTP/1.1 200 OK"), Out().close());
        // The fourth refusal (3 to 4) stops asking and starts a browser, with the count in the
        // warning.
        row("refused a fourth time: another is started", S(P::AwaitingAck).peer(42).refusals(3),
            In(I::PeerClosed, 1500), S(P::Starting).peer(42).refusals(4),
            Out().close().start().warning(
                "the browser refused a search 4 times; starting another"));
        // The retry Tick clears the wake back to -1 and connects.
        row("asked again on the next turn", S(P::Asking).refusals(1).wake(1500), In(I::Tick, 1500),
            S(P::Asking).refusals(1), Out().connect());

        // Lost after the go-ahead: nobody knows whether the page was asked for; the user is told.
        const QString lost = QStringLiteral("浏览器程序（进程 42）没有打开窗口就终止了");
        // Once the go-ahead is out, asking again could post the search twice. So a lost browser
        // ends the search with the failure text.
        row("lost after the go-ahead", S(P::AwaitingOpened).peer(42), In(I::PeerClosed, 2000),
            S(P::Done).peer(42), Out().close().finished().failure(lost));
        row("lost halfway through opened", S(P::AwaitingOpened).peer(42).heard(kOpened.first(5)),
            In(I::PeerClosed, 2000), S(P::Done).peer(42).heard(kOpened.first(5)),
            Out().close().finished().failure(lost));
        // Unexpected bytes at this point count as losing the browser, with the same message.
        row("something else than opened", S(P::AwaitingOpened).peer(42),
            In(I::Heard, 2000).bytes(kAck), S(P::Done).peer(42).heard(kAck),
            Out().close().finished().failure(lost));

        // Dead browser, stale socket: nobody listens. A burst: one start at a time.
        row("nobody listens: a browser is started", S(P::Asking), In(I::NobodyListens, 0),
            S(P::Starting), Out().close().start());
        // starting() makes this search wait rather than start its own browser, keeping one start
        // at a time in a burst.
        row("nobody listens, another search starts one: waits", S(P::Asking),
            In(I::NobodyListens, 0).starting(), S(P::WaitingForStart), Out().close());
        // StartOver returns a waiting search to Asking, so it connects to the browser the other
        // search started.
        row("the other search's browser listens: asks again", S(P::WaitingForStart),
            In(I::StartOver, 900), S(P::Asking), Out().connect());

        // A browser started for the search.
        row("started browser listens: the request is in its hands", S(P::Starting),
            In(I::Heard, 800).bytes(kAck), S(P::Started).heard(kAck), Out().startEnded().inHands());
        // A browser this sender started reports by exiting. Exit code 0 with kOpened in heard is
        // success, with no failure.
        row("started browser opens its window and ends", S(P::Started).heard(kAck + kOpened),
            In(I::BrowserExited, 900).exited(0), S(P::Done).heard(kAck + kOpened),
            Out().finished());
        // Exit code 0 without kOpened in heard still means no window, so the user is told.
        row("started browser ends before its window shows", S(P::Started).heard(kAck),
            In(I::BrowserExited, 900).exited(0), S(P::Done).heard(kAck),
            Out().finished().failure(
                QStringLiteral("浏览器程序 %1 没有打开窗口就退出了").arg(kProgram)));
        // startEnded appears in outputs that leave Starting. Here the exit comes before any
        // acknowledgement, so startEnded and finished arrive in one step.
        row("started browser ends at once", S(P::Starting), In(I::BrowserExited, 900).exited(0),
            S(P::Done),
            Out().startEnded().finished().failure(
                QStringLiteral("浏览器程序 %1 没有打开窗口就退出了").arg(kProgram)));
        row("started browser fails", S(P::Starting), In(I::BrowserExited, 900).exited(3),
            S(P::Done),
            Out().startEnded().finished().failure(
                QStringLiteral("浏览器程序 %1 已退出（退出码 3）").arg(kProgram)));
        // crashed wins over exit code 0 in choosing the text.
        row("started browser crashes", S(P::Started).heard(kAck),
            In(I::BrowserExited, 900).exited(0, true), S(P::Done).heard(kAck),
            Out().finished().failure(QStringLiteral("浏览器程序 %1 异常终止").arg(kProgram)));
        // Each NotStarted reason has its own text, and each goes straight from Starting to Done.
        row("browser program missing", S(P::Starting),
            In(I::BrowserNotStarted, 10).notStarted(I::Missing), S(P::Done),
            Out().startEnded().finished().failure(
                QStringLiteral("找不到浏览器程序 %1").arg(kProgram)));
        row("browser program not runnable", S(P::Starting),
            In(I::BrowserNotStarted, 10).notStarted(I::NotRunnable), S(P::Done),
            Out().startEnded().finished().failure(
                QStringLiteral("浏览器程序 %1 不能运行").arg(kProgram)));
        row("browser program fails to start", S(P::Starting),
            In(I::BrowserNotStarted, 10).notStarted(I::FailedToStart, QStringLiteral("why")),
            S(P::Done),
            Out().startEnded().finished().failure(
                QStringLiteral("浏览器程序 %1 无法启动（why）").arg(kProgram)));
    }
    // step() is called on the row's state and input. Comparing describe() strings rather than the
    // structs gives readable output when a row fails.
    void sender()
    {
        QFETCH(SenderState, before);
        QFETCH(SenderInput, input);
        QFETCH(SenderState, after);
        QFETCH(SenderOutput, output);
        const SenderStep next = step(before, input);
        QCOMPARE(describe(next.state), describe(after));
        QCOMPARE(describe(next.output), describe(output));
    }

    // Receiver rows follow the same shape. ReceiverInput is built from a kind and, for Heard, the
    // bytes read.
    void receiver_data()
    {
        QTest::addColumn<ReceiverState>("before");
        QTest::addColumn<ReceiverInput>("input");
        QTest::addColumn<ReceiverState>("after");
        QTest::addColumn<ReceiverOutput>("output");
        using I = ReceiverInput;
        using D = ReceiverOutput;
        const auto row = [](const char *name, ReceiverState before, ReceiverInput input,
                            ReceiverState after, ReceiverOutput output) {
            QTest::newRow(name) << before << input << after << output;
        };
        // The request's first 20 bytes, standing for a read that stops mid-message.
        const QByteArray half = kRequest.first(20);

        row("part of the request: waits", rs(R::ReadingRequest), I(I::Heard, half),
            rs(R::ReadingRequest, half), said(D::Undecided));
        // Only when the buffer holds the whole request does the receiver acknowledge. It then
        // leaves the decision to the sender (Awaited) and waits for the go-ahead.
        row("the rest of it: acknowledged, the sender decides", rs(R::ReadingRequest, half),
            I(I::Heard, kRequest.mid(20)), rs(R::AwaitingGo), said(D::Awaited, true));
        // One extra byte after a whole request is a refusal. The phase jumps to Done, the buffer
        // keeps every byte, no request is decoded (read false), and the connection is aborted.
        row("bytes after the request: refused", rs(R::ReadingRequest), I(I::Heard, kRequest + 'x'),
            rs(R::Done, kRequest + 'x', false),
            said(D::Undecided, false, false, false, true, "refused a request: trailing bytes"));
        row("not a request: refused", rs(R::ReadingRequest), I(I::Heard, "GET / HTTP/1.1"),
            rs(R::Done, "GET / HTTP/1.1", false),
            said(D::Undecided, false, false, false, true,
                 "refused a request: not a hand-over message"));
        // A timeout also aborts, but with no warning.
        row("no whole request in time", rs(R::ReadingRequest, half), I(I::RequestTimeout),
            rs(R::Done, half, false), said(D::Undecided, false, false, false, true));
        // A sender that leaves before finishing its request needs no close or abort from the
        // receiver.
        row("sender gone before its request", rs(R::ReadingRequest, half), I(I::PeerClosed),
            rs(R::Done, half, false), said(D::Undecided));

        // Only a complete go-ahead yields Open; its first 9 bytes alone leave the receiver
        // waiting.
        row("go-ahead: opens the window", rs(R::AwaitingGo), I(I::Heard, kGo), rs(R::Opening, kGo),
            said(D::Open));
        row("half a go-ahead opens nothing", rs(R::AwaitingGo), I(I::Heard, kGo.first(9)),
            rs(R::AwaitingGo, kGo.first(9)), said(D::Undecided));
        // A close while awaiting the go-ahead means the sender passed this browser over. The
        // request is dropped with a note and never opened.
        row("sender gave up (a stopped browser running again): dropped", rs(R::AwaitingGo),
            I(I::PeerClosed), rs(R::Done),
            said(D::Dropped, false, false, false, false, "",
                 "a search was given up by its sender"));
        row("half a go-ahead, then the sender gave up", rs(R::AwaitingGo, kGo.first(9)),
            I(I::PeerClosed), rs(R::Done, kGo.first(9)),
            said(D::Dropped, false, false, false, false, "",
                 "a search was given up by its sender"));
        // Wrong bytes instead of the go-ahead drop the request with a close, not an abort.
        row("something else than a go-ahead: dropped", rs(R::AwaitingGo), I(I::Heard, kAck),
            rs(R::Done, kAck), said(D::Dropped, false, false, true));

        // The window showing is what writes opened, followed by a close.
        row("window shows: says opened", rs(R::Opening, kGo), I(I::WindowShown), rs(R::Done, kGo),
            said(D::Undecided, false, true, true));
        // If the window is lost before it shows, the abort is what the sender sees as a browser
        // lost after the go-ahead.
        row("window gone before it showed: the sender hears the close", rs(R::Opening, kGo),
            I(I::WindowLost), rs(R::Done, kGo), said(D::Undecided, false, false, false, true));
        // A sender leaving now changes nothing about the window, and a later WindowShown in Done
        // writes nothing.
        row("sender gone while the window opens: the window stays", rs(R::Opening, kGo),
            I(I::PeerClosed), rs(R::Done, kGo), said(D::Undecided));
        row("then the window shows: nobody to tell", rs(R::Done, kGo), I(I::WindowShown),
            rs(R::Done, kGo), said(D::Undecided));
    }
    // The phase and buffer are compared with QCOMPARE, the decoded request with ==, and the output
    // through describe().
    void receiver()
    {
        QFETCH(ReceiverState, before);
        QFETCH(ReceiverInput, input);
        QFETCH(ReceiverState, after);
        QFETCH(ReceiverOutput, output);
        const ReceiverStep next = step(before, input);
        QCOMPARE(int(next.state.phase), int(after.phase));
        QCOMPARE(next.state.buffer, after.buffer);
        QVERIFY(next.state.request == after.request);
        QCOMPARE(describe(next.output), describe(output));
    }

    // Both sides wired to each other through one connection: whatever happens to the browser
    // on the way (it stops for a while, it ends at some step), the receiver opens the window at
    // most once, and only when the sender will either hear "opened" or tell the user; a sender
    // that gives up leaves a request that the receiver never opens.
    void bothSidesTogether_data()
    {
        QTest::addColumn<QString>("event"); // what befalls the browser, and at which step
        QTest::addColumn<int>("windows");   // windows the receiver opens
        QTest::addColumn<bool>("handedOn"); // the sender asks the socket again
        QTest::addColumn<bool>("told");     // the user sees the browser-failure message
        // Each event names a step ("before-ack", "after-ack", "after-go") with a "stop-" or "end-"
        // prefix, which befalls() matches.
        QTest::newRow("runs smoothly") << "none" << 1 << false << false;
        QTest::newRow("stopped before acknowledging, runs again a minute later")
            << "stop-before-ack" << 0 << true << false;
        QTest::newRow("ends before acknowledging") << "end-before-ack" << 0 << true << false;
        QTest::newRow("stopped after acknowledging, runs again a minute later")
            << "stop-after-ack" << 1 << false << false;
        QTest::newRow("ends after acknowledging") << "end-after-ack" << 0 << true << false;
        QTest::newRow("stopped after the go-ahead, runs again a minute later")
            << "stop-after-go" << 1 << false << false;
        // Ending after the go-ahead is the one case where the user is told: the request may
        // already be in the browser, so it cannot be handed on.
        QTest::newRow("ends after the go-ahead") << "end-after-go" << 0 << false << true;
    }
    // A shared clock, the two states, two byte queues and a connected flag stand for one socket.
    // Each side's outputs become bytes, or a dropped connection, for the other side.
    void bothSidesTogether()
    {
        QFETCH(QString, event);
        QFETCH(int, windows);
        QFETCH(bool, handedOn);
        QFETCH(bool, told);

        // The clock starts at 0, so Connected records asked 0 and the sender's first wake is at
        // 5000.
        qint64 clock = 0;
        SenderState sender;
        ReceiverState receiver;
        QByteArray toReceiver, toSender; // what each side has written and the other not read
        bool connected = true, receiverRuns = true, receiverEnded = false;
        int opened = 0;
        bool askedAgain = false;
        QString failure;

        // Every sender input gets the simulated time and whether the browser runs, so the sender's
        // timeouts see the stops that befalls() makes.
        auto sendIn = [&](SenderInput in) {
            in.now = clock;
            in.peerRuns = receiverRuns;
            const SenderStep next = step(sender, in);
            sender = next.state;
            const SenderOutput &out = next.output;
            if (out.close)
                connected = false;
            if (out.connect)
                askedAgain = true;
            if (!out.failure.isEmpty())
                failure = out.failure;
            return out;
        };
        // What the receiver writes is appended to toSender for the sender to read later. Any close
        // or abort breaks the connection for both sides.
        auto receiveIn = [&](const ReceiverInput &in) {
            const ReceiverStep next = step(receiver, in);
            receiver = next.state;
            const ReceiverOutput &out = next.output;
            if (out.writeAck)
                toSender += kAck;
            if (out.writeOpened)
                toSender += kOpened;
            if (out.decision == ReceiverOutput::Open)
                ++opened;
            if (out.close || out.abort)
                connected = false;
        };
        // "stop-" only pauses the receiver. "end-" also drops the connection, which the sender
        // sees as a close or a failed write.
        auto befalls = [&](const QString &at) {
            if (event == QStringLiteral("stop-") + at)
                receiverRuns = false;
            if (event == QStringLiteral("end-") + at) {
                receiverEnded = true;
                receiverRuns = false;
                connected = false;
            }
        };

        // The sender connects and writes its request.
        sendIn(SenderInput::Tick);
        SenderInput c(SenderInput::Connected);
        c.peer = 42;
        QVERIFY(sendIn(c).writeRequest);
        // The request sits unread in toReceiver until the receiver, if it runs, takes all of it at
        // once through std::exchange.
        toReceiver += kRequest;
        sendIn(SenderInput::RequestWritten);
        befalls(QStringLiteral("before-ack"));
        // A browser stopped or ended before acknowledging leaves the request unread. toSender then
        // stays empty, and the loop below only ticks or sees the close.
        if (receiverRuns)
            receiveIn({ReceiverInput::Heard, std::exchange(toReceiver, {})});
        // "after-ack" strikes after the acknowledgement is already in toSender, so the sender
        // still hears it.
        befalls(QStringLiteral("after-ack"));
        // The sender waits, looking at the browser, until it hears or gives up.
        while (sender.phase == P::AwaitingAck) {
            if (!toSender.isEmpty()) {
                SenderInput heard(SenderInput::Heard);
                heard.bytes = std::exchange(toSender, {});
                // When the go-ahead is due but the connection is gone, as in "end-after-ack", the
                // write becomes WriteFailed. The sender then counts a refusal and asks again.
                if (sendIn(heard).writeGo) {
                    if (connected)
                        toReceiver += kGo;
                    sendIn(connected ? SenderInput::GoWritten : SenderInput::WriteFailed);
                }
            } else if (!connected) {
                sendIn(SenderInput::PeerClosed);
            } else {
                // Jumping the clock to wakeAt makes each Tick land exactly when the sender asked.
                // A stopped browser is therefore given up at 5000, and the loop ends with the
                // sender Asking.
                clock = sender.wakeAt;
                sendIn(SenderInput::Tick);
            }
        }
        befalls(QStringLiteral("after-go"));
        // The browser runs again (if it had stopped) a minute later, and reads what is there.
        clock += 60000;
        // Only an ended browser stays down; a stopped one runs again here. That is why
        // "stop-after-go" expects the same outcome as "runs smoothly".
        receiverRuns = !receiverEnded;
        if (receiverRuns) {
            // Trace for "stop-before-ack": the sender has already given up and closed. The
            // receiver now reads the request and acknowledges, then sees PeerClosed while awaiting
            // the go-ahead and drops it, so no window opens.
            if (!toReceiver.isEmpty())
                receiveIn({ReceiverInput::Heard, std::exchange(toReceiver, {})});
            if (!connected)
                receiveIn(ReceiverInput::PeerClosed);
            // WindowShown writes opened and closes, so the sender below reads kOpened and
            // finishes.
            if (receiver.phase == R::Opening)
                receiveIn(ReceiverInput::WindowShown);
        }
        // A sender past the go-ahead hears either opened or, for "end-after-go", a close that ends
        // the search with the failure text.
        if (sender.phase == P::AwaitingOpened) {
            if (!toSender.isEmpty()) {
                SenderInput heard(SenderInput::Heard);
                heard.bytes = std::exchange(toSender, {});
                sendIn(heard);
            } else if (!connected) {
                sendIn(SenderInput::PeerClosed);
            }
        }

        // opened counts Open decisions, that is, the windows the receiver would show.
        QCOMPARE(opened, windows);
        // Handed on means the sender ended back in Asking after asking to connect; otherwise it
        // must have finished.
        QCOMPARE(askedAgain && sender.phase == P::Asking, handedOn);
        QCOMPARE(!failure.isEmpty(), told);
        if (!handedOn)
            QCOMPARE(sender.phase, P::Done);
        // Never both: a request handed on was not opened here, an opened one is not handed on.
        QVERIFY(!(handedOn && opened > 0));
        // Nor is a browser left waiting for a decision that never comes: it could never end.
        if (!receiverEnded)
            QVERIFY(receiver.phase != R::AwaitingGo);
    }
};

// The step functions need no application object, so the appless main runs the slots directly.
QTEST_APPLESS_MAIN(TstConversation)
#include "tst_conversation.moc"
