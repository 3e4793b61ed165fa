#pragma once

#include "handover.h"

#include <QLocalServer>
#include <QObject>
#include <QWebEngineProfile>

namespace platform {

// The browser process: one memory-only profile shared by all its windows, and a local server
// through which the main program hands over later searches. The process ends when its last
// window has closed.
class ResidentBrowser : public QObject
{
public:
    ResidentBrowser();
    ~ResidentBrowser() override;

    // Listens at path unless another live browser already does (then this process only keeps
    // its own windows). Returns whether this process serves.
    bool serve(const QString &path);
    // Opens a new top-level window for the request.
    void open(const handover::Request &request);

private:
    void onConnection();
    void windowGone();

    QWebEngineProfile m_profile;
    QLocalServer m_server;
    int m_windows = 0;
};

} // namespace platform
