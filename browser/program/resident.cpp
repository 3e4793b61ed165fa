#include "browser/program/resident.h"

#include "browser/engine/engine.h"
#include "browser/engine/loadwatch.h"
#include "browser/engine/messagerate.h"
#include "platform/logging.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

namespace browser {

namespace {

// What result pages write to their console: nothing of the user's business, and a page may
// write without end. Off unless asked for ("pelvarin.page.debug=true").
Q_LOGGING_CATEGORY(lcPage, "pelvarin.page", QtWarningMsg)

constexpr int kTitleEvery = 250;   // ms between two titles of a window that a page changes
constexpr int kShowAtLatest = 300; // ms from its search to a window that has not shown yet
constexpr int kSpareAfter = 200;   // ms from a page's end to the next window's making

// Whether the engine would hand a link to another program: it shows web pages and the pages it
// makes itself, and gives every other address to the system.
bool forAnotherProgram(const QUrl &url)
{
    static const QStringList shownHere{QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("data"), QStringLiteral("about"),
                                       QStringLiteral("blob"), QStringLiteral("javascript"),
                                       QStringLiteral("file"), QStringLiteral("filesystem")};
    return !shownHere.contains(url.scheme().toLower());
}

// The kind of program the system gives a link to, by the link's scheme, as the question names it.
QString programKind(const QString &scheme)
{
    struct Kind
    {
        const char *scheme;
        const char16_t *kind;
    };
    static constexpr Kind kKinds[] = {
        {"mailto", u"电子邮件程序"}, {"tel", u"电话程序"},     {"callto", u"电话程序"},
        {"sip", u"电话程序"},        {"ssh", u"远程登录程序"}, {"telnet", u"远程登录程序"},
        {"rdp", u"远程桌面程序"},    {"vnc", u"远程桌面程序"}, {"smb", u"文件共享程序"},
        {"nfs", u"文件共享程序"},    {"ftp", u"文件传输程序"}, {"sftp", u"文件传输程序"},
        {"magnet", u"下载程序"},     {"irc", u"聊天程序"},     {"tencent", u"QQ 程序"},
    };
    const QString lower = scheme.toLower();
    for (const Kind &k : kKinds) {
        if (lower == QLatin1String(k.scheme))
            return QString::fromUtf16(k.kind);
    }
    return QStringLiteral("打开“%1:”链接的程序").arg(lower);
}

// A result page. Its dialogs (alert, confirm, prompt) do not block its window: the window can
// always be closed, and a closed window's page opens no further dialog.
class SearchPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    bool inDialog() const { return m_dialog != nullptr; }
    // Answers the open dialog with "cancel" and every later one at once; once the dialog has
    // returned to the page, the window goes.
    void closeDown(QWidget *window)
    {
        m_closing = window;
        if (m_dialog)
            m_dialog->reject();
    }

protected:
    void javaScriptAlert(const QUrl &, const QString &msg) override { ask(msg, false, nullptr); }
    bool javaScriptConfirm(const QUrl &, const QString &msg) override
    {
        return ask(msg, true, nullptr);
    }
    bool javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                          QString *result) override
    {
        QString answer = defaultValue;
        const bool ok = ask(msg, true, &answer);
        if (ok && result)
            *result = answer;
        return ok;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override
    {
        return {}; // a result page has no business reading the user's files
    }
    // The engine asks here before it gives a link to another program, and only for a link the
    // user clicked. The page goes on; the user is asked, as browsers do, and nothing is handed
    // over without a yes.
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!forAnotherProgram(url))
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        QMetaObject::invokeMethod(
            this, [this, url] { askToOpen(url); }, Qt::QueuedConnection);
        return false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int line,
                                  const QString &source) override
    {
        qCDebug(lcPage, "%s:%d: %s", qUtf8Printable(source), line, qUtf8Printable(message));
        if (onMessage)
            onMessage();
    }

public:
    std::function<void()> onMessage; // a console line of the page

private:
    // One question at a time, not modal: the window stays closable and takes the question
    // with it. "取消" is the default answer.
    void askToOpen(const QUrl &url)
    {
        QWidget *window = qobject_cast<QWidget *>(parent());
        if (m_closing || !window || m_question)
            return;
        const QString kind = programKind(url.scheme());
        // The address as it would be handed over, shortened where it is long.
        QString address = url.toString(QUrl::FullyEncoded);
        if (address.size() > 300)
            address = address.left(300) + QStringLiteral("…");
        auto *box = new QMessageBox(
            QMessageBox::Question, QStringLiteral("要打开%1吗？").arg(kind),
            QStringLiteral("这个网页要用%1打开下面的地址：\n\n%2\n\n只在信任这个网页时才打开。")
                .arg(kind, address),
            QMessageBox::NoButton, window);
        box->setTextFormat(Qt::PlainText);
        QPushButton *open = box->addButton(QStringLiteral("打开(&O)"), QMessageBox::AcceptRole);
        QPushButton *cancel = box->addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box->setDefaultButton(cancel);
        box->setEscapeButton(cancel);
        box->setAttribute(Qt::WA_DeleteOnClose);
        connect(box, &QMessageBox::finished, this, [box, open, url] {
            if (box->clickedButton() == open)
                QDesktopServices::openUrl(url);
        });
        m_question = box;
        box->show();
    }

    bool ask(const QString &text, bool cancel, QString *answer)
    {
        QWidget *window = qobject_cast<QWidget *>(parent());
        if (m_closing || !window)
            return false;
        QDialog dialog(window);
        dialog.setWindowTitle(title());
        auto *label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        auto *edit = answer ? new QLineEdit(*answer, &dialog) : nullptr;
        auto *buttons = new QDialogButtonBox(
            cancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok,
            &dialog);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(label);
        if (edit)
            layout->addWidget(edit);
        layout->addWidget(buttons);
        // Not modal: the window stays closable while the page waits for the answer.
        QEventLoop loop;
        connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        m_dialog = &dialog;
        dialog.show();
        loop.exec();
        m_dialog = nullptr;
        if (m_closing) {
            // Deleted once the engine's call has returned, never under it.
            m_closing->deleteLater();
            return false;
        }
        if (edit)
            *answer = edit->text();
        return dialog.result() == QDialog::Accepted;
    }

    QDialog *m_dialog = nullptr;
    QPointer<QWidget> m_closing;
    QPointer<QMessageBox> m_question;
};

// How long a load may go without an answer before it is stopped; PELVARIN_LOAD_TIMEOUT_MS
// shortens it for tests.
int loadTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PELVARIN_LOAD_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : 60000;
}

// What the user is told when a page could not be reached: the engine's code says what went
// wrong on the way (Chromium's network error numbers).
QString unreachableReason(int code)
{
    switch (code) {
    case -102: // connection refused
        return QStringLiteral("网站拒绝了连接");
    case -105: // name not resolved
    case -137: // name resolution failed
        return QStringLiteral("找不到网站的地址");
    case -100: // connection closed
    case -101: // connection reset
    case -103: // connection aborted
    case -324: // empty response
        return QStringLiteral("网站中断了连接");
    case -104: // connection failed
    case -106: // internet disconnected
    case -108: // address invalid
    case -109: // address unreachable
    case -118: // connection timed out
        return QStringLiteral("无法连到网站");
    default:
        return QStringLiteral("无法打开网页");
    }
}

// A note page of the program's own in place of a result that did not come.
QString notePage(const QString &title, const QString &text, const QUrl &url,
                 const QString &detail = {})
{
    const QString address = url.toDisplayString().toHtmlEscaped();
    QString page = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1 - %2</title>"
                                  "</head><body><p>%3：</p><p>%2</p>")
                       .arg(title.toHtmlEscaped(), address, text.toHtmlEscaped());
    if (!detail.isEmpty())
        page += QStringLiteral("<p>（%1）</p>").arg(detail.toHtmlEscaped());
    return page + QStringLiteral("</body></html>");
}

// Calls `sent` once, when the page's own request (its main frame's) is handed to the network.
class RequestSent : public QWebEngineUrlRequestInterceptor
{
public:
    RequestSent(std::function<void()> sent, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_sent(std::move(sent))
    {}
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (m_sent && info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            std::exchange(m_sent, {})();
    }

private:
    std::function<void()> m_sent;
};

} // namespace

// A search window: closing it, by whatever means, ends its page and the page's renderer. Its
// profile is its own and kept in memory only, so it goes with the window. It is made before
// its search (the resident keeps one ready) and shows nothing until `start` gives it one.
class SearchWindow : public QWebEngineView
{
public:
    SearchWindow()
        : m_profile(new QWebEngineProfile) // no storage name: off the record
        , m_page(new SearchPage(m_profile, this))
    {
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        // The page goes with the window; its profile once the page has gone.
        connect(this, &QObject::destroyed, m_profile, &QObject::deleteLater);
        // A failed load shows the program's own note rather than the engine's.
        m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        setPage(m_page);
        // A page may change its title without end: the window takes the latest one at most
        // every kTitleEvery ms, so that neither this process nor the window manager drowns in
        // them.
        m_title.setSingleShot(true);
        m_title.setInterval(kTitleEvery);
        connect(&m_title, &QTimer::timeout, this, [this] { showTitle(false); });
        connect(this, &QWebEngineView::titleChanged, this, [this] {
            if (!m_title.isActive())
                m_title.start();
            // Every title and console line is work for this process, which also serves every
            // other window: a page that sends them without end is stopped.
            if (m_titles.tooMany())
                stopRunaway(QStringLiteral("changed its title"), m_titles, kTitleBudget);
        });
        m_page->onMessage = [this] {
            if (m_consoleLines.tooMany())
                stopRunaway(QStringLiteral("wrote console lines"), m_consoleLines, kConsoleBudget);
        };
        connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
                &SearchWindow::rendererEnded);
        connect(this, &QWebEngineView::loadFinished, this, [this] {
            m_watch.stop();
            m_title.stop();
            showTitle(true);
        });
        connect(m_page, &QWebEnginePage::loadingChanged, this, &SearchWindow::loadingChanged);
        connect(this, &QWebEngineView::loadStarted, this, [] { platform::markHop("load"); });
        connect(this, &QWebEngineView::loadProgress, &m_watch, &LoadWatch::progress);
        connect(&m_watch, &LoadWatch::noAnswer, this, &SearchWindow::noAnswer);
        connect(&m_watch, &LoadWatch::measure, this, [this] {
            m_page->runJavaScript(QString::fromLatin1(kMeasureArrived),
                                  QWebEngineScript::ApplicationWorld,
                                  [window = QPointer<SearchWindow>(this)](const QVariant &size) {
                                      if (window)
                                          window->m_watch.arrived(size.toLongLong());
                                  });
        });
        // The page's web contents are made now rather than by the search's load, which then
        // starts at once: asking an empty page to stop makes them and stops nothing.
        m_page->triggerAction(QWebEnginePage::Stop);
    }

    // Loads the search's request. The request object is taken whole: a copy would lose the
    // post data.
    void start(const QWebEngineHttpRequest &request)
    {
        m_url = request.url();
        m_timeoutMs = loadTimeoutMs();
        // The title says that the page is still coming until the page gives one of its own.
        setWindowTitle(QStringLiteral("正在载入 - %1").arg(m_url.toDisplayString()));
        m_watch.start(m_timeoutMs);

        // The window shows once its request is on its way: showing a web view builds its
        // surface and draws its first frame on this thread, and when the window came first
        // that held the request back by a tenth of a second. What comes first shows it: the
        // request handed to the network, the end of the load, or kShowAtLatest ms.
        m_page->setUrlRequestInterceptor(new RequestSent(
            [this] {
                QMetaObject::invokeMethod(this, &SearchWindow::reveal, Qt::QueuedConnection);
            },
            m_page));
        connect(this, &QWebEngineView::loadFinished, this, &SearchWindow::reveal);
        m_showAtLatest.setSingleShot(true);
        m_showAtLatest.setInterval(kShowAtLatest);
        connect(&m_showAtLatest, &QTimer::timeout, this, &SearchWindow::reveal);
        m_showAtLatest.start();
        load(request);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        hide();
        m_page->closeDown(this);
        if (!m_page->inDialog())
            deleteLater();
    }

private:
    void reveal()
    {
        if (m_revealed)
            return;
        m_revealed = true;
        m_showAtLatest.stop();
        m_page->setUrlRequestInterceptor(nullptr); // the page's later requests pass untouched
        show();
        platform::markHop("shown");
    }

    void showTitle(bool loaded)
    {
        const QString t = title();
        if (!t.isEmpty())
            setWindowTitle(t);
        else if (loaded)
            setWindowTitle(m_url.toDisplayString());
    }

    void loadingChanged(const QWebEngineLoadingInfo &info)
    {
        // A stop (ours, on no answer) is not a failure to report again; an answer with an
        // error status is the site's own page; a link to another program that was not handed
        // over leaves the page as it is.
        constexpr int kAborted = -3;
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || m_noted ||
            forAnotherProgram(info.url()) || info.errorCode() == kAborted ||
            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            return;
        m_noted = true;
        m_watch.stop();
        const QString note =
            notePage(QStringLiteral("无法打开"), unreachableReason(info.errorCode()), m_url,
                     info.errorString());
        // Not from inside the engine's report of the failure.
        QTimer::singleShot(0, this, [this, note] { setHtml(note); });
    }

    // Stops a page that sends without end; `what` says what it sent too much of, `rate` what
    // was measured against `budget`.
    void stopRunaway(const QString &what, const MessageRate &rate, MessageBudget budget)
    {
        if (m_runaway)
            return;
        m_runaway = true;
        qCWarning(lcBrowser,
                  "pelvarin-browser: stopped a page that %s without end (%s; %d a second are "
                  "allowed): %s",
                  qUtf8Printable(what), qUtf8Printable(rate.measured()), budget.perSecond,
                  qUtf8Printable(m_url.toDisplayString()));
        // Only this window's page lives in that process: each window has a profile, and so
        // a renderer, of its own.
        const qint64 renderer = m_page->renderProcessPid();
        if (renderer > 0)
            ::kill(pid_t(renderer), SIGKILL);
    }

    void rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status)
    {
        if (status == QWebEnginePage::NormalTerminationStatus)
            return;
        m_noted = true;
        m_watch.stop();
        const QString note = m_runaway
                                 ? notePage(QStringLiteral("已停止"),
                                            QStringLiteral("网页不停地发出消息，已被停止"), m_url)
                                 : notePage(QStringLiteral("页面已停止运行"),
                                            QStringLiteral("显示网页的进程意外终止"), m_url);
        QTimer::singleShot(0, this, [this, note] { setHtml(note); });
    }

    void noAnswer()
    {
        m_noted = true;
        stop();
        setHtml(notePage(QStringLiteral("没有应答"),
                         QStringLiteral("网站在 %1 秒内没有应答").arg(m_timeoutMs / 1000), m_url));
    }

    QWebEngineProfile *m_profile;
    SearchPage *m_page;
    QUrl m_url;
    int m_timeoutMs = 0;
    bool m_noted = false;
    bool m_runaway = false;
    MessageRate m_titles{kTitleBudget};
    MessageRate m_consoleLines{kConsoleBudget};
    LoadWatch m_watch;
    QTimer m_title;
    QTimer m_showAtLatest;
    bool m_revealed = false;
};

namespace {

// A search window whose X window is destroyed from outside (xdotool windowclose, xkill of a
// window) gets no close event: close it when the window system reports the destruction.
class WindowDestroyedFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = dynamic_cast<SearchWindow *>(w);
            if (window && window->internalWinId() == destroyed->window) {
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
                break;
            }
        }
        return false;
    }
};

// Calls `shown` once, when the window it watches first shows, or `lost` when the window goes
// without ever having shown.
class FirstShow : public QObject
{
public:
    FirstShow(QWidget *window, std::function<void()> shown, std::function<void()> lost)
        : QObject(window)
        , m_shown(std::move(shown))
        , m_lost(std::move(lost))
    {
        window->installEventFilter(this);
    }
    ~FirstShow() override
    {
        if (m_lost && m_shown)
            m_lost();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_shown) {
            watched->removeEventFilter(this);
            std::exchange(m_shown, {})();
        }
        return false;
    }

private:
    std::function<void()> m_shown;
    std::function<void()> m_lost;
};

} // namespace

ResidentBrowser::ResidentBrowser()
{
    static WindowDestroyedFilter destroyedFilter;
    QCoreApplication::instance()->installNativeEventFilter(&destroyedFilter);
}

ResidentBrowser::~ResidentBrowser()
{
    stopListening();
}

void ResidentBrowser::serve(const handover::Listener &listener)
{
    m_listener = listener;
    ::fcntl(listener.fd, F_SETFL, ::fcntl(listener.fd, F_GETFL) | O_NONBLOCK);
    m_notifier = std::make_unique<QSocketNotifier>(listener.fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &ResidentBrowser::onConnection);
}

void ResidentBrowser::stopListening()
{
    m_notifier.reset();
    handover::releaseSocket(m_listener);
}

void ResidentBrowser::onConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listener.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // none left (or none that could be taken)
        }
        take(fd);
    }
}

// One connection: the I/O of the receiver's side of the hand-over
// (browser/protocol/conversation.h), which decides every step.
struct ResidentBrowser::Reception
{
    QPointer<QLocalSocket> socket;
    QPointer<QTimer> timeout; // for the whole request
    handover::ReceiverState state;
};

void ResidentBrowser::take(int fd)
{
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!handover::peerIsSameUser(socket->socketDescriptor())) {
        qCWarning(lcBrowser, "pelvarin-browser: refused a connection of another user");
        socket->abort();
        socket->deleteLater();
        return;
    }
    auto r = std::make_shared<Reception>();
    r->socket = socket;
    r->timeout = new QTimer(socket);
    r->timeout->setSingleShot(true);
    connect(r->timeout, &QTimer::timeout, this,
            [this, r] { converse(r, {handover::ReceiverInput::RequestTimeout}); });
    r->timeout->start(handover::kRequestWait);
    connect(socket, &QLocalSocket::readyRead, this, [this, r] {
        if (r->socket)
            converse(r, {handover::ReceiverInput::Heard, r->socket->readAll()});
    });
    connect(socket, &QLocalSocket::disconnected, this,
            [this, r] { converse(r, {handover::ReceiverInput::PeerClosed}); });
    // The caller writes as soon as it has connected: take what is there now rather than
    // one more turn of an event loop that page loads keep busy.
    socket->waitForReadyRead(0);
}

void ResidentBrowser::converse(const std::shared_ptr<Reception> &r,
                               const handover::ReceiverInput &input)
{
    const handover::ReceiverStep next = handover::step(r->state, input);
    r->state = next.state;
    const handover::ReceiverOutput &out = next.output;
    if (!out.warning.isEmpty())
        qCWarning(lcBrowser, "pelvarin-browser: %s", qUtf8Printable(out.warning));
    if (!out.note.isEmpty())
        qCDebug(lcBrowser, "pelvarin-browser: %s", qUtf8Printable(out.note));
    if (r->timeout && r->state.phase != handover::ReceiverPhase::ReadingRequest)
        r->timeout->stop();
    switch (out.decision) {
    case handover::ReceiverOutput::Undecided:
        break;
    case handover::ReceiverOutput::Awaited:
        platform::markHop("read");
        ++m_awaitingGo;
        break;
    case handover::ReceiverOutput::Open:
        platform::markHop("go-read");
        --m_awaitingGo;
        break;
    case handover::ReceiverOutput::Dropped:
        --m_awaitingGo;
        break;
    }
    if (QLocalSocket *socket = r->socket) {
        if (out.writeAck || out.writeOpened) {
            // Written now, not on a later turn of the loop: once the window shows, the sender
            // must be able to hear it even if this process ends at once.
            socket->write(out.writeAck ? handover::encodeAck() : handover::encodeOpened());
            socket->flush();
        }
        if (out.abort)
            socket->abort();
        else if (out.close)
            socket->disconnectFromServer();
    }
    if (out.decision == handover::ReceiverOutput::Dropped)
        quitIfIdle();
    if (out.decision == handover::ReceiverOutput::Open)
        open(
            r->state.request, [this, r] { converse(r, {handover::ReceiverInput::WindowShown}); },
            [this, r] { converse(r, {handover::ReceiverInput::WindowLost}); });
}

void ResidentBrowser::open(const handover::Request &request, const std::function<void()> &shown,
                           const std::function<void()> &lost)
{
    SearchWindow *view = std::exchange(m_spare, nullptr);
    if (!view)
        view = makeWindow();
    platform::markHop("window");
    ++m_windows;
    connect(view, &QObject::destroyed, this, &ResidentBrowser::windowGone);
    // Once this page has come, the next search's window is made, so that its load starts at
    // once; made before, it would take this thread from this window's first frames.
    connect(view, &QWebEngineView::loadFinished, this,
            [this] { QTimer::singleShot(kSpareAfter, this, &ResidentBrowser::makeSpare); });
    if (shown)
        new FirstShow(view, shown, lost);

    QWebEngineHttpRequest http(QUrl(request.url, QUrl::StrictMode));
    if (!request.postData.isEmpty()) {
        http.setMethod(QWebEngineHttpRequest::Post);
        http.setPostData(request.postData);
    }
    for (const auto &[name, value] : request.headers)
        http.setHeader(name, value);
    view->start(http);
    platform::markHop("loading");
}

SearchWindow *ResidentBrowser::makeWindow()
{
    auto *view = new SearchWindow;
    view->resize(800, 600);
    return view;
}

void ResidentBrowser::makeSpare()
{
    if (m_spare || !m_notifier)
        return;
    SearchWindow *spare = makeWindow();
    m_spare = spare;
    // One whose renderer has ended is no good to a search: the next page makes another.
    connect(spare->page(), &QWebEnginePage::renderProcessTerminated, this, [this, spare] {
        if (m_spare == spare)
            std::exchange(m_spare, nullptr)->deleteLater();
    });
}

void ResidentBrowser::windowGone()
{
    --m_windows;
    quitIfIdle();
}

void ResidentBrowser::quitIfIdle()
{
    if (m_windows > 0)
        return;
    // Stop taking requests before ending: a search that comes now finds no browser and starts
    // one of its own. One already acknowledged is waited for: its sender counts on this process.
    stopListening();
    delete std::exchange(m_spare, nullptr);
    if (m_awaitingGo == 0)
        QCoreApplication::quit();
}

} // namespace browser
