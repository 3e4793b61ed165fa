/*
 * Sends synthetic left clicks, routes accessibility events to Qt's bridge or to a test's handler,
 * and installs factories once. AccessibleControl builds its interface from a Face. The Face's
 * callbacks supply the fallback name, extra states and actions. They also name the parts that
 * childControls hides, so that only separate controls appear as children.
 */
#include "platform/accessiblecontrol.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace platform {

void leftClick(QWidget *widget)
{
    // The centre of rect() is in the widget's own coordinates, as leftClick(widget, at) expects.
    leftClick(widget, QPointF(widget->rect().center()));
}

void leftClick(QWidget *widget, QPointF at)
{
    leftButton(widget, QEvent::MouseButtonPress, at);
    leftButton(widget, QEvent::MouseButtonRelease, at);
}

void leftButton(QWidget *widget, QEvent::Type type, QPointF at)
{
    const bool down = type == QEvent::MouseButtonPress;
    // The buttons argument is the state after the event: the left button held on a press, none on
    // a release. The window and global positions are mapped from the same local point.
    QMouseEvent event(type, at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at),
                      Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

namespace {
AnnounceHandler &announceHandler()
{
    // A function-local static, built on first use and empty until setAnnounceHandler stores one.
    static AnnounceHandler handler;
    return handler;
}
} // namespace

AnnounceHandler setAnnounceHandler(AnnounceHandler handler)
{
    // The previous handler is returned, so a test can put it back when it is done.
    return std::exchange(announceHandler(), std::move(handler));
}

void installFactoryOnce(QAccessible::InterfaceFactory factory)
{
    static QList<QAccessible::InterfaceFactory> installed;
    // Function pointers are compared, so asking again with the same factory returns before it
    // reaches QAccessible::installFactory.
    if (installed.contains(factory))
        return;
    installed.append(factory);
    QAccessible::installFactory(factory);
}

void announce(QAccessibleEvent *event)
{
    // An empty std::function tests false, so announcements go to Qt unless a handler is set.
    if (announceHandler())
        announceHandler()(event);
    else
        QAccessible::updateAccessibility(event);
}

void announceName(QObject *control, int child)
{
    QAccessibleEvent event(control, QAccessible::NameChanged);
    // A negative child means the event concerns the control itself.
    if (child >= 0)
        event.setChild(child);
    announce(&event);
}

QList<const QWidget *> partsNamed(const QWidget *w, std::initializer_list<const char *> names)
{
    QList<const QWidget *> parts;
    for (const char *name : names)
        parts << w->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    return parts;
}

bool firstAnnouncer(QObject *control)
{
    // The flag is a dynamic property on the control itself, so it stays set for as long as the
    // control lives.
    static const char *const kFlag = "pelvarin_announcing";
    if (control->property(kFlag).toBool())
        return false;
    control->setProperty(kFlag, true);
    return true;
}

AccessibleControl::AccessibleControl(QWidget *widget, Face face)
    : QAccessibleWidget(widget, face.role)
    , m_face(std::move(face))
{}

AccessibleControl::Action AccessibleControl::clickAction(const QString &name,
                                                         const QString &description)
{
    return {name, description, [](QWidget *w) {
                leftClick(w);
            }};
}

AccessibleControl::Action AccessibleControl::pressAction()
{
    return clickAction(QAccessibleActionInterface::pressAction(),
                       QStringLiteral("Presses the button"));
}

QString AccessibleControl::text(QAccessible::Text t) const
{
    // A name set on the widget wins; the face's name is used only when that is empty and the face
    // has one.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && m_face.name)
        return m_face.name(widget());
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The face's state callback adjusts the base state in place, for example adding flags.
    if (m_face.state)
        m_face.state(widget(), s);
    return s;
}

QStringList AccessibleControl::actionNames() const
{
    // A disabled control takes no input: it offers no action.
    QStringList names;
    // A disabled control drops all of the face's actions, but the base class's names are still
    // appended.
    for (const Action &action : m_face.actions) {
        if (widget()->isEnabled())
            names << action.name;
    }
    return names + QAccessibleWidget::actionNames();
}

QString AccessibleControl::localizedActionDescription(const QString &name) const
{
    if (const Action *action = findAction(name))
        return action->description;
    return QAccessibleWidget::localizedActionDescription(name);
}

void AccessibleControl::doAction(const QString &name)
{
    // Names the face does not know go to the base class; a known action on a disabled control does
    // nothing.
    const Action *action = findAction(name);
    if (!action) {
        QAccessibleWidget::doAction(name);
        return;
    }
    if (widget()->isEnabled())
        action->run(widget());
}

const AccessibleControl::Action *AccessibleControl::findAction(const QString &name) const
{
    for (const Action &action : m_face.actions) {
        if (action.name == name)
            return &action;
    }
    return nullptr;
}

QList<QWidget *> AccessibleControl::childControls() const
{
    // Parts and children are recomputed on every call, so an index stays valid only while the
    // widget's children stay the same.
    const QList<const QWidget *> parts =
        m_face.parts ? m_face.parts(widget()) : QList<const QWidget *>();
    QList<QWidget *> controls;
    for (QObject *o : widget()->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Child windows such as dialogs are excluded; they are not part of this control.
        if (w && !w->isWindow() && !parts.contains(w))
            controls << w;
    }
    return controls;
}

int AccessibleControl::childCount() const
{
    return int(childControls().size());
}

QAccessibleInterface *AccessibleControl::child(int index) const
{
    const QList<QWidget *> controls = childControls();
    if (index < 0 || index >= controls.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
}

int AccessibleControl::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child that is not a widget casts to null, which is not in the list, so the result is -1.
    return int(childControls().indexOf(qobject_cast<QWidget *>(child->object())));
}

} // namespace platform
