#include "browser/engine/loadwatch.h"

namespace browser {

LoadWatch::LoadWatch(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_measure.stop();
        emit noAnswer();
    });
    connect(&m_measure, &QTimer::timeout, this, &LoadWatch::measure);
}

void LoadWatch::start(int ms)
{
    m_progress = -1;
    m_size = -1;
    m_timer.start(ms);
    // Six measures within the time allowed, so that a page that gets a little now and then is
    // seen getting it well before its time is up.
    m_measure.start(qBound(200, ms / 6, 5000));
}

void LoadWatch::progress(int percent)
{
    if (percent > m_progress)
        answered();
    m_progress = percent;
}

void LoadWatch::arrived(qint64 size)
{
    if (size != m_size && m_size >= 0)
        answered();
    m_size = size;
}

void LoadWatch::stop()
{
    m_timer.stop();
    m_measure.stop();
}

void LoadWatch::answered()
{
    if (m_timer.isActive())
        m_timer.start();
}

} // namespace browser
