#include "resident.h"

#include "loadwatch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <xcb/xcb.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcBrowser, "pelvarin.browser")

constexpr int kRequestWait = 5000; // ms a connection may take to send its whole request
constexpr int kProbeWait = 500;    // ms to tell a live browser from a stale socket file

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

private:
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
};

// How long a load may go without an answer before it is stopped; PELVARIN_LOAD_TIMEOUT_MS
// shortens it for tests.
int loadTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PELVARIN_LOAD_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : 60000;
}

// A search window: closing it, by whatever means, ends its page and the page's renderer.
class SearchWindow : public QWebEngineView
{
public:
    explicit SearchWindow(QWebEngineProfile *profile, const QUrl &url)
        : m_page(new SearchPage(profile, this))
        , m_url(url)
        , m_timeoutMs(loadTimeoutMs())
    {
        setPage(m_page);
        // The title says that the page is still coming until the page gives one of its own.
        setWindowTitle(QStringLiteral("正在载入 - %1").arg(url.toDisplayString()));
        connect(this, &QWebEngineView::titleChanged, this, [this](const QString &title) {
            if (!title.isEmpty())
                setWindowTitle(title);
        });
        connect(this, &QWebEngineView::loadFinished, this, [this] {
            m_watch.stop();
            if (title().isEmpty())
                setWindowTitle(m_url.toDisplayString());
        });
        connect(this, &QWebEngineView::loadProgress, &m_watch, &LoadWatch::progress);
        connect(&m_watch, &LoadWatch::noAnswer, this, &SearchWindow::noAnswer);
        m_watch.start(m_timeoutMs);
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
    void noAnswer()
    {
        stop();
        const QString address = m_url.toDisplayString().toHtmlEscaped();
        setHtml(
            QStringLiteral("<html><head><meta charset=\"utf-8\"><title>没有应答 - %1</title>"
                           "</head><body><p>网站在 %2 秒内没有应答：</p><p>%1</p></body></html>")
                .arg(address)
                .arg(m_timeoutMs / 1000));
    }

    SearchPage *m_page;
    QUrl m_url;
    int m_timeoutMs;
    LoadWatch m_watch;
};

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

} // namespace

ResidentBrowser::ResidentBrowser()
{
    // No storage name: off the record, so nothing of a page is written to disk; no cache.
    m_profile.setHttpCacheType(QWebEngineProfile::NoCache);
    m_profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(64);
    connect(&m_server, &QLocalServer::newConnection, this, &ResidentBrowser::onConnection);
    static WindowDestroyedFilter destroyedFilter;
    QCoreApplication::instance()->installNativeEventFilter(&destroyedFilter);
}

ResidentBrowser::~ResidentBrowser()
{
    m_server.close();
}

bool ResidentBrowser::serve(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Two browsers starting at once take turns: the second finds the first one listening.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000)) {
        qCWarning(lcBrowser, "pelvarin-browser: %s is locked, not serving", qUtf8Printable(path));
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kProbeWait))
        return false;
    // Nobody answers: what is left is the socket file of a browser that ended without removing it.
    QLocalServer::removeServer(path);
    if (!m_server.listen(path)) {
        qCWarning(lcBrowser, "pelvarin-browser: cannot listen at %s: %s", qUtf8Printable(path),
                  qUtf8Printable(m_server.errorString()));
        return false;
    }
    return true;
}

void ResidentBrowser::onConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!handover::peerIsSameUser(socket->socketDescriptor())) {
            qCWarning(lcBrowser, "pelvarin-browser: refused a connection of another user");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timeout->start(kRequestWait);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer, timeout] {
            buffer->append(socket->readAll());
            const handover::Decoded d = handover::decodeRequest(*buffer);
            if (d.status == handover::Status::Incomplete)
                return;
            timeout->stop();
            if (d.status == handover::Status::Invalid || d.used != buffer->size()) {
                qCWarning(
                    lcBrowser, "pelvarin-browser: refused a request: %s",
                    qUtf8Printable(d.error.isEmpty() ? QStringLiteral("trailing bytes") : d.error));
                socket->abort();
                return;
            }
            // The acknowledgement is this process's promise to open the window: the caller
            // starts a browser of its own only when none comes.
            socket->write(handover::encodeAck());
            socket->flush();
            socket->disconnectFromServer();
            open(d.request);
        });
        // The caller writes as soon as it has connected: take what is there now rather than
        // one more turn of an event loop that page loads keep busy.
        socket->waitForReadyRead(0);
    }
}

void ResidentBrowser::open(const handover::Request &request)
{
    const QUrl url(request.url, QUrl::StrictMode);
    auto *view = new SearchWindow(&m_profile, url);
    view->resize(800, 600);
    ++m_windows;
    connect(view, &QObject::destroyed, this, &ResidentBrowser::windowGone);

    // The request object goes to load() itself: a copy would lose the post data.
    QWebEngineHttpRequest http(url);
    if (!request.postData.isEmpty()) {
        http.setMethod(QWebEngineHttpRequest::Post);
        http.setPostData(request.postData);
    }
    for (const auto &[name, value] : request.headers)
        http.setHeader(name, value);
    view->load(http);
    if (request.visible)
        view->show();
}

void ResidentBrowser::windowGone()
{
    if (--m_windows > 0)
        return;
    // Stop taking requests before ending: a search that comes now gets no acknowledgement and
    // starts a browser of its own.
    m_server.close();
    QCoreApplication::quit();
}

} // namespace platform
