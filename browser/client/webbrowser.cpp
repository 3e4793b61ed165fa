#include "browser/client/webbrowser.h"

#include "browser/client/installpaths.h"
#include "browser/engine/engine.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/logging.h"
#include "platform/seams.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QUrl>

#include <utility>

namespace browser {

namespace {

using CreateWebView = QWidget *(*)(QWidget *parent);

bool g_engineLoaded = false;
int g_loadTimeoutMs = 60000;
WebBrowser::NavigateHandler g_navigateHandler;

struct Factory
{
    CreateWebView create = nullptr;
    QString error; // why there is none
};

const Factory &loadFactory()
{
    static const Factory factory = [] {
        // The view's one QML file is built in: compiling it costs less than a cache file
        // on disk, which would be one more file the program writes and its main thread
        // opens and reads. Qt's QML library reads this setting once, so before it is loaded.
        qputenv("QML_DISABLE_DISK_CACHE", "1");
        quietEngineLog();
        QLibrary module(WebBrowser::moduleFile());
        Factory f;
        platform::markHop("module-load");
        f.create = reinterpret_cast<CreateWebView>(module.resolve("pelvarin_create_webview"));
        platform::markHop("module");
        if (!f.create)
            f.error = module.errorString();
        g_engineLoaded = f.create != nullptr;
        return f;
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

WebBrowser::NavigateHandler WebBrowser::setNavigateHandler(NavigateHandler handler)
{
    return std::exchange(g_navigateHandler, std::move(handler));
}

void WebBrowser::setLoadTimeout(int ms)
{
    g_loadTimeoutMs = ms;
}

QWidget *WebBrowser::view()
{
    if (m_view)
        return m_view;
    const Factory &factory = loadFactory();
    if (!factory.create) {
        qCWarning(lcBrowser, "pelvarin: cannot open the browser area: %s",
                  qPrintable(factory.error));
        platform::MsgBox(this, QStringLiteral("无法打开查询结果的浏览区域：%1").arg(factory.error),
                         platform::kPromptCaption);
        return nullptr;
    }
    m_view = factory.create(this);
    m_view->setProperty("loadTimeout", g_loadTimeoutMs);
    m_view->setGeometry(rect());
    connect(m_view, SIGNAL(loadProgress(int)), this, SLOT(onProgress(int)));
    connect(m_view, SIGNAL(loadFinished(bool)), this, SLOT(onFinished(bool)));
    connect(m_view, SIGNAL(loadFailed()), this, SLOT(onFailed()));
    m_view->show();
    platform::markHop("view");
    return m_view;
}

void WebBrowser::Navigate(const QString &url)
{
    if (m_note)
        m_note->hide();
    if (m_view)
        m_view->show();
    if (g_navigateHandler) {
        g_navigateHandler(url);
        return;
    }
    if (QWidget *v = view()) {
        v->setProperty("url", QUrl(url, QUrl::TolerantMode));
        platform::markHop("url");
    }
}

void WebBrowser::showNote(const QString &text)
{
    if (!m_note) {
        // As the view's own notes look: dark text on white, a small margin, lines wrapped.
        m_note = new platform::Label(QString(), this);
        m_note->setObjectName(QStringLiteral("note"));
        m_note->setAutoFillBackground(true);
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::black);
        m_note->setPalette(palette);
        m_note->setFont(platform::makeFont(platform::kSongTi, 9));
        m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_note->setWordWrap(true);
        m_note->setContentsMargins(4, 4, 4, 4);
    }
    m_note->setText(text);
    m_note->setGeometry(rect());
    // The view is a window of its own inside the area: it would cover the note.
    if (m_view)
        m_view->hide();
    m_note->show();
}

QString WebBrowser::note() const
{
    if (m_note && m_note->isVisibleTo(this))
        return m_note->text();
    return m_view ? m_view->property("note").toString() : QString();
}

void WebBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    if (m_note)
        m_note->setGeometry(rect());
}

void WebBrowser::onProgress(int progress)
{
    platform::markHop("progress");
    emit ProgressChange(progress, 100);
}

void WebBrowser::onFinished(bool)
{
    platform::markHop("finished");
    emit DocumentComplete(m_view->property("url").toUrl().toString());
}

void WebBrowser::onFailed()
{
    emit NavigateError(m_view->property("url").toUrl().toString());
}

} // namespace browser
