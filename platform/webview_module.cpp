// The web engine half of the browser control, built as a module of its own so that the
// main program maps none of the engine's libraries until a page is first shown.
//
// The page lives in a native child window (a Qt Quick view holding the engine's view) inside
// a window container. A GL-composited widget would make Qt switch the host's top-level to GL
// composition by destroying and re-creating its native window; a child window leaves the
// top-level's window as it is.

#include <QOpenGLContext>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QResizeEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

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

class WebView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url WRITE setUrl)
public:
    explicit WebView(QWidget *parent)
        : QWidget(parent)
    {
        ensureShareContext();
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        m_view = new QQuickView;
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setColor(Qt::white);
        m_view->setSource(QUrl(QStringLiteral("qrc:/pelvarin/webview.qml")));
        for (const QQmlError &e : m_view->errors())
            std::fprintf(stderr, "pelvarin: %s\n", qPrintable(e.toString()));
        m_page = m_view->rootObject();
        if (m_page) {
            connect(m_page, SIGNAL(progress(int)), this, SIGNAL(loadProgress(int)));
            connect(m_page, SIGNAL(finished(bool)), this, SIGNAL(loadFinished(bool)));
        }
        m_container = QWidget::createWindowContainer(m_view, this);
        m_container->setGeometry(rect());
    }

    QUrl url() const { return m_page ? m_page->property("url").toUrl() : QUrl(); }
    void setUrl(const QUrl &url)
    {
        if (m_page)
            m_page->setProperty("url", url);
    }

signals:
    void loadProgress(int progress);
    void loadFinished(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_container->setGeometry(rect());
    }

private:
    QQuickView *m_view;
    QObject *m_page = nullptr;
    QWidget *m_container;
};

} // namespace

extern "C" Q_DECL_EXPORT QWidget *pelvarin_create_webview(QWidget *parent)
{
    return new WebView(parent);
}

#include "webview_module.moc"
