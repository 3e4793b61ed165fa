#pragma once

#include <QElapsedTimer>
#include <QString>

namespace browser {

// What a page may send of one kind of message: `perSecond` on average, and up to `burst` at
// once. A page that keeps above the rate uses up the burst and is stopped; one that sends a
// clump now and then (a burst of work at load, a backlog that comes in one go after the host
// was busy for a few seconds) stays within it.
struct MessageBudget
{
    int perSecond;
    int burst;
};

// Title changes: a ticking clock or a blinking notice makes a few a second. Every title is work
// for the process that shows the page, and a page in a loop sends them as fast as they are
// handled: a host that takes 100 a second sees it use up the burst within two seconds.
inline constexpr MessageBudget kTitleBudget{50, 100};
// Console lines: they come in bigger bursts than titles, and each is work for the host too; a
// loaded host was seen taking 1100 a second of a page in a loop, which uses up this burst in
// under two seconds from 750 a second on.
inline constexpr MessageBudget kConsoleBudget{450, 600};

// Counts a page's messages of one kind against its budget (a bucket of `burst` messages that
// fills again at `perSecond`). Times are milliseconds of a steady clock.
class MessageRate
{
public:
    explicit MessageRate(MessageBudget budget)
        : m_budget(budget)
        , m_left(budget.burst)
    {}

    // Counts one message at `nowMs`; true once the page has used up its budget.
    bool tooMany(qint64 nowMs);
    // The same on the process's steady clock.
    bool tooMany();

    // What was measured when tooMany() said true: the messages since the budget was last
    // untouched, and the time they took; as a text for the log ("1530 in 0.42 s, 3643 a
    // second").
    int count() const { return m_count; }
    qint64 spanMs() const { return m_spanMs; }
    QString measured() const;

private:
    MessageBudget m_budget;
    double m_left;          // messages the page may still send at once
    qint64 m_last = -1;     // when the last message came
    qint64 m_runStart = -1; // when the budget was last untouched
    int m_runCount = 0;     // messages since then
    int m_count = 0;        // measured, once over
    qint64 m_spanMs = 0;
    QElapsedTimer m_clock;
};

} // namespace browser
