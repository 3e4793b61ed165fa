#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <initializer_list>

// What assistive technology sees of a drawn control. Each library describes its controls as
// faces (role, name, extra states, actions, and the parts a control draws for itself) and
// hands Qt one factory that builds an AccessibleControl from them.
namespace platform {

// A left press and release at a point of the widget (its centre when none is given), sent
// through the application as the window system delivers them, so the control raises exactly
// what a left click raises.
void leftClick(QWidget *widget);
void leftClick(QWidget *widget, QPointF at);
// One half of it: the left button going down (press) or up at the point.
void leftButton(QWidget *widget, QEvent::Type type, QPointF at);

// Installs a library's factory of accessible faces, once however often it is asked.
void installFactoryOnce(QAccessible::InterfaceFactory factory);

// Tells assistive technology of a change. The events go to Qt's accessibility bridge (which
// passes them on while an assistive technology listens), or to a handler a test installs;
// installing one returns the one before, an empty one restores the bridge.
using AnnounceHandler = std::function<void(QAccessibleEvent *event)>;
AnnounceHandler setAnnounceHandler(AnnounceHandler handler);
void announce(QAccessibleEvent *event);
// A control's name (or that of its child at `child`) has changed.
void announceName(QObject *control, int child = -1);
// True the first time it is asked for a control, false after: a control's change reports are
// connected to announcements once, however often Qt makes an interface for it. (Nobody is
// told of a control that no assistive technology has asked about.)
bool firstAnnouncer(QObject *control);

// A drawn control's own parts, by their object names among its direct children: they are the
// control, not controls placed in it.
QList<const QWidget *> partsNamed(const QWidget *w, std::initializer_list<const char *> names);

class AccessibleControl : public QAccessibleWidget
{
public:
    struct Action
    {
        QString name; // one of QAccessibleActionInterface's names, or a name of our own
        QString description;
        std::function<void(QWidget *)> run;
    };
    struct Face
    {
        QAccessible::Role role;
        std::function<QString(const QWidget *)> name;
        std::function<void(const QWidget *, QAccessible::State &)> state; // may be empty
        QList<Action> actions;
        // The control's own parts (caption label, picture): drawn as the control, not
        // objects of their own. May be empty.
        std::function<QList<const QWidget *>(const QWidget *)> parts;
    };

    AccessibleControl(QWidget *widget, Face face);

    // An action that does what a left click in the control's centre does.
    static Action clickAction(const QString &name, const QString &description);
    // A button's press: the click action under QAccessibleActionInterface's press name.
    static Action pressAction();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    // The child widgets that are objects of their own, in stacking order.
    QList<QWidget *> childControls() const;
    const Face &face() const { return m_face; }

private:
    const Action *findAction(const QString &name) const;

    Face m_face;
};

} // namespace platform
