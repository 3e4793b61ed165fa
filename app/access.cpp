#include "access.h"

#include "accessiblecontrol.h"
#include "ctlTabs.h"
#include "form1.h"
#include "skinaccessible.h"
#include "textbox.h"
#include "xpaccessible.h"
#include "xpcmdbutton.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>

#include <array>
#include <vector>

namespace {

// One tab stop: a control and the label (lblinfo index) of its row, -1 for none. The label
// names a field; it describes a button, where several buttons of a page share one caption.
struct Stop
{
    const char *control;
    int label;
};

// Page by page.
const std::array<std::vector<Stop>, 5> kTabStops = {{
    // Simple search: the three fields, their buttons, then the featured link.
    {{"txt1(1)", 1},
     {"txt1(2)", 0},
     {"txt1(3)", 2},
     {"Command6(0)", 1},
     {"Command7(1)", 0},
     {"Command8(2)", 2},
     {"xpcmdbutton11", -1}},
    // Advanced search.
    {{"Combo1", 5},
     {"Combo2", 4},
     {"Combo3", 3},
     {"txt1(7)", 6},
     {"txt1(4)", 7},
     {"txt1(5)", 8},
     {"txt1(6)", 9},
     {"txt1(8)", 10},
     {"Combo4", 15},
     {"Combo5", 16},
     {"Combo6", 17},
     {"Combo7", 14},
     {"Combo8", 13},
     {"Combo9", 12},
     {"Combo10", 11},
     {"Command10(5)", -1},
     {"Command9", -1}},
    // Online check.
    {{"Combo123", 20}, {"txt1(9)", 19}, {"Command11(3)", -1}, {"xpcmdbutton7", -1}},
    // Dating search: the age row (from, to), the two lists, the buttons, then the quick links
    // column by column.
    {{"txt1(0)", 24},
     {"txt1(10)", 25},
     {"Combo12", 23},
     {"Combo11", 22},
     {"Command13(0)", -1},
     {"Command14(0)", -1},
     {"xpcmdbutton1", -1},
     {"xpcmdbutton2", -1},
     {"xpcmdbutton3", -1},
     {"xpcmdbutton4", -1},
     {"xpcmdbutton5", -1},
     {"xpcmdbutton6", -1}},
    // Help.
    {{"Text10", -1}, {"xpcmdbutton8", -1}, {"xpcmdbutton10", -1}},
}};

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

} // namespace

namespace access {

QStringList tabStops(int page)
{
    QStringList names;
    for (const Stop &stop : kTabStops.at(size_t(page)))
        names << QLatin1String(stop.control);
    return names;
}

void setUp(Form1 &form)
{
    xp::installAccessibility();
    skin::installAccessibility();
    static const bool windowFactory = [] {
        // The borderless window is still a window, named by its title.
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *window = qobject_cast<Form1 *>(object))
                return new QAccessibleWidget(window, QAccessible::Window);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(windowFactory);

    // One filter presses every button with Space; the pages' buttons get it as they are made.
    auto *space = new SpacePress(&form);
    space->setObjectName(QStringLiteral("spacePress"));
}

void setUpPage(Form1 &form, int page, QWidget *after)
{
    // Tab goes from the tab strip into the page in view, through it, and on to the next page's
    // stops, which are hidden and so passed over, back to the strip. A page made later goes
    // in its place in that order: right after `after`, the last stop before it.
    QWidget *previous = after;
    for (const Stop &stop : kTabStops.at(size_t(page))) {
        QWidget *w = form.control(QLatin1String(stop.control));
        QWidget::setTabOrder(previous, w);
        previous = w;
        if (stop.label < 0)
            continue;
        QLabel *label = form.lblinfo(stop.label);
        if (qobject_cast<xpcmdbutton *>(w)) {
            w->setAccessibleDescription(nameOf(label->text()));
            continue;
        }
        // A list's name is its text on this desktop; the label relation names it.
        label->setBuddy(w);
        w->setAccessibleName(nameOf(label->text()));
    }
    QWidget *pageBox = form.control(QStringLiteral("xpframe1(%1)").arg(page));
    // The help text takes no Tab characters: Tab moves on, as from every other field.
    if (auto *help = pageBox->findChild<platform::MultiLineTextBox *>(QStringLiteral("Text10")))
        help->setTabChangesFocus(true);

    auto *space = form.findChild<SpacePress *>(QStringLiteral("spacePress"));
    Q_ASSERT(space);
    for (xpcmdbutton *button : pageBox->findChildren<xpcmdbutton *>())
        button->installEventFilter(space);
}

} // namespace access
