#pragma once

#include <QElapsedTimer>

namespace browser {

// More title changes than a page makes in a second of ordinary life: a ticking clock or a
// blinking notice makes a few. A page over it is stopped, in a search window and in the online
// check's view alike. Every title is work for the process that shows the page, and a page in a
// loop sends them faster than they are handled; a loaded machine handles fewer of them a
// second, so the bound is low enough that such a page is still found at once.
inline constexpr int kMostTitlesPerSecond = 100;

// Counts a page's messages of one kind in quarters of a second, so that a page that sends
// too many is found soon.
class MessageRate
{
public:
    // Counts one message; true when its quarter now holds more than `perSecond` allows.
    bool tooMany(int perSecond)
    {
        if (!m_quarter.isValid() || m_quarter.elapsed() >= 250) {
            m_quarter.start();
            m_count = 0;
        }
        return ++m_count > perSecond / 4;
    }

private:
    QElapsedTimer m_quarter;
    int m_count = 0;
};

} // namespace browser
