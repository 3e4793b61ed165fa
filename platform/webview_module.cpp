// The web engine half of the browser control, built as a module of its own so that the
// main program maps none of the engine's libraries until a page is first shown.
//
// The page lives in a native child window (a Qt Quick view holding the engine's view) inside
// a window container. A GL-composited widget would make Qt switch the host's top-level to GL
// composition by destroying and re-creating its native window; a child window leaves the
// top-level's window as it is.

#include "loadwatch.h"

#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPointer>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QUrl>
#include <QWidget>

// Exported by Qt GUI; the engine needs a global share context before it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();

namespace {

// The module is loaded into the program; its messages read as the rest of platform/.
Q_LOGGING_CATEGORY(lcWebView, "pelvarin.platform")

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

// Shows one page at a time. Every address gets a fresh page, so that a page that hangs or
// crashes its renderer never outlives the load that made it; a load that has had no answer
// for loadTimeout milliseconds is stopped and a note names the address.
class WebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)
    Q_PROPERTY(int loadTimeout READ loadTimeout WRITE setLoadTimeout)
public:
    explicit WebView(QWidget *parent)
        : QWidget(parent)
    {
        ensureShareContext();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        connect(&m_watch, &platform::LoadWatch::noAnswer, this, &WebView::noAnswer);
    }

    QUrl url() const { return m_page ? m_page->property("url").toUrl() : m_url; }
    void setUrl(const QUrl &url)
    {
        m_url = url;
        newPage();
        if (!m_page)
            return;
        m_watch.start(m_timeoutMs);
        m_page->setProperty("url", url);
    }

    int loadTimeout() const { return m_timeoutMs; }
    void setLoadTimeout(int ms) { m_timeoutMs = ms; }

signals:
    void loadProgress(int progress);
    void loadFinished(bool ok);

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
            m_container->deleteLater(); // the page and its view go with it
            m_page = nullptr;
        }
        auto *view = new QQuickView;
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setColor(Qt::white);
        view->setSource(QUrl(QStringLiteral("qrc:/pelvarin/webview.qml")));
        for (const QQmlError &e : view->errors())
            qCWarning(lcWebView, "pelvarin: %s", qUtf8Printable(e.toString()));
        m_page = view->rootObject();
        m_container = QWidget::createWindowContainer(view, this);
        m_container->setGeometry(rect());
        m_container->show();
        if (!m_page)
            return;
        connect(m_page, SIGNAL(progress(int)), this, SLOT(onProgress(int)));
        connect(m_page, SIGNAL(finished(bool)), this, SLOT(onFinished(bool)));
        connect(m_page, SIGNAL(rendererEnded()), this, SLOT(onRendererEnded()),
                Qt::QueuedConnection);
    }

    void showNote(const QString &text)
    {
        if (m_page)
            QMetaObject::invokeMethod(m_page, "loadHtml", Q_ARG(QString, notePage(text)),
                                      Q_ARG(QUrl, QUrl()));
    }

    void noAnswer()
    {
        if (!m_page)
            return;
        QMetaObject::invokeMethod(m_page, "stop");
        showNote(QStringLiteral("网站在 %1 秒内没有应答：<br>%2<br>可以再查询一次。")
                     .arg(m_timeoutMs / 1000)
                     .arg(m_url.toString().toHtmlEscaped()));
    }

private slots:
    void onProgress(int progress)
    {
        m_watch.progress(progress);
        emit loadProgress(progress);
    }
    void onFinished(bool ok)
    {
        m_watch.stop();
        emit loadFinished(ok);
    }
    void onRendererEnded()
    {
        m_watch.stop();
        showNote(QStringLiteral("页面已停止运行。<br>可以再查询一次。"));
    }

private:
    QPointer<QWidget> m_container;
    QObject *m_page = nullptr;
    QUrl m_url;
    platform::LoadWatch m_watch;
    int m_timeoutMs = 60000;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget *pelvarin_create_webview(QWidget *parent)
{
    return new WebView(parent);
}

#include "webview_module.moc"
