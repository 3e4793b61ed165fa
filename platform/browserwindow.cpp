#include "browserwindow.h"

#include "handover.h"
#include "headers.h"
#include "installpaths.h"
#include "logging.h"
#include "seams.h"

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
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

InternetExplorer::NavigateHandler g_navigateHandler;

constexpr int kAckWait = 1000;      // ms a resident browser has to acknowledge a request
constexpr int kExitWait = 2000;     // ms the program's end waits for all hand-overs together
constexpr int kStartingWait = 3000; // ms a browser just started may take before it listens
constexpr int kRetryEvery = 50;     // ms between attempts to reach a browser that is starting

bool g_quitting = false;
QElapsedTimer g_lastStart; // when this program last started a browser

// One request on its way to a browser window: handed to the resident browser when one answers,
// else to a browser started for it. Deletes itself when done.
class HandOver : public QObject
{
public:
    explicit HandOver(QByteArray message)
        : m_message(std::move(message))
    {
        s_pending.append(this);
        m_ackTimer.setSingleShot(true);
        connect(&m_ackTimer, &QTimer::timeout, this, &HandOver::startBrowser);
    }
    ~HandOver() override
    {
        closeSocket();
        s_pending.removeOne(this);
    }

    void start() { tryResident(); }

    static QList<HandOver *> s_pending;

private:
    void tryResident()
    {
        const int fd = connectToResident();
        if (fd < 0) {
            // A browser this program started a moment ago may not listen yet: give it time
            // rather than starting a second one, unless the program is ending.
            if (!g_quitting && g_lastStart.isValid() && g_lastStart.elapsed() < kStartingWait)
                QTimer::singleShot(kRetryEvery, this, &HandOver::tryResident);
            else
                startBrowser();
            return;
        }
        m_fd = fd;
        m_written = 0;
        m_writer = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connect(m_writer, &QSocketNotifier::activated, this, &HandOver::writeMore);
        m_reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        m_reader->setEnabled(false);
        connect(m_reader, &QSocketNotifier::activated, this, &HandOver::readAck);
        m_ackTimer.start(kAckWait);
        writeMore(); // a fresh socket takes a search's request at once, mostly whole
    }

    static int connectToResident()
    {
        const QByteArray path = QFile::encodeName(handover::socketPath());
        sockaddr_un address{};
        if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
            return -1;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            !handover::peerIsSameUser(fd)) {
            ::close(fd);
            return -1;
        }
        return fd;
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
                startBrowser();
                return;
            }
            m_written += n;
        }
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
        switch (handover::decodeAck(m_reply)) {
        case handover::Status::Complete:
            deleteLater(); // the resident browser has the request
            return;
        case handover::Status::Incomplete:
            if (n > 0)
                return;
            [[fallthrough]]; // closed before acknowledging
        case handover::Status::Invalid:
            startBrowser();
        }
    }

    void closeSocket()
    {
        delete m_writer;
        delete m_reader;
        m_writer = m_reader = nullptr;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // The browser program reads the request from standard input, then detaches into a session
    // of its own; the process started here ends at once and is reaped when it does.
    void startBrowser()
    {
        m_ackTimer.stop();
        closeSocket();
        if (m_process)
            return;
        g_lastStart.start();
        m_process = new QProcess(this);
        m_process->setProgram(InternetExplorer::browserProgram());
        // Standard output carries the started browser's acknowledgement; what it says on
        // standard error goes where this program's does.
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus st) {
            const QString program = m_process->program();
            if (st != QProcess::NormalExit)
                failed(QStringLiteral("浏览器程序 %1 异常终止").arg(program));
            else if (code != 0)
                failed(QStringLiteral("浏览器程序 %1 已退出（退出码 %2）").arg(program).arg(code));
            else if (handover::decodeAck(m_process->readAllStandardOutput()) !=
                     handover::Status::Complete)
                failed(QStringLiteral("浏览器程序 %1 没有打开窗口就退出了").arg(program));
            deleteLater();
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
            deleteLater();
        });
        m_process->start();
        m_process->write(m_message);
        m_process->closeWriteChannel();
    }

    // Tells the user that this search opened no window, and why: on standard error, and in a
    // message box unless the program is ending.
    void failed(const QString &why)
    {
        g_lastStart.invalidate();
        const QString text = QStringLiteral("无法打开浏览器窗口：%1！").arg(why);
        qCWarning(lcPlatform, "pelvarin: %s", qUtf8Printable(text));
        if (!g_quitting)
            MsgBox(nullptr, text, QStringLiteral("提示:"));
    }

    QByteArray m_message;
    int m_fd = -1;
    qsizetype m_written = 0;
    QByteArray m_reply;
    QSocketNotifier *m_writer = nullptr;
    QSocketNotifier *m_reader = nullptr;
    QTimer m_ackTimer;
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
        qCWarning(lcPlatform, "pelvarin: %lld browser window(s) not opened before the end",
                  static_cast<long long>(HandOver::s_pending.size()));
}

} // namespace

InternetExplorer::NavigateHandler InternetExplorer::setNavigateHandler(NavigateHandler handler)
{
    return std::exchange(g_navigateHandler, std::move(handler));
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

} // namespace platform
