#include "app/access.h"

#include "app/formbuilder.h"
#include "controls/ctlTabs.h"
#include "controls/xpaccessible.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/accessiblecontrol.h"
#include "platform/textbox.h"
#include "skin/skinaccessible.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>

namespace {

// A label's text without the blanks that space its characters out ("昵   称" names "昵称").
QString nameOf(const QString &label)
{
    QString name;
    for (const QChar c : label) {
        if (!c.isSpace())
            name += c;
    }
    return name;
}

// Space presses the window's buttons: the left button goes down with the key and up with it,
// so the button shows its pressed look while the key is held and raises Click at the release.
// The buttons still raise their own key events.
class SpacePress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = static_cast<QWidget *>(watched);
        const QPointF centre = QRectF(button->rect()).center();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() != Qt::Key_Space || key->isAutoRepeat() ||
                key->modifiers() != Qt::NoModifier)
                break;
            const bool down = event->type() == QEvent::KeyPress;
            if (down == (m_pressed == button))
                break; // a release without its press, or a second press
            m_pressed = down ? button : nullptr;
            platform::leftButton(
                button, down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre);
            break;
        }
        case QEvent::FocusOut:
            if (m_pressed == button) {
                // The focus went while the key was down: let go outside, so no Click.
                m_pressed = nullptr;
                platform::leftButton(button, QEvent::MouseButtonRelease,
                                     QPointF(-button->width(), -button->height()));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_pressed = nullptr;
};

// The class of the main window, which the window factory answers for.
const QMetaObject *windowClass = nullptr;

} // namespace

namespace access {

void setUp(QWidget &window)
{
    xp::installAccessibility();
    skin::installAccessibility();
    windowClass = window.metaObject();
    static const bool windowFactory = [] {
        // The borderless window is still a window, named by its title.
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (object->metaObject() == windowClass)
                return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(windowFactory);

    // One filter presses every button with Space; the pages' buttons get it as they are made.
    auto *space = new SpacePress(&window);
    space->setObjectName(QStringLiteral("spacePress"));
}

void setUpPage(FormBuilder &ui, QWidget &window, int page)
{
    // Tab goes from the tab strip into the page in view, through it, and on to the next page's
    // stops, which are hidden and so passed over, back to the strip. A page made later goes
    // in its place in that order: right after the last stop of the pages before it.
    QWidget *previous = ui.tabStopBefore(page);
    for (const ControlDefinition *stop : tabStops(page)) {
        QWidget *w = ui.control(QLatin1String(stop->name));
        QWidget::setTabOrder(previous, w);
        previous = w;
        if (!stop->label)
            continue;
        auto *label = ui.control<QLabel>(QLatin1String(stop->label));
        if (qobject_cast<xpcmdbutton *>(w)) {
            w->setAccessibleDescription(nameOf(label->text()));
            continue;
        }
        // A list's name is its text on this desktop; the label relation names it.
        label->setBuddy(w);
        w->setAccessibleName(nameOf(label->text()));
    }
    QWidget *pageBox = ui.frame().pages[size_t(page)];
    // The help text takes no Tab characters: Tab moves on, as from every other field.
    if (auto *help = pageBox->findChild<platform::MultiLineTextBox *>(QStringLiteral("Text10")))
        help->setTabChangesFocus(true);

    auto *space = window.findChild<SpacePress *>(QStringLiteral("spacePress"));
    Q_ASSERT(space);
    for (xpcmdbutton *button : pageBox->findChildren<xpcmdbutton *>())
        button->installEventFilter(space);
}

} // namespace access
