#pragma once

#include <QObject>
#include <QTimer>

namespace browser {

// What a host runs in the page, apart from the page's own scripts, to measure what has arrived
// of it: the length of its document as markup.
inline constexpr char kMeasureArrived[] =
    "document.documentElement ? document.documentElement.outerHTML.length : 0";

// Watches one page load for silence. A load that has had no answer for the given time raises
// noAnswer once; the page then stops it and says so. Everything the load gets counts as an
// answer: a step of progress, and any change in what has arrived of the page, which the host
// measures when asked (a page that trickles in byte by byte is still answering).
class LoadWatch : public QObject
{
    Q_OBJECT
public:
    explicit LoadWatch(QObject *parent = nullptr);

    // A load starts; it may go `ms` milliseconds without an answer.
    void start(int ms);
    // Progress of the load in percent: a step on counts as an answer.
    void progress(int percent);
    // What has arrived of the page so far, as the host measured it after measure(): a change
    // counts as an answer.
    void arrived(qint64 size);
    // The load ended, however.
    void stop();

signals:
    void noAnswer();
    // Asks the host to measure what has arrived and tell arrived(); raised a few times within
    // the time allowed, while the load runs.
    void measure();

private:
    void answered();

    QTimer m_timer;
    QTimer m_measure;
    int m_progress = -1;
    qint64 m_size = -1;
};

} // namespace browser
