// The web engine half of the browser control, built as a module of its own so that the
// main program maps none of the engine's libraries until a page is first shown.
//
// The page lives in a native child window (a Qt Quick view holding the engine's view) inside
// a window container. A GL-composited widget would make Qt switch the host's top-level to GL
// composition by destroying and re-creating its native window; a child window leaves the
// top-level's window as it is.

#include "browser/engine/engine.h"
#include "browser/engine/loadwatch.h"
#include "browser/engine/messagerate.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPointer>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <csignal>
#include <malloc.h>

// Exported by Qt GUI; the engine needs a global share context before it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();

namespace {

// What the engine's own start-up does when the application sets Qt::AA_ShareOpenGLContexts
// before it exists; done here on first use instead, so that a program that never shows a
// page never pays for it.
void ensureShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
}

QString notePage(const QString &text)
{
    return QStringLiteral(
               "<html><head><meta charset='utf-8'></head>"
               "<body style='font-size:12px;margin:4px;word-break:break-all'>%1</body></html>")
        .arg(text);
}

// The engine's error domains of a load that never reached the site (WebEngineLoadingInfo's).
constexpr int kConnectionErrorDomain = 2;
constexpr int kDnsErrorDomain = 6;
// A load that the engine gave up itself (a newer navigation, a download): no note.
constexpr int kAborted = -3;

// The engine's network error codes of a site that cannot be reached, and what the note says.
struct Unreachable
{
    int code;
    const char16_t *reason;
};
constexpr Unreachable kUnreachable[] = {
    {-102, u"网站拒绝了连接。"},             // connection refused
    {-105, u"找不到这个网站的地址。"},       // name not resolved
    {-137, u"找不到这个网站的地址。"},       // name resolution failed
    {-109, u"网络上没有通往这个网站的路。"}, // address unreachable
    {-106, u"网络上没有通往这个网站的路。"}, // no network at all
    {-118, u"连接网站超时。"},               // connection timed out
    {-101, u"连接被网站中断。"},             // connection reset
    {-100, u"连接被网站中断。"},             // connection closed
    {-324, u"网站没有发回任何内容。"},       // empty answer
};

// What the note says of a load that failed with the engine's error domain and code.
QString failureNote(int domain, int code, const QUrl &url)
{
    const QString address = url.toString().toHtmlEscaped();
    // The engine gives the code with either sign, depending on where the failure was seen.
    const int netCode = -qAbs(code);
    for (const Unreachable &u : kUnreachable) {
        if (u.code == netCode)
            return QStringLiteral("无法连接网站：<br>%1<br>%2<br>可以再查询一次。")
                .arg(address, QString::fromUtf16(u.reason));
    }
    if (domain == kConnectionErrorDomain || domain == kDnsErrorDomain)
        return QStringLiteral("无法连接网站：<br>%1<br>网络错误 %2。<br>可以再查询一次。")
            .arg(address)
            .arg(code);
    return QStringLiteral("无法打开这一页：<br>%1<br>错误 %2。<br>可以再查询一次。")
        .arg(address)
        .arg(code);
}

// Shows one page at a time. Every address gets a fresh page, so that a page that hangs or
// crashes its renderer never outlives the load that made it; a load that has had no answer
// for loadTimeout milliseconds is stopped and a note names the address. A load that fails,
// a renderer that ends and a load that gets no answer end in a note of ours in place of the
// page and raise loadFailed instead of loadFinished.
class WebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)
    Q_PROPERTY(int loadTimeout READ loadTimeout WRITE setLoadTimeout)
    Q_PROPERTY(QString note READ note)
public:
    explicit WebView(QWidget *parent)
        : QWidget(parent)
    {
        // The view's few shaders are not worth a cache file on disk (nor is its QML, see
        // where the module is loaded).
        QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
        ensureShareContext();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        connect(&m_watch, &browser::LoadWatch::noAnswer, this, &WebView::noAnswer);
        connect(&m_watch, &browser::LoadWatch::measure, this, [this] {
            if (m_page)
                QMetaObject::invokeMethod(
                    m_page, "measure",
                    Q_ARG(QVariant, QString::fromLatin1(browser::kMeasureArrived)));
        });
    }

    QUrl url() const
    {
        return m_page && m_note.isEmpty() ? m_page->property("url").toUrl() : m_url;
    }
    void setUrl(const QUrl &url)
    {
        m_url = url;
        m_note.clear();
        newPage();
        if (!m_page)
            return;
        m_watch.start(m_timeoutMs);
        m_page->setProperty("url", url);
    }

    int loadTimeout() const { return m_timeoutMs; }
    void setLoadTimeout(int ms) { m_timeoutMs = ms; }

    // The text of the note shown in place of the page, empty while a page is shown.
    QString note() const { return m_note; }

signals:
    void loadProgress(int progress);
    void loadFinished(bool ok);
    void loadFailed();

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (m_container)
            m_container->setGeometry(rect());
    }

private:
    void newPage()
    {
        if (m_container) {
            m_page->disconnect(this);
            m_container->hide();
            // The page and its view go with it. What the engine held for the page is freed
            // then, but the C library keeps freed memory for later use; a page that flooded
            // this process leaves much of it, which goes back to the system here.
            connect(m_container, &QObject::destroyed,
                    [] { QTimer::singleShot(1000, [] { malloc_trim(0); }); });
            m_container->deleteLater();
            m_page = nullptr;
        }
        auto *view = new QQuickView;
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setColor(Qt::white);
        view->setSource(QUrl(QStringLiteral("qrc:/pelvarin/webview.qml")));
        for (const QQmlError &e : view->errors())
            qCWarning(browser::lcBrowser, "pelvarin: %s", qUtf8Printable(e.toString()));
        m_page = view->rootObject();
        m_container = QWidget::createWindowContainer(view, this);
        m_container->setGeometry(rect());
        m_container->show();
        if (!m_page)
            return;
        connect(m_page, SIGNAL(progress(int)), this, SLOT(onProgress(int)));
        connect(m_page, SIGNAL(finished(bool, int, int)), this, SLOT(onFinished(bool, int, int)));
        connect(m_page, SIGNAL(rendererEnded()), this, SLOT(onRendererEnded()),
                Qt::QueuedConnection);
        connect(m_page, SIGNAL(titleChanged()), this, SLOT(onTitleChanged()));
        connect(m_page, SIGNAL(consoleLine()), this, SLOT(onConsoleLine()));
        connect(m_page, SIGNAL(linkRefused(QUrl)), this, SLOT(onLinkRefused(QUrl)));
        connect(m_page, SIGNAL(arrived(double)), this, SLOT(onArrived(double)));
        m_titles = browser::MessageRate(browser::kTitleBudget);
        m_consoleLines = browser::MessageRate(browser::kConsoleBudget);
        m_runaway = false;
    }

    // Ends the page's renderer at once: what it has sent so far is all this process gets of
    // it. Each page has a profile, and so a renderer, of its own.
    void endRenderer()
    {
        const qint64 renderer = m_page ? m_page->property("renderProcessPid").toLongLong() : 0;
        if (renderer > 0)
            ::kill(pid_t(renderer), SIGKILL);
    }

    // A page that sends titles or console lines without end is dropped, its renderer with it,
    // and a fresh page shows the note. Every message is work for this process: the engine
    // queues them here faster than they are handled, and the program's memory and its one
    // thread go to the queue.
    void stopRunaway(const char *what, const browser::MessageRate &rate,
                     browser::MessageBudget budget, const QString &note)
    {
        if (m_runaway)
            return;
        m_runaway = true;
        qCWarning(browser::lcBrowser,
                  "pelvarin: stopped a status page that %s without end (%s; %d a second are "
                  "allowed): %s",
                  what, qUtf8Printable(rate.measured()), budget.perSecond,
                  qUtf8Printable(m_url.toDisplayString()));
        endRenderer();
        newPage();
        fail(note);
    }

    // Puts a note in place of the page. The page's own load and its end are no longer told:
    // the note is not the document that was asked for.
    void fail(const QString &text)
    {
        m_watch.stop();
        if (!m_page)
            return;
        m_page->disconnect(this);
        m_note = text;
        QMetaObject::invokeMethod(m_page, "loadHtml", Q_ARG(QString, notePage(text)),
                                  Q_ARG(QUrl, QUrl()));
        emit loadFailed();
    }

    void noAnswer()
    {
        if (m_page) {
            m_page->disconnect(this); // the end of the stopped load is not told
            QMetaObject::invokeMethod(m_page, "stop");
        }
        fail(QStringLiteral("网站在 %1 秒内没有应答：<br>%2<br>可以再查询一次。")
                 .arg(m_timeoutMs / 1000)
                 .arg(m_url.toString().toHtmlEscaped()));
    }

private slots:
    void onProgress(int progress)
    {
        m_watch.progress(progress);
        emit loadProgress(progress);
    }
    void onFinished(bool ok, int errorDomain, int errorCode)
    {
        m_watch.stop();
        if (ok) {
            emit loadFinished(true);
        } else if (errorCode == kAborted) {
            emit loadFailed(); // what the page showed stays
        } else {
            const QUrl failed = m_page ? m_page->property("url").toUrl() : m_url;
            fail(failureNote(errorDomain, errorCode, failed.isEmpty() ? m_url : failed));
        }
    }
    void onRendererEnded() { fail(QStringLiteral("页面已停止运行。<br>可以再查询一次。")); }

    void onTitleChanged()
    {
        if (m_titles.tooMany())
            stopRunaway("changed its title", m_titles, browser::kTitleBudget,
                        QStringLiteral("页面不停地改变标题，已被停止。<br>可以再查询一次。"));
    }
    void onArrived(double size) { m_watch.arrived(qint64(size)); }
    void onLinkRefused(const QUrl &address)
    {
        qCInfo(browser::lcBrowser,
               "pelvarin: a status page's link to another program was refused: %s",
               qUtf8Printable(address.toString(QUrl::FullyEncoded).left(200)));
    }
    void onConsoleLine()
    {
        if (m_consoleLines.tooMany())
            stopRunaway("wrote console lines", m_consoleLines, browser::kConsoleBudget,
                        QStringLiteral("页面不停地发出消息，已被停止。<br>可以再查询一次。"));
    }

private:
    QPointer<QWidget> m_container;
    QObject *m_page = nullptr;
    QUrl m_url;
    QString m_note;
    browser::MessageRate m_titles{browser::kTitleBudget};
    browser::MessageRate m_consoleLines{browser::kConsoleBudget};
    bool m_runaway = false;
    browser::LoadWatch m_watch;
    int m_timeoutMs = 60000;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget *pelvarin_create_webview(QWidget *parent)
{
    return new WebView(parent);
}

#include "webview_module.moc"
