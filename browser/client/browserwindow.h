#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace browser {

// A browser with a top-level window of its own. Every navigation opens its own window in the
// browser program ("pelvarin-browser" beside this one), outside this process, so that the
// window stays open when this program ends and a page that crashes touches nothing here. One
// browser process, started by the first navigation, serves the windows of every later one.
// The object is only a handle for one navigation: dropping it leaves the window open.
class InternetExplorer
{
public:
    // Navigation flags the caller may pass; the window always uses a fresh, memory-only
    // profile, so all three hold whatever is asked.
    enum NavigateFlags { navNoHistory = 2, navNoReadFromCache = 4, navNoWriteToCache = 8 };

    bool Visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Loads url in the window: a POST with postData as the body (byte for byte) when postData
    // is not empty, else a GET. headers holds "Name: value" lines separated by CR and/or LF.
    // Returns at once: the request reaches the browser while the event loop runs, and the
    // program's end waits (2 s at most, for all of them together) for requests still on
    // their way. No result is reported.
    void Navigate(const QString &url, int flags, const QByteArray &postData,
                  const QString &headers);

    // The browser program that Navigate starts: beside this program unless overridden.
    static QString browserProgram();
    // Navigations not yet in a browser's hands (each ends in exactly one window or a message).
    static int handOversUnderWay();

    // Unit tests take the navigations here instead of opening windows.
    using NavigateHandler = std::function<void(const QString &url, int flags,
                                               const QByteArray &postData, const QString &headers)>;
    static NavigateHandler setNavigateHandler(NavigateHandler handler); // returns the previous

private:
    bool m_visible = false;
};

} // namespace browser
