#include "loadwatch.h"

namespace browser {

LoadWatch::LoadWatch(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LoadWatch::noAnswer);
}

void LoadWatch::start(int ms)
{
    m_progress = -1;
    m_timer.start(ms);
}

void LoadWatch::progress(int percent)
{
    if (percent > m_progress && m_timer.isActive())
        m_timer.start();
    m_progress = percent;
}

} // namespace browser
