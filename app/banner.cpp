/*
 * Runs the banner's picture cycle, reports clicks on its pictures and loads the window's built-in
 * pictures. Tick reads one row of kSteps for the caller's state, shows only that row's picture,
 * sets the caller's timer to the row's interval and stores the next row, so the state and timer
 * carry the cycle from tick to tick. onClick hangs a filter, owned by the picture, on it.
 * windowPicture and pointer both register the resource before loading from it.
 */
#include "app/banner.h"

#include "platform/pictures.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <utility>

// The window's pictures are built into this static library; naming the resource here also
// links it in.
static void registerPictures()
{
    // The static's initializer runs only on the first call, so the resource is registered once
    // however many pictures are loaded.
    static const bool registered = [] {
        Q_INIT_RESOURCE(app);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace banner {

namespace {

// The click point within pointer.png: 7 pixels right of its left edge and 1 down from its top.
constexpr QPoint kPointerHotSpot{7, 1};

class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *picture, std::function<void()> clicked)
        : QObject(picture)
        , m_clicked(std::move(clicked))
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressed = true;
            // The press is only remembered and eaten here; the click is decided at the release.
            return true;
        }
        const bool over =
            static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
        // std::exchange clears the flag on every left release, so a release outside ends the press
        // without a click, and a release with no earlier press never clicks.
        if (std::exchange(m_pressed, false) && over)
            m_clicked();
        return true;
    }

private:
    std::function<void()> m_clicked;
    bool m_pressed = false;
};

} // namespace

bool Tick(short &state, const QList<QWidget *> &pictures, QTimer &timer)
{
    // With eight rows, a state of 8 or -1 returns false and leaves pictures, timer and state as
    // they are.
    if (state < 0 || state >= short(kSteps.size()))
        return false;
    const Step &step = kSteps[size_t(state)];
    for (int i = 0; i < pictures.size(); ++i) {
        if (i != step.shown)
            pictures.at(i)->setVisible(false);
    }
    pictures.at(step.shown)->setVisible(true);
    timer.setInterval(step.interval);
    state = step.next;
    return true;
}

void onClick(QWidget *picture, std::function<void()> clicked)
{
    new ClickFilter(picture, std::move(clicked));
}

QImage picture(int index)
{
    return windowPicture(QStringLiteral("banner%1.png").arg(index));
}

QCursor pointer()
{
    registerPictures();
    return QCursor(QPixmap::fromImage(windowPicture(QStringLiteral("pointer.png"))),
                   kPointerHotSpot.x(), kPointerHotSpot.y());
}

} // namespace banner

QImage windowPicture(const QString &name)
{
    registerPictures();
    return platform::LoadPicture(QStringLiteral(":/pelvarin/") + name);
}
