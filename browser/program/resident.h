#pragma once

#include "browser/protocol/conversation.h"
#include "browser/protocol/handover.h"
#include "browser/protocol/socketplace.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace browser {

class SearchWindow;

// The browser process: a local server through which the main program hands over searches, and
// the search windows, each with a memory-only profile of its own, so that no window sees
// another's cookies, storage or cache. The process ends when its last window has closed.
class ResidentBrowser : public QObject
{
public:
    ResidentBrowser();
    ~ResidentBrowser() override;

    // Takes searches from the socket that handover::claimSocket() claimed before the
    // application object existed (connections have queued there meanwhile).
    void serve(const handover::Listener &listener);
    // Opens a new top-level window for the request. `shown` is called when it first shows, or
    // `lost` when it goes without having shown.
    void open(const handover::Request &request, const std::function<void()> &shown,
              const std::function<void()> &lost = {});

private:
    void onConnection();
    struct Reception;
    void take(int fd);
    void converse(const std::shared_ptr<Reception> &reception,
                  const handover::ReceiverInput &input);
    SearchWindow *makeWindow();
    void makeSpare();
    void windowGone();
    void quitIfIdle();
    void stopListening();

    handover::Listener m_listener;
    std::unique_ptr<QSocketNotifier> m_notifier;
    SearchWindow *m_spare = nullptr; // the next search's window, made ahead, not yet counted
    int m_windows = 0;
    int m_awaitingGo = 0; // acknowledged requests whose sender has not decided yet
};

} // namespace browser
