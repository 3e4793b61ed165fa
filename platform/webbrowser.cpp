/*
 * Hosts a web view made by a separately loaded module. The first call to view() resolves the
 * module's factory once per process and creates the view as a child filling the control. The
 * view's progress and finish signals come out as ProgressChange and DocumentComplete. Navigate
 * sets the view's url property, so the engine loads only when a page is first asked for.
 */
#include "webbrowser.h"

#include "installpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>

#include <cstdio>

namespace platform {

namespace {

using CreateWebView = QWidget *(*)(QWidget *parent);

bool g_engineLoaded = false;

CreateWebView loadFactory()
{
    // The lambda runs once per process; a failure is kept as a null factory and never retried.
    static CreateWebView factory = []() -> CreateWebView {
        // The engine crashes in a process that did not share GL contexts from the start.
        if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
            std::fputs("pelvarin: the web view needs Qt::AA_ShareOpenGLContexts set before the "
                       "application starts; no page is shown\n",
                       stderr);
            return nullptr;
        }
        // The QLibrary object is destroyed without unload(), so the module stays mapped and the
        // resolved pointer stays callable.
        QLibrary module(WebBrowser::moduleFile());
        auto create = reinterpret_cast<CreateWebView>(module.resolve("pelvarin_create_webview"));
        if (!create)
            std::fprintf(stderr, "pelvarin: cannot load the web view: %s\n",
                         qPrintable(module.errorString()));
        // engineLoaded reports this and stays false until the first view() call.
        g_engineLoaded = create != nullptr;
        return create;
    }();
    return factory;
}

} // namespace

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent)
{}

bool WebBrowser::engineLoaded()
{
    return g_engineLoaded;
}

QString WebBrowser::moduleFile()
{
    return webViewModuleFile();
}

QWidget *WebBrowser::view()
{
    if (m_view)
        return m_view;
    CreateWebView create = loadFactory();
    if (!create)
        return nullptr;
    m_view = create(this);
    // Fills the control now; resizeEvent keeps it so afterwards.
    m_view->setGeometry(rect());
    // Connected by signature strings because the view's class exists only inside the module.
    connect(m_view, SIGNAL(loadProgress(int)), this, SLOT(onProgress(int)));
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(onFinished(bool)));
    m_view->show();
    return m_view;
}

void WebBrowser::Navigate(const QString &url)
{
    if (QWidget *v = view())
        v->setProperty("url", QUrl(url, QUrl::TolerantMode));
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

void WebBrowser::onProgress(int progress)
{
    // Progress is reported as out of 100.
    emit ProgressChange(progress, 100);
}

void WebBrowser::onFinished(bool)
{
    // Reports the address the view holds now, not the one given to Navigate; the success flag is
    // not passed on.
    emit DocumentComplete(m_view->property("url").toUrl().toString());
}

} // namespace platform
