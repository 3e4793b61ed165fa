// The web engine half of the browser control, built as a module of its own so that the
// main program links none of the engine's libraries until a page is first shown.

#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *pelvarin_create_webview(QWidget *parent)
{
    return new QWebEngineView(parent);
}
