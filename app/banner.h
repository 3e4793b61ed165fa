#pragma once

#include <QCursor>
#include <QImage>
#include <QList>

#include <array>
#include <functional>

class QTimer;
class QWidget;

// The sponsor's banner above the tab strip: seven pictures stacked at one place, shown one at a
// time, each for its own time, in an endless cycle driven by the main window's timer.
namespace banner {

inline constexpr int kPictures = 7;
inline constexpr int kWidth = 425; // every picture, pixels
inline constexpr int kHeight = 50;
inline constexpr int kFirstInterval = 1000; // the timer's designed interval, ms

// One row of the state table: the picture shown alone at the tick, the time until the next
// tick, and the step for the next tick.
struct Step
{
    short shown;
    int interval;
    short next;
};

inline constexpr std::array<Step, 8> kSteps = {{
    {0, 800, 1},
    {1, 800, 2},
    {2, 800, 3},
    {3, 1000, 4},
    {4, 2000, 5},
    {5, 4000, 6},
    {6, 2500, 7},
    {6, 800, 0}, // the last picture stays for a second tick
}};

// Pictures 0 to 4 start visible, stacked at one place: the last of them made lies on top, and
// it alone is seen until the first tick shows a picture alone.
inline constexpr int kOnTopAtStart = 4;

// The picture the step of `state` shows, or -1 for a state outside the table.
inline int pictureShownAt(short state)
{
    return state >= 0 && state < short(kSteps.size()) ? kSteps[size_t(state)].shown : -1;
}

// One tick: performs the step of `state` on the pictures and the timer and then stores the
// next step. A state outside the table changes nothing. Returns whether a step was performed.
bool Tick(short &state, const QList<QWidget *> &pictures, QTimer &timer);

// Calls `clicked` when a picture is clicked: the left button pressed and released over it.
void onClick(QWidget *picture, std::function<void()> clicked);

// The pictures and the hand pointer shown over them.
QImage picture(int index);
QCursor pointer();

} // namespace banner

// The main window's own pictures, built into the program: "icon.png" (32 x 32), "icon16.png",
// "logo.png", "banner0.png" to "banner6.png" and "pointer.png".
QImage windowPicture(const QString &name);
