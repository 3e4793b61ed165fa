/*
 * Builds Qt accessibility interfaces for the drawn controls through one factory and wires the
 * announcements of their changes. The factory matches the object's class. When firstAnnouncer
 * returns true for that control, it hooks the caption, value or tab signals. It then returns an
 * AccessibleControl built from a role, a name function, a state function, actions and the named
 * parts that become its children. The tab strip gets a TabList, which lists one PageTab per tab
 * before the contained controls. PageTabs have no QObject, so TabList registers them with Qt,
 * keeps their ids by row and deletes them when it goes. Changes become state-change, selection,
 * focus and name events passed to platform::announce.
 */
#include "controls/xpaccessible.h"

#include "controls/ctlTabs.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xpparts.h"
#include "controls/xpradiobutton.h"
#include "platform/accessiblecontrol.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPointer>

#include <initializer_list>
#include <memory>

namespace xp {
namespace {

using platform::AccessibleControl;
using platform::announceName;
using platform::firstAnnouncer;
using platform::partsNamed;

// A child of -1 makes the event about the control itself. A zero-based child index makes it about
// that child, such as one tab of the strip.
void announceState(QObject *control, QAccessible::State changed, int child = -1)
{
    QAccessibleStateChangeEvent event(control, changed);
    if (child >= 0)
        event.setChild(child);
    platform::announce(&event);
}

// Of all PropertyChanged keys, only Caption changes the accessible name.
void announceCaption(QObject *control, const QString &key)
{
    if (key == QLatin1String("Caption"))
        announceName(control);
}

AccessibleControl::Action toggle()
{
    return AccessibleControl::clickAction(QAccessibleActionInterface::toggleAction(),
                                          QStringLiteral("Clicks the box"));
}

// The checked state a check box or radio button shows.
struct Checked
{
    // For a radio button, checked is its selected value and mixed is always false.
    bool checked;
    bool mixed;
    bool operator==(const Checked &o) const { return checked == o.checked && mixed == o.mixed; }
};

// For a check box, value 1 is checked and 2 is mixed, so 0 is neither. For a radio button, -1 is
// checked. Any other widget shows neither.
Checked checkedOf(const QWidget *w)
{
    if (auto *box = qobject_cast<const xpcheckbox *>(w))
        return {box->Value() == 1, box->Value() == 2};
    if (auto *radio = qobject_cast<const xpradiobutton *>(w))
        return {radio->Value() == -1, false};
    return {false, false};
}

// This is the state function for both option kinds: always checkable, with the checked and mixed
// flags from checkedOf.
void optionState(const QWidget *w, QAccessible::State &s)
{
    const Checked c = checkedOf(w);
    s.checkable = true;
    s.checked = c.checked;
    s.checkStateMixed = c.mixed;
}

// An option's accessible children are its parts named lbl and p.
QList<const QWidget *> optionParts(const QWidget *w)
{
    return partsNamed(w, {"lbl", "p"});
}

// A click on a radio button clears every button of its group before it selects itself: the
// checked state is announced once the click is over, as it then stands, so a button that was
// cleared and selected again announces nothing.
void announceOptionChanges(OptionControl *option)
{
    if (!firstAnnouncer(option))
        return;
    struct Announced
    {
        Checked shown;
        bool pending = false;
    };
    // This is shared by the signal lambda and each queued check. shown starts as the state when
    // the interface is made, so the first announcement compares against that.
    auto announced = std::make_shared<Announced>(Announced{checkedOf(option)});
    QObject::connect(option, &OptionControl::PropertyChanged, option,
                     [option, announced](const QString &key) {
                         announceCaption(option, key);
                         // Only Value changes are announced. While a check is already queued,
                         // further Value changes in the same click just wait for it.
                         if (key != QLatin1String("Value") || announced->pending)
                             return;
                         announced->pending = true;
                         // The queued call runs from the event loop. With the option as context
                         // object, it is dropped if the option is destroyed first.
                         QMetaObject::invokeMethod(
                             option,
                             [option, announced] {
                                 announced->pending = false;
                                 const Checked now = checkedOf(option);
                                 const Checked was = announced->shown;
                                 if (now == was)
                                     return;
                                 announced->shown = now;
                                 QAccessible::State changed;
                                 // Only the flags that differ are set. Checked to mixed reports
                                 // both checked and checkStateMixed, while unchecked to checked
                                 // reports checked alone.
                                 changed.checked = now.checked != was.checked;
                                 changed.checkStateMixed = now.mixed != was.mixed;
                                 announceState(option, changed);
                             },
                             Qt::QueuedConnection);
                     });
}

// One tab of the strip: it has no widget of its own, so Qt knows it by an id the strip's
// interface keeps.
class PageTab : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // index is the strip's 1-based tab number. Holding the strip by QPointer makes the tab invalid
    // once the strip is destroyed.
    PageTab(ctlTabs *tabs, short index)
        : m_tabs(tabs)
        , m_index(index)
    {}

    // Only the action interface is offered. Every other interface type gets nullptr.
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    // A tab stays valid while the strip exists and still has that many tabs, so a tab cut away by
    // a smaller Tabs reports nothing.
    bool isValid() const override { return m_tabs && m_index <= m_tabs->Tabs(); }
    // With no QObject, Qt reaches this interface only through the id TabList registers.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_tabs.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_tabs->Caption(m_index);
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        // TabRects is read from 0, so tab n uses entry n - 1. An index past the rects gives an
        // empty rectangle.
        if (!isValid() || m_index > m_tabs->TabRects().size())
            return {};
        const platform::RECT r = m_tabs->TabRects().at(m_index - 1);
        // The rect entries are in the strip's own coordinates and are mapped to the screen. Width
        // and height are the edge differences.
        return QRect(m_tabs->mapToGlobal(QPoint(r.left, r.top)),
                     QSize(r.right - r.left, r.bottom - r.top));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool selected = m_tabs->SelectedTab() == m_index;
        s.selectable = true;
        s.selected = selected;
        s.focusable = true;
        // A tab is focused only while it is the selected one and the strip has the focus.
        s.focused = selected && m_tabs->hasFocus();
        s.invisible = !m_tabs->isVisible();
        s.disabled = !m_tabs->isEnabled();
        return s;
    }

    QStringList actionNames() const override
    {
        // A disabled strip offers no actions, so doAction then does nothing.
        if (!m_tabs || !m_tabs->isEnabled())
            return {};
        return {kSelectAction, QAccessibleActionInterface::pressAction()};
    }
    QString localizedActionDescription(const QString &) const override
    {
        return QStringLiteral("Selects the tab");
    }
    void doAction(const QString &name) override
    {
        // The rects are checked as in rect, because the click is aimed at the tab's centre.
        if (!actionNames().contains(name) || !isValid() || m_index > m_tabs->TabRects().size())
            return;
        // The selection a press on the tab makes: the strip's own hit test picks it.
        const platform::RECT r = m_tabs->TabRects().at(m_index - 1);
        // For a rect from (10,0) to (70,20), the click lands at (40,10), using integer halves.
        platform::leftClick(m_tabs, QPointF((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    short index() const { return m_index; }
    const ctlTabs *strip() const { return m_tabs.data(); }

private:
    QPointer<ctlTabs> m_tabs;
    short m_index;
};

// The strip: its tabs first, then the controls it contains (the pages).
class TabList : public AccessibleControl
{
public:
    // announceChanges runs for each TabList made for a strip.
    TabList(ctlTabs *tabs, Face face)
        : AccessibleControl(tabs, std::move(face))
    {
        announceChanges(tabs);
    }
    // Registered PageTabs are freed through Qt by their ids rather than deleted directly.
    ~TabList() override
    {
        for (QAccessible::Id id : std::as_const(m_tabIds))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Tabs come first: with three tabs and two contained controls, rows 0 to 2 are tabs and rows 3
    // and 4 are the controls.
    int childCount() const override { return tabs()->Tabs() + AccessibleControl::childCount(); }

    QAccessibleInterface *child(int index) const override
    {
        const int count = tabs()->Tabs();
        if (index < 0)
            return nullptr;
        // With three tabs, row 4 asks the base for its child 1.
        if (index >= count)
            return AccessibleControl::child(index - count);
        // An id already stored for the row is reused. Otherwise a PageTab for tab index + 1 is
        // made, registered and its id kept, so Qt gets the same interface for a row each time.
        if (QAccessible::Id id = m_tabIds.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new PageTab(tabs(), short(index + 1));
        m_tabIds.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // A tab belongs to this list only when it points at the same strip. Its 1-based index
        // gives row index - 1.
        if (auto *tab = dynamic_cast<const PageTab *>(child))
            return tab->strip() == tabs() ? tab->index() - 1 : -1;
        const int i = AccessibleControl::indexOfChild(child);
        // Contained controls are shifted past the tabs.
        return i < 0 ? -1 : tabs()->Tabs() + i;
    }

    QAccessibleInterface *focusChild() const override
    {
        if (!tabs()->hasFocus())
            return nullptr;
        // SelectedTab is 1-based, so a selected tab of 0 gives row -1 and no child.
        return child(tabs()->SelectedTab() - 1);
    }

private:
    ctlTabs *tabs() const { return static_cast<ctlTabs *>(widget()); }

    static void announceFocus(ctlTabs *tabs)
    {
        QAccessibleEvent focus(tabs, QAccessible::Focus);
        // Focus events name the selected tab by its zero-based row.
        focus.setChild(tabs->SelectedTab() - 1);
        platform::announce(&focus);
    }

    static void announceChanges(ctlTabs *tabs)
    {
        if (!firstAnnouncer(tabs))
            return;
        QObject::connect(tabs, &ctlTabs::TabClick, tabs, [tabs](short &OldTab, short &) {
            // Both tabs are turned into zero-based rows. When the selection did not change, no
            // events are sent.
            const int old = OldTab - 1;
            const int now = tabs->SelectedTab() - 1;
            if (old == now)
                return;
            QAccessible::State changed;
            changed.selected = true;
            if (old < tabs->Tabs()) // a tab cut away by a smaller Tabs is gone
                announceState(tabs, changed, old);
            // The new tab's selected state goes out first, then a Selection event for it, then
            // focus if the strip has it.
            announceState(tabs, changed, now);
            QAccessibleEvent selection(tabs, QAccessible::Selection);
            selection.setChild(now);
            platform::announce(&selection);
            if (tabs->hasFocus())
                announceFocus(tabs);
        });
        // Qt tells of the focus on the strip; the tab that holds it is the selected one.
        QObject::connect(qApp, &QApplication::focusChanged, tabs, [tabs](QWidget *, QWidget *now) {
            if (now == tabs)
                announceFocus(tabs);
        });
        QObject::connect(tabs, &ctlTabs::PropertyChanged, tabs, [tabs](const QString &key) {
            // A key of TABCAPTION3 carries tab 3 after the prefix, so the name of row 2 is
            // announced.
            static const QLatin1String kCaptionKey("TABCAPTION");
            if (key.startsWith(kCaptionKey))
                announceName(tabs, key.mid(kCaptionKey.size()).toInt() - 1);
        });
    }

    // This is mutable because child creates and caches interfaces from a const method. The keys
    // are zero-based tab rows.
    mutable QHash<int, QAccessible::Id> m_tabIds;
};

// Handles the four drawn control kinds and returns nullptr for any other object, which leaves that
// object to Qt's other factories.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<xpcmdbutton *>(object)) {
        if (firstAnnouncer(button))
            QObject::connect(button, &xpcmdbutton::PropertyChanged, button,
                             [button](const QString &key) { announceCaption(button, key); });
        // The state function marks defaultButton when State is 1, the value restingCellFor paints
        // as Emphasised. The button's children are its part named lbl.
        return new AccessibleControl(
            button,
            {QAccessible::PushButton,
             [](const QWidget *w) { return static_cast<const xpcmdbutton *>(w)->Caption(); },
             [](const QWidget *w, QAccessible::State &s) {
                 // The emphasised resting look is the look of a default button.
                 s.defaultButton = static_cast<const xpcmdbutton *>(w)->State() == 1;
             },
             {AccessibleControl::pressAction()},
             [](const QWidget *w) {
                 return partsNamed(w, {"lbl"});
             }});
    }
    // OptionControl covers both check boxes and radio buttons. The role depends on whether the
    // object is an xpcheckbox.
    if (auto *option = qobject_cast<OptionControl *>(object)) {
        announceOptionChanges(option);
        const QAccessible::Role role =
            qobject_cast<xpcheckbox *>(option) ? QAccessible::CheckBox : QAccessible::RadioButton;
        return new AccessibleControl(
            option,
            {role,
             [](const QWidget *w) { return static_cast<const OptionControl *>(w)->Caption(); },
             optionState,
             {toggle()},
             optionParts});
    }
    if (auto *box = qobject_cast<xpgroupbox *>(object)) {
        if (firstAnnouncer(box))
            QObject::connect(box, &xpgroupbox::PropertyChanged, box,
                             [box](const QString &key) { announceCaption(box, key); });
        // A group box has no state function and no actions, only its caption as name and its lbl
        // part.
        return new AccessibleControl(
            box, {QAccessible::Grouping,
                  [](const QWidget *w) { return static_cast<const xpgroupbox *>(w)->Caption(); },
                  {},
                  {},
                  [](const QWidget *w) {
                      return partsNamed(w, {"lbl"});
                  }});
    }
    // The strip gets no name or state functions here. TabList supplies its children and its focus.
    if (auto *tabs = qobject_cast<ctlTabs *>(object))
        return new TabList(tabs, {QAccessible::PageTabList, {}, {}, {}, {}});
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Repeated calls all go through installFactoryOnce.
    platform::installFactoryOnce(factory);
}

} // namespace xp
