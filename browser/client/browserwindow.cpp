#include "browser/client/browserwindow.h"

#include "browser/client/installpaths.h"
#include "browser/engine/engine.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/headers.h"
#include "platform/logging.h"
#include "platform/seams.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace browser {

namespace {

InternetExplorer::NavigateHandler g_navigateHandler;

constexpr int kExitWait = 2000;    // ms the program's end waits for all hand-overs together
constexpr int kRetryEvery = 50;    // ms between attempts to reach a browser that is busy
constexpr int kLookEvery = 250;    // ms between looks at a browser that has not answered yet
constexpr int kStoppedWait = 5000; // ms a stopped or vanished browser is given to answer
constexpr int kPatience = 15000;   // ms a running browser is given to answer

bool g_quitting = false;

// Stands for the browser program this process is starting, if any, until that browser listens:
// other hand-overs that need a browser wait for it to go rather than starting browsers of their
// own, however many there are and whether they found no browser or one that stopped.
QPointer<QObject> g_starting;

// One request on its way to a browser window. It goes to the resident browser of this display
// when one answers, else to a browser program started for it, and to exactly one of them: the
// resident opens the window only on the go-ahead, which is sent at most once and only after the
// resident has acknowledged; a hand-over that gives up on a resident closes the connection
// first, so that the request dies there. Once the go-ahead is written, or a started browser has
// acknowledged, the request is in a browser's hands; the hand-over stays until the browser says
// that the window shows, and tells the user if the browser ends before that. Deletes itself
// when done.
class HandOver : public QObject
{
public:
    explicit HandOver(QByteArray message)
        : m_message(std::move(message))
    {
        s_pending.append(this);
        m_look.setInterval(kLookEvery);
        connect(&m_look, &QTimer::timeout, this, &HandOver::lookAtResident);
    }
    ~HandOver() override
    {
        closeSocket();
        inBrowsersHands();
        // At the program's end a started browser may not have said "opened" yet: the process
        // that would say it goes, the browser and its window stay.
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->disconnect(this);
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }

    void start() { tryResident(); }

    static QList<HandOver *> s_pending;

private:
    void tryResident()
    {
        const QString path = socketPath();
        const int fd = path.isEmpty() ? -1 : connectTo(QFile::encodeName(path));
        if (fd == kBusy) {
            // The browser has a full queue of connections it has not taken: it is not running
            // its loop (stopped, or hung). Give it a moment, as one that does not answer.
            if (!m_busy.isValid())
                m_busy.start();
            if (m_busy.elapsed() < kStoppedWait) {
                QTimer::singleShot(kRetryEvery, this, &HandOver::tryResident);
                return;
            }
            startOrWait("the browser takes no connections");
            return;
        }
        if (fd < 0) {
            startOrWait({});
            return;
        }
        m_fd = fd;
        m_peer = handover::peerProcess(fd);
        if (m_peer == m_passedOver) {
            // Still the browser given up on: another takes its place, one at a time.
            startOrWait(QStringLiteral("the browser (process %1) did not take a search in %2 ms")
                            .arg(m_peer)
                            .arg(m_asked.elapsed()));
            return;
        }
        m_written = 0;
        m_reply.clear();
        m_asked.start();
        m_writer = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connect(m_writer, &QSocketNotifier::activated, this, &HandOver::writeMore);
        m_reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_reader->setEnabled(false);
        connect(m_reader, &QSocketNotifier::activated, this, &HandOver::readAck);
        m_look.start();
        writeMore(); // a fresh socket takes a search's request at once, mostly whole
    }

    static constexpr int kBusy = -2;

    // A connected socket, -1 when nobody listens, kBusy when the browser's queue is full.
    //
    // The main program speaks to the browser through a bare Unix socket rather than
    // QLocalSocket, for three reasons: the program links no Qt Network (its start-up maps and
    // relocates that library for one socket otherwise); a full listen queue must be told apart
    // from nobody listening (EAGAIN against ECONNREFUSED), which QLocalSocket hides behind
    // retries of its own; and the peer's credentials (SO_PEERCRED) are checked on the descriptor
    // before a byte is sent. Two QSocketNotifiers give the event loop the rest.
    static int connectTo(const QByteArray &path)
    {
        sockaddr_un address{};
        if (size_t(path.size()) >= sizeof address.sun_path)
            return -1;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EAGAIN ? kBusy : -1;
        }
        if (!handover::peerIsSameUser(fd)) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // A browser is needed. One this program is starting will soon listen: wait for it and ask
    // the socket again. Else start one; `why` says why the resident was passed over, if one was.
    void startOrWait(const QString &why)
    {
        closeSocket();
        if (g_starting && g_starting->parent() != this) {
            connect(g_starting, &QObject::destroyed, this, &HandOver::tryResident,
                    Qt::QueuedConnection);
            return;
        }
        if (!why.isEmpty())
            qCWarning(lcBrowser, "pelvarin: %s; starting another", qUtf8Printable(why));
        startBrowser();
    }

    // The resident has not answered yet: wait on while it runs, within reason.
    void lookAtResident()
    {
        const qint64 waited = m_asked.elapsed();
        if (waited >= kPatience || (waited >= kStoppedWait && !handover::processRuns(m_peer))) {
            // Closing the connection before the go-ahead tells the resident to drop the request.
            // The socket is asked again: another search that gave up on the same browser may
            // have started one that has taken its place already, and is waited for while it
            // starts; else this search starts it.
            m_passedOver = m_peer;
            closeSocket();
            tryResident();
        }
    }

    void writeMore()
    {
        while (m_written < m_message.size()) {
            const ssize_t n = ::send(m_fd, m_message.constData() + m_written,
                                     size_t(m_message.size() - m_written), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                residentGone();
                return;
            }
            m_written += n;
        }
        platform::markHop("written");
        m_writer->setEnabled(false);
        m_reader->setEnabled(true);
    }

    void readAck()
    {
        char chunk[64];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (n > 0)
            m_reply.append(chunk, n);
        if (m_goSent) {
            readOpened(n);
            return;
        }
        switch (handover::decodeAck(m_reply)) {
        case handover::Status::Complete: {
            // The go-ahead is ten bytes on a socket that has only carried the request back and
            // forth: it fits whole. A part of it opens nothing: the resident waits for all of it
            // and drops the request when the connection closes.
            const QByteArray go = handover::encodeGo();
            const ssize_t sent = ::send(m_fd, go.constData(), size_t(go.size()), MSG_NOSIGNAL);
            platform::markHop("go");
            if (sent != go.size()) {
                residentGone(); // nothing can have been posted: another browser may open it
                return;
            }
            // The window is the resident's to open now; what is left is to hear that it did.
            m_goSent = true;
            m_look.stop();
            m_reply.remove(0, handover::kFrameHeader);
            inBrowsersHands();
            if (!m_reply.isEmpty())
                readOpened(n);
            return;
        }
        case handover::Status::Incomplete:
            if (n > 0)
                return;
            [[fallthrough]]; // closed before acknowledging: the resident is ending
        case handover::Status::Invalid:
            residentGone();
        }
    }

    // After the go-ahead: the resident says that the window shows, or ends without saying so,
    // in which case nobody can tell whether the page was asked for. Another browser could post
    // it a second time: the user is told instead. A resident that has stopped is waited for: it
    // opens the window when it runs again.
    void readOpened(ssize_t n)
    {
        const handover::Status opened = handover::decodeOpened(m_reply);
        if (opened == handover::Status::Incomplete && n > 0)
            return;
        // Closed first: the message box runs an event loop of its own.
        closeSocket();
        deleteLater();
        if (opened != handover::Status::Complete)
            failed(QStringLiteral("浏览器程序（进程 %1）没有打开窗口就终止了").arg(m_peer));
    }

    // The resident dropped the request unopened (it is ending, or refused it): ask again, which
    // finds the next browser or starts one.
    void residentGone()
    {
        closeSocket();
        if (++m_attempts > 3) {
            startOrWait(QStringLiteral("the browser refused a search %1 times").arg(m_attempts));
            return;
        }
        QTimer::singleShot(0, this, &HandOver::tryResident);
    }

    // The request is in a browser's hands: the program's end need not wait for it any more.
    void inBrowsersHands() { s_pending.removeOne(this); }

    void closeSocket()
    {
        m_look.stop();
        delete m_writer;
        delete m_reader;
        m_writer = m_reader = nullptr;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // The browser program reads the request from standard input, listens at the socket and
    // detaches into a session of its own; the process started here ends once the socket is
    // there and is reaped when it does.
    void startBrowser()
    {
        closeSocket();
        if (m_process)
            return;
        if (!g_starting)
            g_starting = new QObject(this);
        m_process = new QProcess(this);
        m_process->setProgram(InternetExplorer::browserProgram());
        // Standard output carries the started browser's acknowledgement; what it says on
        // standard error goes where this program's does.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Its acknowledgement says that it listens: searches that wait for it ask the socket
        // again. Then "opened" says that the window shows.
        connect(m_process, &QProcess::readyReadStandardOutput, this, [this] {
            m_said += m_process->readAllStandardOutput();
            if (handover::decodeAck(m_said) == handover::Status::Complete) {
                if (g_starting && g_starting->parent() == this)
                    delete g_starting;
                inBrowsersHands();
            }
        });
        connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus st) {
            const QString program = m_process->program();
            m_said += m_process->readAllStandardOutput();
            if (st != QProcess::NormalExit)
                failed(QStringLiteral("浏览器程序 %1 异常终止").arg(program));
            else if (code != 0)
                failed(QStringLiteral("浏览器程序 %1 已退出（退出码 %2）").arg(program).arg(code));
            else if (handover::decodeAck(m_said) != handover::Status::Complete ||
                     handover::decodeOpened(m_said.mid(handover::kFrameHeader)) !=
                         handover::Status::Complete)
                failed(QStringLiteral("浏览器程序 %1 没有打开窗口就退出了").arg(program));
            done();
        });
        connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart)
                return;
            const QString program = m_process->program();
            const QFileInfo file(program);
            if (!file.exists())
                failed(QStringLiteral("找不到浏览器程序 %1").arg(program));
            else if (!file.isFile() || !file.isExecutable())
                failed(QStringLiteral("浏览器程序 %1 不能运行").arg(program));
            else
                failed(QStringLiteral("浏览器程序 %1 无法启动（%2）")
                           .arg(program, m_process->errorString()));
            done();
        });
        m_process->start();
        m_process->write(m_message);
        m_process->closeWriteChannel();
    }

    // Whoever waits for the browser this hand-over started looks again once it is gone.
    void done() { deleteLater(); }

    // Tells the user that this search opened no window, and why: on standard error, and in a
    // message box unless the program is ending.
    void failed(const QString &why)
    {
        const QString text = QStringLiteral("无法打开浏览器窗口：%1！").arg(why);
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

    QByteArray m_message;
    QByteArray m_said; // what a started browser wrote on its standard output
    bool m_goSent = false;
    int m_fd = -1;
    qint64 m_peer = 0;
    qint64 m_passedOver = 0; // a resident given up on
    int m_attempts = 0;
    qsizetype m_written = 0;
    QByteArray m_reply;
    QElapsedTimer m_asked;
    QElapsedTimer m_busy;
    QSocketNotifier *m_writer = nullptr;
    QSocketNotifier *m_reader = nullptr;
    QTimer m_look;
    QProcess *m_process = nullptr;
};

QList<HandOver *> HandOver::s_pending;

// Until a request has reached a browser, its window depends on this process: the program's end
// finishes the hand-overs under way first, all of them within one deadline.
void finishHandOvers()
{
    g_quitting = true;
    const QDeadlineTimer deadline(kExitWait);
    while (!HandOver::s_pending.isEmpty() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(
            std::max<qint64>(1, std::min<qint64>(kRetryEvery, deadline.remainingTime())), &loop,
            &QEventLoop::quit);
        for (HandOver *h : std::as_const(HandOver::s_pending))
            QObject::connect(h, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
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
