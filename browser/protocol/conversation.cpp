#include "browser/protocol/conversation.h"

#include <algorithm>

namespace browser::handover {

namespace {

QString browserFailure(const QString &why)
{
    return QStringLiteral("无法打开浏览器窗口：%1！").arg(why);
}

// A browser is needed. One that another search is starting will soon listen: wait for it and
// ask the socket again. Else start one; `why` says why a browser was passed over, if one was.
void needBrowser(SenderState &s, SenderOutput &out, const SenderInput &in, const QString &why)
{
    out.close = true;
    s.wakeAt = -1;
    if (in.startUnderWay) {
        s.phase = SenderPhase::WaitingForStart;
        return;
    }
    if (!why.isEmpty())
        out.warning = why + QStringLiteral("; starting another");
    out.startBrowser = true;
    s.phase = SenderPhase::Starting;
    s.heard.clear();
}

// The browser dropped the request unopened (it is ending, or refused it): nothing can have been
// posted. Ask again on the next turn, which finds the next browser or starts one.
void browserGone(SenderState &s, SenderOutput &out, const SenderInput &in)
{
    out.close = true;
    if (++s.refusals > kMaxRefusals) {
        needBrowser(s, out, in,
                    QStringLiteral("the browser refused a search %1 times").arg(s.refusals));
        return;
    }
    s.phase = SenderPhase::Asking;
    s.wakeAt = in.now;
}

// After the go-ahead: the browser says that the window shows, or ends without saying so, in
// which case nobody can tell whether the page was asked for. Another browser could post it a
// second time: the user is told instead. A browser that has stopped is waited for: it opens
// the window when it runs again.
void hearOpened(SenderState &s, SenderOutput &out, bool closed)
{
    const Status opened = decodeOpened(s.heard);
    if (opened == Status::Incomplete && !closed)
        return;
    out.close = true;
    out.finished = true;
    s.phase = SenderPhase::Done;
    if (opened != Status::Complete)
        out.failure =
            browserFailure(QStringLiteral("浏览器程序（进程 %1）没有打开窗口就终止了").arg(s.peer));
}

} // namespace

SenderStep step(SenderState s, const SenderInput &in)
{
    SenderOutput out;
    using P = SenderPhase;
    switch (in.kind) {
    case SenderInput::Tick:
        if (s.phase == P::Asking && s.wakeAt >= 0 && in.now >= s.wakeAt) {
            s.wakeAt = -1;
            out.connect = true;
        } else if (s.phase == P::Writing || s.phase == P::AwaitingAck) {
            // Patience that follows the browser, not the clock: a loaded machine only makes the
            // answer late, a stopped or vanished browser never gives it.
            const qint64 waited = in.now - s.askedAt;
            if (waited >= kPatience || (waited >= kStoppedWait && !in.peerRuns)) {
                // Closing the connection before the go-ahead tells the browser to drop the
                // request. The socket is asked again: another search that gave up on the same
                // browser may have started one that has taken its place already.
                s.passedOver = s.peer;
                out.close = true;
                out.connect = true;
                s.phase = P::Asking;
                s.wakeAt = -1;
            } else {
                s.wakeAt = std::min(s.askedAt + kPatience,
                                    std::max(s.askedAt + kStoppedWait, in.now + kLookEvery));
            }
        }
        break;
    case SenderInput::Connected:
        if (s.phase != P::Asking)
            break;
        if (in.peer == s.passedOver) {
            // Still the browser given up on: another takes its place, one at a time.
            needBrowser(s, out, in,
                        QStringLiteral("the browser (process %1) did not take a search in %2 ms")
                            .arg(in.peer)
                            .arg(in.now - s.askedAt));
            break;
        }
        s.peer = in.peer;
        s.askedAt = in.now;
        s.heard.clear();
        s.phase = P::Writing;
        s.wakeAt = s.askedAt + kStoppedWait;
        out.writeRequest = true;
        break;
    case SenderInput::NobodyListens:
        if (s.phase == P::Asking)
            needBrowser(s, out, in, {});
        break;
    case SenderInput::QueueFull:
        if (s.phase != P::Asking)
            break;
        // The browser has a full queue of connections it has not taken: it is not running its
        // loop (stopped, or hung). Give it a moment, as one that does not answer.
        if (s.busySince < 0)
            s.busySince = in.now;
        if (in.now - s.busySince < kStoppedWait)
            s.wakeAt = in.now + kRetryEvery;
        else
            needBrowser(s, out, in, QStringLiteral("the browser takes no connections"));
        break;
    case SenderInput::RequestWritten:
        if (s.phase == P::Writing)
            s.phase = P::AwaitingAck;
        break;
    case SenderInput::WriteFailed:
        if (s.phase == P::Writing || s.phase == P::GoingAhead)
            browserGone(s, out, in);
        break;
    case SenderInput::GoWritten:
        if (s.phase != P::GoingAhead)
            break;
        // The window is the browser's to open now; what is left is to hear that it did.
        s.phase = P::AwaitingOpened;
        s.wakeAt = -1;
        out.inBrowsersHands = true;
        if (!s.heard.isEmpty())
            hearOpened(s, out, false);
        break;
    case SenderInput::Heard:
        switch (s.phase) {
        case P::AwaitingAck:
            s.heard += in.bytes;
            switch (decodeAck(s.heard)) {
            case Status::Complete:
                s.heard.remove(0, kFrameHeader);
                s.phase = P::GoingAhead;
                out.writeGo = true;
                break;
            case Status::Incomplete:
                break;
            case Status::Invalid:
                browserGone(s, out, in);
            }
            break;
        case P::AwaitingOpened:
            s.heard += in.bytes;
            hearOpened(s, out, false);
            break;
        case P::Starting:
            s.heard += in.bytes;
            // The started browser's acknowledgement says that it listens: searches that wait for
            // it ask the socket again, and the request is in its hands.
            if (decodeAck(s.heard) == Status::Complete) {
                s.phase = P::Started;
                out.startEnded = true;
                out.inBrowsersHands = true;
            }
            break;
        case P::Started:
            s.heard += in.bytes;
            break;
        default:
            break;
        }
        break;
    case SenderInput::PeerClosed:
        if (s.phase == P::Writing || s.phase == P::AwaitingAck)
            browserGone(s, out, in); // before acknowledging: the browser is ending
        else if (s.phase == P::AwaitingOpened)
            hearOpened(s, out, true);
        break;
    case SenderInput::StartOver:
        if (s.phase == P::WaitingForStart) {
            s.phase = P::Asking;
            out.connect = true;
        }
        break;
    case SenderInput::BrowserExited:
        if (s.phase != P::Starting && s.phase != P::Started)
            break;
        if (in.crashed)
            out.failure = browserFailure(QStringLiteral("浏览器程序 %1 异常终止").arg(in.program));
        else if (in.exitCode != 0)
            out.failure = browserFailure(QStringLiteral("浏览器程序 %1 已退出（退出码 %2）")
                                             .arg(in.program)
                                             .arg(in.exitCode));
        else if (decodeAck(s.heard) != Status::Complete ||
                 decodeOpened(s.heard.mid(kFrameHeader)) != Status::Complete)
            out.failure = browserFailure(
                QStringLiteral("浏览器程序 %1 没有打开窗口就退出了").arg(in.program));
        out.startEnded = s.phase == P::Starting;
        out.finished = true;
        s.phase = P::Done;
        break;
    case SenderInput::BrowserNotStarted:
        if (s.phase != P::Starting)
            break;
        switch (in.notStarted) {
        case SenderInput::Missing:
            out.failure = browserFailure(QStringLiteral("找不到浏览器程序 %1").arg(in.program));
            break;
        case SenderInput::NotRunnable:
            out.failure = browserFailure(QStringLiteral("浏览器程序 %1 不能运行").arg(in.program));
            break;
        case SenderInput::FailedToStart:
            out.failure = browserFailure(
                QStringLiteral("浏览器程序 %1 无法启动（%2）").arg(in.program, in.detail));
            break;
        }
        out.startEnded = true;
        out.finished = true;
        s.phase = P::Done;
        break;
    }
    return {s, out};
}

bool writesConnection(const SenderState &state)
{
    return state.phase == SenderPhase::Writing;
}

bool readsConnection(const SenderState &state)
{
    return state.phase == SenderPhase::AwaitingAck || state.phase == SenderPhase::AwaitingOpened;
}

ReceiverStep step(ReceiverState s, const ReceiverInput &in)
{
    ReceiverOutput out;
    using P = ReceiverPhase;
    switch (in.kind) {
    case ReceiverInput::Heard:
        if (s.phase == P::ReadingRequest) {
            s.buffer += in.bytes;
            const Decoded d = decodeRequest(s.buffer);
            if (d.status == Status::Incomplete)
                break;
            if (d.status == Status::Invalid || d.used != s.buffer.size()) {
                out.warning =
                    QStringLiteral("refused a request: %1")
                        .arg(d.error.isEmpty() ? QStringLiteral("trailing bytes") : d.error);
                out.abort = true;
                s.phase = P::Done;
                break;
            }
            s.request = d.request;
            s.buffer.clear();
            s.phase = P::AwaitingGo;
            out.writeAck = true;
            out.decision = ReceiverOutput::Awaited;
        } else if (s.phase == P::AwaitingGo) {
            // The sender's go-ahead; a sender that closes instead has given up on this browser.
            s.buffer += in.bytes;
            const Status go = decodeGo(s.buffer);
            if (go == Status::Incomplete)
                break;
            if (go != Status::Complete) {
                out.decision = ReceiverOutput::Dropped;
                out.close = true;
                s.phase = P::Done;
                break;
            }
            // The sender waits to hear that the window shows: until then it cannot know whether
            // the page was asked for, and tells the user if this browser ends first.
            out.decision = ReceiverOutput::Open;
            s.phase = P::Opening;
        }
        break;
    case ReceiverInput::PeerClosed:
        if (s.phase == P::AwaitingGo) {
            out.decision = ReceiverOutput::Dropped;
            out.note = QStringLiteral("a search was given up by its sender");
        }
        s.phase = P::Done;
        break;
    case ReceiverInput::RequestTimeout:
        if (s.phase == P::ReadingRequest) {
            out.abort = true;
            s.phase = P::Done;
        }
        break;
    case ReceiverInput::WindowShown:
        if (s.phase == P::Opening) {
            out.writeOpened = true;
            out.close = true;
            s.phase = P::Done;
        }
        break;
    case ReceiverInput::WindowLost:
        if (s.phase == P::Opening) {
            out.abort = true;
            s.phase = P::Done;
        }
        break;
    }
    return {s, out};
}

} // namespace browser::handover
