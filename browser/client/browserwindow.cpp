#include "browser/client/browserwindow.h"

#include "browser/client/installpaths.h"
#include "browser/engine/engine.h"
#include "browser/protocol/conversation.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/headers.h"
#include "browser/protocol/socketplace.h"
#include "platform/logging.h"
#include "platform/seams.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace browser {

namespace {

using handover::SenderInput;
using handover::SenderPhase;

InternetExplorer::NavigateHandler g_navigateHandler;

constexpr int kExitWait = 2000; // ms the program's end waits for all hand-overs together

// The program is ending: no event loop runs any more, and no message box shows.
bool g_quitting = false;
QDeadlineTimer g_endBy;

qint64 now()
{
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// One request on its way to a browser window: the I/O of the sender's side of the hand-over
// (browser/protocol/conversation.h), which decides every step. It goes to the resident browser
// of this display when one answers, else to a browser program started for it, and to exactly one
// of them. Holds one connection at a time: to the resident, or to the started browser's standard
// input and output. Deletes itself when done.
class HandOver : public QObject
{
public:
    explicit HandOver(QByteArray message)
        : m_message(std::move(message))
    {
        s_all.append(this);
        s_pending.append(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &HandOver::onTimer);
    }
    ~HandOver() override
    {
        closeConnection();
        s_pending.removeOne(this);
        s_all.removeOne(this);
        endStart();
        // At the program's end a started browser may not have said "opened" yet: the process
        // that would say it goes, the browser and its window stay.
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->disconnect(this);
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }

    void start() { feed({}); } // a new sender asks the socket at once

    // Navigations not yet in a browser's hands, and every hand-over alive.
    static QList<HandOver *> s_pending;
    static QList<HandOver *> s_all;

    // For the program's end, which runs no event loop: what this hand-over waits for.
    bool pollFor(pollfd &p) const
    {
        p = {m_fd, short((wantsToWrite() ? POLLOUT : 0) | (wantsToRead() ? POLLIN : 0)), 0};
        return m_fd >= 0 && p.events != 0;
    }
    void ready(short revents)
    {
        const short trouble = POLLERR | POLLHUP;
        if (wantsToWrite() && (revents & (POLLOUT | trouble)))
            onWritable();
        if (wantsToRead() && (revents & (POLLIN | trouble)))
            onReadable();
    }
    qint64 due() const { return m_posted.isEmpty() ? m_state.wakeAt : 0; }
    void onTimer()
    {
        while (!m_posted.isEmpty())
            feed(m_posted.takeFirst());
        if (m_state.wakeAt >= 0 && now() >= m_state.wakeAt)
            feed({});
        else
            listen();
    }

private:
    // What happened, to the sender's side, and what it answers, carried out.
    void feed(SenderInput in)
    {
        in.now = now();
        in.startUnderWay = s_starter && s_starter != this;
        if (in.kind == SenderInput::Tick && m_state.peer > 0)
            in.peerRuns = handover::processRuns(m_state.peer);
        const handover::SenderStep next = handover::step(m_state, in);
        m_state = next.state;
        carryOut(next.output);
        listen();
    }

    // Later, from the event loop (or from the program's end).
    void post(SenderInput in)
    {
        m_posted.append(std::move(in));
        listen();
    }

    void carryOut(const handover::SenderOutput &out)
    {
        if (!out.warning.isEmpty())
            qCWarning(lcBrowser, "pelvarin: %s", qUtf8Printable(out.warning));
        // Closed first: the message box runs an event loop of its own.
        if (out.close)
            closeConnection();
        if (out.inBrowsersHands)
            s_pending.removeOne(this);
        if (out.startEnded)
            endStart();
        if (out.finished) {
            closeConnection();
            s_pending.removeOne(this);
            endStart();
            deleteLater();
        }
        if (!out.failure.isEmpty())
            failed(out.failure);
        // Last, as each of them feeds what comes of it.
        if (out.startBrowser)
            startBrowser();
        if (out.connect)
            connectToResident();
        if (out.writeRequest)
            writeRequest();
        if (out.writeGo)
            writeGo();
    }

    // Notifiers and the timer as the state asks for them.
    void listen()
    {
        if (m_writer)
            m_writer->setEnabled(wantsToWrite());
        if (m_reader)
            m_reader->setEnabled(wantsToRead());
        const qint64 at = due();
        if (at < 0)
            m_timer.stop();
        else
            m_timer.start(int(std::clamp<qint64>(at - now(), 0, handover::kPatience)));
    }

    bool wantsToWrite() const
    {
        const bool starting = m_state.phase == SenderPhase::Starting && m_written >= 0;
        return m_fd >= 0 && (handover::writesConnection(m_state) || starting);
    }
    bool wantsToRead() const
    {
        const bool started =
            m_state.phase == SenderPhase::Starting || m_state.phase == SenderPhase::Started;
        return m_fd >= 0 && (handover::readsConnection(m_state) || started);
    }

    void connectToResident()
    {
        const handover::Reached reached = handover::connectToBrowser(socketPath());
        SenderInput in;
        switch (reached.kind) {
        case handover::Reached::Connected:
            in.kind = SenderInput::Connected;
            in.peer = reached.peer;
            watch(reached.fd);
            break;
        case handover::Reached::NobodyListens:
            in.kind = SenderInput::NobodyListens;
            break;
        case handover::Reached::QueueFull:
            in.kind = SenderInput::QueueFull;
            break;
        }
        feed(in);
    }

    void watch(int fd)
    {
        m_fd = fd;
        m_written = 0;
        m_writer = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        m_writer->setEnabled(false);
        connect(m_writer, &QSocketNotifier::activated, this, &HandOver::onWritable);
        m_reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_reader->setEnabled(false);
        connect(m_reader, &QSocketNotifier::activated, this, &HandOver::onReadable);
    }

    void closeConnection()
    {
        delete m_writer;
        delete m_reader;
        m_writer = m_reader = nullptr;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    void writeRequest() { onWritable(); } // a fresh socket takes a request at once, mostly whole

    // The request, to the resident or on the started browser's standard input.
    void onWritable()
    {
        while (m_written >= 0 && m_written < m_message.size()) {
            const ssize_t n = ::send(m_fd, m_message.constData() + m_written,
                                     size_t(m_message.size() - m_written), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                m_written = -1;
                if (m_state.phase == SenderPhase::Writing)
                    feed({SenderInput::WriteFailed});
                else
                    listen(); // a started browser that takes no request says so by its end
                return;
            }
            m_written += n;
        }
        if (m_written < 0)
            return;
        m_written = -1;
        if (m_state.phase == SenderPhase::Starting) {
            ::shutdown(m_fd, SHUT_WR); // the end of the browser's standard input
            listen();
            return;
        }
        platform::markHop("written");
        feed({SenderInput::RequestWritten});
    }

    void writeGo()
    {
        // The go-ahead is ten bytes on a socket that has only carried the request back and
        // forth: it fits whole. A part of it opens nothing: the resident waits for all of it and
        // drops the request when the connection closes.
        const QByteArray go = handover::encodeGo();
        const ssize_t sent = ::send(m_fd, go.constData(), size_t(go.size()), MSG_NOSIGNAL);
        platform::markHop("go");
        feed({sent == go.size() ? SenderInput::GoWritten : SenderInput::WriteFailed});
    }

    void onReadable()
    {
        char chunk[256];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n > 0) {
            SenderInput in{SenderInput::Heard};
            in.bytes = QByteArray(chunk, n);
            feed(in);
            return;
        }
        if (m_state.phase != SenderPhase::Starting && m_state.phase != SenderPhase::Started) {
            feed({SenderInput::PeerClosed});
            return;
        }
        // The started browser has let go of its standard output: its process ends (the
        // browser it leaves behind has let go of it first), and its end decides.
        closeConnection();
        if (g_quitting)
            awaitExit();
    }

    // The browser program reads the request from standard input, listens at the socket and
    // detaches into a session of its own; the process started here says that it listens and
    // then that the window shows on standard output, and ends. One socket pair carries both: its
    // far end is the program's standard input and output.
    void startBrowser()
    {
        if (m_process)
            return;
        if (!s_starter)
            s_starter = this;
        m_process = new QProcess(this);
        m_process->setProgram(InternetExplorer::browserProgram());
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            notStarted(SenderInput::FailedToStart, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const int far = pair[1];
        m_process->setStandardInputFile(QProcess::nullDevice());
        m_process->setStandardOutputFile(QProcess::nullDevice());
        // What it says on standard error goes where this program's does.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->setChildProcessModifier([far] {
            ::dup2(far, STDIN_FILENO);
            ::dup2(far, STDOUT_FILENO);
        });
        connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus st) {
            drain();
            SenderInput in{SenderInput::BrowserExited};
            in.program = m_process->program();
            in.exitCode = code;
            in.crashed = st != QProcess::NormalExit;
            feed(in);
        });
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return;
            const QFileInfo file(m_process->program());
            if (!file.exists())
                notStarted(SenderInput::Missing);
            else if (!file.isFile() || !file.isExecutable())
                notStarted(SenderInput::NotRunnable);
            else
                notStarted(SenderInput::FailedToStart, m_process->errorString());
        });
        m_process->start();
        ::close(far);
        if (m_state.phase != SenderPhase::Starting) {
            ::close(pair[0]);
            return;
        }
        ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);
        watch(pair[0]);
        onWritable();
    }

    void notStarted(SenderInput::NotStarted why, const QString &detail = {})
    {
        SenderInput in{SenderInput::BrowserNotStarted};
        in.program = m_process->program();
        in.notStarted = why;
        in.detail = detail;
        feed(in);
    }

    // What the started browser said and was not read yet, before its end is looked at.
    void drain()
    {
        while (m_fd >= 0 && wantsToRead()) {
            char chunk[256];
            const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            SenderInput in{SenderInput::Heard};
            in.bytes = QByteArray(chunk, n);
            feed(in);
        }
        closeConnection();
    }

    // At the program's end nothing tells of the started browser's end: it is near (its output
    // has closed) and waited for here, within the end's deadline.
    void awaitExit()
    {
        const int left = int(std::max<qint64>(0, g_endBy.remainingTime()));
        if (m_process->state() == QProcess::Starting)
            m_process->waitForStarted(left);
        if (m_process->state() == QProcess::Running)
            m_process->waitForFinished(int(std::max<qint64>(0, g_endBy.remainingTime())));
    }

    // The browser this hand-over started listens, or will not: those that wait for it ask the
    // socket again.
    void endStart()
    {
        if (s_starter != this)
            return;
        s_starter = nullptr;
        for (HandOver *h : std::as_const(s_all)) {
            if (h != this && h->m_state.phase == SenderPhase::WaitingForStart)
                h->post({SenderInput::StartOver});
        }
    }

    // Tells the user that this search opened no window, and why: on standard error, and in a
    // message box unless the program is ending.
    static void failed(const QString &text)
    {
        qCWarning(lcBrowser, "pelvarin: %s", qUtf8Printable(text));
        if (!g_quitting)
            platform::MsgBox(nullptr, text, platform::kPromptCaption);
    }

    // Where the resident browser listens; a detour from the usual place is said once.
    static QString socketPath()
    {
        const handover::SocketPlace place = handover::socketPlace();
        static bool told = false;
        if (!told && !place.detour.isEmpty()) {
            told = true;
            if (place.path.isEmpty())
                qCWarning(lcBrowser,
                          "pelvarin: no place for the browser's socket (%s); every "
                          "search starts a browser of its own",
                          qUtf8Printable(place.detour));
            else
                qCWarning(lcBrowser, "pelvarin: the browser's socket is %s (%s)",
                          qUtf8Printable(place.path), qUtf8Printable(place.detour));
        }
        return place.path;
    }

    // The hand-over whose browser program is starting, until that browser listens: other
    // hand-overs that need a browser wait for it rather than starting browsers of their own,
    // however many there are and whether they found no browser or one that stopped.
    static HandOver *s_starter;

    QByteArray m_message;
    handover::SenderState m_state;
    QList<SenderInput> m_posted;
    int m_fd = -1;
    qsizetype m_written = -1; // of the request on this connection; -1: not writing
    QSocketNotifier *m_writer = nullptr;
    QSocketNotifier *m_reader = nullptr;
    QTimer m_timer;
    QProcess *m_process = nullptr;
};

QList<HandOver *> HandOver::s_pending;
QList<HandOver *> HandOver::s_all;
HandOver *HandOver::s_starter = nullptr;

// Until a request has reached a browser, its window depends on this process. When the program
// ends, its event loop has returned: the hand-overs under way are finished here, by a bounded
// wait rather than another turn of the loop.
// - What is waited for: every hand-over whose request is not yet in a browser's hands (its
//   go-ahead written whole, or its started browser listening), so that none is dropped half
//   way: a request half written, an acknowledgement unanswered, a browser killed before it
//   detached.
// - How long at most: kExitWait (2 s) for all of them together; what is still under way then
//   is said on standard error.
// - How: poll() on those hand-overs' own connections, woken for their own times; each step is
//   the same as under the event loop. Nothing else of the program runs meanwhile.
void finishHandOvers()
{
    g_quitting = true;
    g_endBy = QDeadlineTimer(kExitWait);
    while (!HandOver::s_pending.isEmpty() && !g_endBy.hasExpired()) {
        const QList<HandOver *> pending = HandOver::s_pending;
        std::vector<pollfd> fds;
        std::vector<HandOver *> whose;
        qint64 wait = g_endBy.remainingTime();
        for (HandOver *h : pending) {
            pollfd p{};
            if (h->pollFor(p)) {
                fds.push_back(p);
                whose.push_back(h);
            }
            if (h->due() >= 0)
                wait = std::min(wait, std::max<qint64>(0, h->due() - now()));
        }
        int n;
        do
            n = ::poll(fds.data(), fds.size(), int(wait));
        while (n < 0 && errno == EINTR);
        // Nothing is deleted during the wait (no event loop runs), so every pointer holds.
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents != 0)
                whose[i]->ready(fds[i].revents);
        }
        for (HandOver *h : pending) {
            if (h->due() >= 0 && h->due() <= now())
                h->onTimer();
        }
    }
    if (!HandOver::s_pending.isEmpty())
        qCWarning(lcBrowser, "pelvarin: %lld browser window(s) not opened before the end",
                  static_cast<long long>(HandOver::s_pending.size()));
}

} // namespace

InternetExplorer::NavigateHandler InternetExplorer::setNavigateHandler(NavigateHandler handler)
{
    return std::exchange(g_navigateHandler, std::move(handler));
}

int InternetExplorer::handOversUnderWay()
{
    return int(HandOver::s_pending.size());
}

QString InternetExplorer::browserProgram()
{
    const QString overridden = qEnvironmentVariable("PELVARIN_BROWSER");
    if (!overridden.isEmpty())
        return overridden;
    return browserProgramFile();
}

void InternetExplorer::Navigate(const QString &url, int flags, const QByteArray &postData,
                                const QString &headers)
{
    platform::markHop("navigate");
    if (g_navigateHandler) {
        g_navigateHandler(url, flags, postData, headers);
        return;
    }
    static const bool watchingTheEnd = [] {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &finishHandOvers);
        return true;
    }();
    Q_UNUSED(watchingTheEnd);

    handover::Request request;
    request.url = url;
    request.flags = flags;
    request.visible = m_visible;
    // Only what the browser may send: a header it would refuse would refuse the whole request.
    request.headers = splitHeaderText(headers);
    request.postData = postData;
    auto *handOver = new HandOver(handover::encodeRequest(request));
    handOver->setParent(QCoreApplication::instance());
    handOver->start();
}

} // namespace browser
