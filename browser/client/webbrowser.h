#pragma once

#include <QString>
#include <QWidget>

class QLabel;

#include <functional>

namespace browser {

// The browser control placed inside a window. It shows no page until the first Navigate,
// and only then loads the web engine (from the module "pelvarin_webview" beside the
// program), so that starting the program does not pay for the engine.
class WebBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    // Loads the address inside the control's area in a fresh page; returns at once. A load
    // with no answer for the load time-out is stopped and a note names the address. Without
    // the web engine module a message box says why.
    void Navigate(const QString &url);

    // The load time-out of the controls made from now on, in milliseconds (60 s).
    static void setLoadTimeout(int ms);

    // Where Navigate goes instead of the web engine while a handler is set (unit tests).
    using NavigateHandler = std::function<void(const QString &url)>;
    static NavigateHandler setNavigateHandler(NavigateHandler handler); // returns the previous

    // Shows a note in place of the page at once, without loading anything (the web engine
    // neither); the next Navigate takes it away.
    void showNote(const QString &text);
    // The text of the note the control shows in place of a page that could not be shown (no
    // answer, a failed load, a page that stopped running) or that showNote put there; empty
    // while a page is shown.
    QString note() const;

    // Whether this process has loaded the web engine yet.
    static bool engineLoaded();
    static QString moduleFile();

signals:
    // Raised repeatedly while a page loads; the two differ while the load is under way.
    void ProgressChange(int progress, int progressMax);
    // Raised when a loaded document is complete.
    void DocumentComplete(const QString &url);
    // Raised instead when the address could not be shown: no answer in time, a failed load,
    // or a page whose renderer ended. A note in the area then says what happened.
    void NavigateError(const QString &url);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onProgress(int progress);
    void onFinished(bool ok);
    void onFailed();

private:
    QWidget *view();

    QWidget *m_view = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace browser
