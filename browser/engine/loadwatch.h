#pragma once

#include <QObject>
#include <QTimer>

namespace browser {

// Watches one page load for an answer. A load that has had none for the given time (counted
// from its start, and again from each step of progress that moves on) raises noAnswer once;
// the page then stops it and says so.
class LoadWatch : public QObject
{
    Q_OBJECT
public:
    explicit LoadWatch(QObject *parent = nullptr);

    // A load starts; it may go `ms` milliseconds without an answer.
    void start(int ms);
    // Progress of the load in percent: data still coming in counts as an answer.
    void progress(int percent);
    // The load ended, however.
    void stop() { m_timer.stop(); }

signals:
    void noAnswer();

private:
    QTimer m_timer;
    int m_progress = -1;
};

} // namespace browser
