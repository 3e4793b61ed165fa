/*
 * Counts messages against a bucket of `burst` that refills at `perSecond`; when it runs dry it
 * records how many came since it was last full, and over what span, for measured() to turn into
 * log text.
 */
#include "browser/engine/messagerate.h"

#include <algorithm>

namespace browser {

bool MessageRate::tooMany(qint64 nowMs)
{
    // Refills by the time since the last message, capped at burst: with {50, 100}, 40 ms adds 2.
    if (m_last >= 0)
        m_left = std::min<double>(m_budget.burst,
                                  m_left + double(nowMs - m_last) * m_budget.perSecond / 1000.0);
    m_last = nowMs;
    if (m_left >= m_budget.burst || m_runStart < 0) {
        // Nothing of the budget is in use: a run of messages starts here.
        m_runStart = nowMs;
        m_runCount = 0;
    }
    ++m_runCount;
    m_left -= 1;
    if (m_left >= 0)
        return false;
    m_left = 0;
    m_count = m_runCount;
    m_spanMs = nowMs - m_runStart;
    return true;
}

bool MessageRate::tooMany()
{
    if (!m_clock.isValid())
        m_clock.start();
    return tooMany(m_clock.elapsed());
}

QString MessageRate::measured() const
{
    const double seconds = double(m_spanMs) / 1000.0;
    QString text = QStringLiteral("%1 in %2 s").arg(m_count).arg(seconds, 0, 'f', 2);
    // A zero span would divide by zero, so the rate is left out.
    if (m_spanMs > 0)
        text += QStringLiteral(", %1 a second").arg(qRound(m_count / seconds));
    return text;
}

} // namespace browser
