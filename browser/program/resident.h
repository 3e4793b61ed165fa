#pragma once

#include "browser/protocol/handover.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace browser {

// The browser process: a local server through which the main program hands over searches, and
// the search windows, each with a memory-only profile of its own, so that no window sees
// another's cookies, storage or cache. The process ends when its last window has closed.
class ResidentBrowser : public QObject
{
public:
    ResidentBrowser();
    ~ResidentBrowser() override;

    // Takes the socket at path unless another live browser listens there: binds it and listens,
    // without an event loop yet (connections queue until serve()). Returns the listening socket,
    // or -1 when this process will only keep its own windows. Runs before the application
    // object exists.
    static int claimSocket(const QString &path);
    // Takes searches from the socket at path that claimSocket() returned.
    void serve(int listening, const QString &path);
    // Opens a new top-level window for the request. `shown` is called when it first shows, or
    // `lost` when it goes without having shown.
    void open(const handover::Request &request, const std::function<void()> &shown,
              const std::function<void()> &lost = {});

private:
    void onConnection();
    void take(int fd);
    void windowGone();
    void quitIfIdle();
    void stopListening();

    int m_listening = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QByteArray m_path;
    dev_t m_device = 0; // the socket file this process made, to remove only that one
    ino_t m_inode = 0;
    int m_windows = 0;
    int m_awaitingGo = 0; // acknowledged requests whose sender has not decided yet
};

} // namespace browser
