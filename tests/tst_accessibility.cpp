// What assistive technology reads of the main window and the drawn controls: roles, names and
// states, the actions and what they raise, and the announcements of changes.

#include "app/windowdefinition.h"
#include "controls/ctlTabs.h"
#include "controls/xpaccessible.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xpparts.h"
#include "controls/xpradiobutton.h"
#include "platform/accessiblecontrol.h"
#include "skin/xp_canvas.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"
#include "tests/support/form1fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

QAccessibleInterface *ifaceOf(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}

// The tab (1 to 5) that shows a control of the window, 0 for none: a page box or a control on
// the page.
int tabOf(const char *name)
{
    // A page box's name is xpframe1(N) with N 0-based, read as the single character after the
    // parenthesis: xpframe1(2) gives 2 + 1 = 3.
    if (QLatin1String(name).startsWith(QLatin1String("xpframe1(")))
        return name[9] - '0' + 1;
    // pageOf's index is shifted by one to the 1-based numbering that setSelectedTab takes.
    return pageOf(QLatin1String(name)) + 1;
}

// The events a control raises, in order, with their arguments.
class EventLog : public QObject
{
public:
    // One line per event, in the order emitted; the tests compare a click's log with an action's
    // log line by line.
    QStringList entries;

    void watch(QObject *o)
    {
        auto mouse = [this](const char *name) {
            // Logs the event name with the four arguments in order, e.g. arguments 1, 0, 5, 5 give
            // MouseDown(1,0,5,5).
            return [this, name](short &b, short &s, float &x, float &y) {
                entries << QStringLiteral("%1(%2,%3,%4,%5)")
                               .arg(QLatin1String(name))
                               .arg(b)
                               .arg(s)
                               .arg(x)
                               .arg(y);
            };
        };
        auto plain = [this](const char *name) {
            return [this, name] {
                entries << name;
            };
        };
        // The types are tried in this order; an object matching none is not watched, and its log
        // stays empty.
        if (auto *b = qobject_cast<xpcmdbutton *>(o)) {
            QObject::connect(b, &xpcmdbutton::Click, this, plain("Click"));
            QObject::connect(b, &xpcmdbutton::MouseDown, this, mouse("MouseDown"));
            QObject::connect(b, &xpcmdbutton::MouseMove, this, mouse("MouseMove"));
            QObject::connect(b, &xpcmdbutton::MouseUp, this, mouse("MouseUp"));
        } else if (auto *t = qobject_cast<TitleButton *>(o)) {
            QObject::connect(t, &TitleButton::Click, this, plain("Click"));
            QObject::connect(t, &TitleButton::MouseDown, this, mouse("MouseDown"));
            QObject::connect(t, &TitleButton::MouseMove, this, mouse("MouseMove"));
            QObject::connect(t, &TitleButton::MouseUp, this, mouse("MouseUp"));
        } else if (auto *c = qobject_cast<xp::OptionControl *>(o)) {
            QObject::connect(c, &xp::OptionControl::Click, this, plain("Click"));
            QObject::connect(c, &xp::OptionControl::MouseDown, this, mouse("MouseDown"));
            QObject::connect(c, &xp::OptionControl::MouseMove, this, mouse("MouseMove"));
            QObject::connect(c, &xp::OptionControl::MouseUp, this, mouse("MouseUp"));
            // Only the key is logged, so a value change shows up in the log between the mouse
            // events.
            QObject::connect(c, &xp::OptionControl::PropertyChanged, this,
                             [this](const QString &key) { entries << key; });
        } else if (auto *tabs = qobject_cast<ctlTabs *>(o)) {
            // Logs both tab numbers, e.g. moving from tab 2 to tab 3 gives TabClick(2,3).
            QObject::connect(tabs, &ctlTabs::TabClick, this, [this](short &oldTab, short &newTab) {
                entries << QStringLiteral("TabClick(%1,%2)").arg(oldTab).arg(newTab);
            });
        }
    }
};

// The controls' announcements, as they go to assistive technology.
struct Heard
{
    QAccessible::Event type;
    QObject *object;
    int child;
    // Filled only for StateChanged events and left empty for the rest.
    QAccessible::State changed;
};

// Records every announcement made between its construction and its destruction; destruction
// installs an empty handler, so nothing is recorded afterwards.
class Listener
{
public:
    Listener()
    {
        platform::setAnnounceHandler([this](QAccessibleEvent *e) {
            Heard h{e->type(), e->object(), e->child(), {}};
            // The cast holds only for StateChanged, which is why the type is checked first.
            if (e->type() == QAccessible::StateChanged)
                h.changed = static_cast<QAccessibleStateChangeEvent *>(e)->changedStates();
            heard << h;
        });
    }
    ~Listener() { platform::setAnnounceHandler({}); }
    // The announcements for one object and one event type, in the order they were heard.
    QList<Heard> of(const QObject *o, QAccessible::Event type) const
    {
        QList<Heard> out;
        for (const Heard &h : heard) {
            if (h.object == o && h.type == type)
                out << h;
        }
        return out;
    }

    QList<Heard> heard;
};

// The tab page of the strip's tab index (1-based).
QAccessibleInterface *pageTab(ctlTabs *tabs, int index)
{
    // The tabs are the list's first children, 0-based, so tab 1 is child 0.
    return ifaceOf(tabs)->child(index - 1);
}

QPoint tabCentre(ctlTabs *tabs, int index)
{
    // A tab's rectangle in the strip's own coordinates; with left 10 and right 70 the centre's x
    // is 40.
    const platform::RECT r = tabs->TabRects().at(index - 1);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace

class TstAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Every drawn control of the window, its labels and its groupings, on the page it lies on:
    // the role, the name and the state a screen reader reads, and its place in the tree.
    void everyControlOnEveryPage_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("focusable");
        // One row per control in the window's definition; kinds without an accessible role here
        // are skipped.
        for (const ControlDefinition &d : form1Definition()) {
            // A control without a caption is expected to have an empty name.
            QString caption = d.caption ? QString::fromUtf16(d.caption) : QString();
            QAccessible::Role role;
            bool focusable = false;
            switch (d.kind) {
            case ControlKind::Button:
                role = QAccessible::PushButton;
                focusable = true;
                break;
            case ControlKind::Page:
            case ControlKind::GroupBox:
                role = QAccessible::Grouping;
                break;
            case ControlKind::Label:
                role = QAccessible::StaticText;
                break;
            case ControlKind::Tabs:
                role = QAccessible::PageTabList;
                focusable = true;
                break;
            case ControlKind::Canvas:
                role = QAccessible::Client;
                focusable = true; // by a click
                caption.clear();  // the window carries the title
                break;
            default:
                continue;
            }
            QTest::newRow(d.name) << QString::fromLatin1(d.name) << int(role) << caption
                                  << focusable;
        }
        // The title-bar buttons and the help button are not in the definition; their names come
        // from their glyphs, and none takes the focus.
        QTest::newRow("xptopbuttons1")
            << "xptopbuttons1" << int(QAccessible::PushButton) << QStringLiteral("关闭") << false;
        QTest::newRow("xptopbuttons3")
            << "xptopbuttons3" << int(QAccessible::PushButton) << QStringLiteral("最小化") << false;
        QTest::newRow("xphelp1") << "xphelp1" << int(QAccessible::PushButton)
                                 << QStringLiteral("帮助") << false;
    }
    void everyControlOnEveryPage()
    {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, focusable);
        Form1Fixture f;
        // A control on no page (tabOf 0) is checked without switching tabs.
        const int page = tabOf(control.toLatin1().constData());
        if (page > 0)
            f.form->ui().frame().tabs->setSelectedTab(short(page));
        QWidget *w = f.form->ui().control(control);
        QAccessibleInterface *iface = ifaceOf(w);
        QVERIFY(iface && iface->isValid());
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!iface->state().invisible);
        QVERIFY(!iface->state().disabled);
        QCOMPARE(bool(iface->state().focusable), focusable);
        // Reached from the window through its parents, each listing it among its children.
        QAccessibleInterface *window = ifaceOf(f.form.get());
        // Climbs from the control up to the window, checking that each parent lists the child at
        // an index that leads back to the same interface; a missing parent fails with the child's
        // name.
        for (QAccessibleInterface *at = iface; at != window; at = at->parent()) {
            QAccessibleInterface *parent = at->parent();
            QVERIFY2(parent, qPrintable(at->text(QAccessible::Name)));
            const int index = parent->indexOfChild(at);
            QVERIFY(index >= 0);
            QCOMPARE(parent->child(index), at);
        }
    }

    void windowIsNamedByTheFrameTitle()
    {
        Form1Fixture f;
        QAccessibleInterface *window = ifaceOf(f.form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pelvarin   V1.3"));
        // Changing the frame's caption must change the window's name too, so the name is not fixed
        // at load.
        f.form->findChild<xp_canvas *>(QStringLiteral("xpform1"))
            ->setCaption(QStringLiteral("其他"));
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("其他"));
    }

    // A field is named by the label beside it, without the blanks that space the label out; a
    // list, whose name is its text here, is labelled by it.
    void fieldsAreNamedByTheirLabels()
    {
        Form1Fixture f;
        const struct
        {
            // Each field is paired with the index of its lblinfo label and the name expected
            // without spacing blanks.
            const char *field;
            int label;
            const char *name;
        } fields[] = {{"txt1(1)", 1, "QQ号码"},    {"txt1(2)", 0, "昵称"}, {"txt1(7)", 6, "邮编"},
                      {"txt1(10)", 25, "到"},      {"Combo3", 3, "年龄"},  {"Combo7", 14, "血型"},
                      {"Combo123", 20, "选择网站"}};
        for (const auto &field : fields) {
            QWidget *w = f.form->ui().control(QLatin1String(field.field));
            QAccessibleInterface *iface = ifaceOf(w);
            QAccessibleInterface *label = ifaceOf(
                f.form->ui().control<QLabel>(QStringLiteral("lblinfo(%1)").arg(field.label)));
            // True when `from` lists `to` under the relation.
            const auto related = [](QAccessibleInterface *from, QAccessible::Relation relation,
                                    QAccessibleInterface *to) {
                for (const auto &[other, kind] : from->relations(relation)) {
                    if (other == to)
                        return true;
                }
                return false;
            };
            QVERIFY2(related(label, QAccessible::Labelled, iface), field.field);
            // Only a list points back to its label, since its own text serves as its name.
            if (qobject_cast<QComboBox *>(w))
                QVERIFY2(related(iface, QAccessible::Label, label), field.field);
            QCOMPARE(w->accessibleName(), QString::fromUtf8(field.name));
            // A list's interface name is its current text, so only the widget's accessible name is
            // compared for it.
            if (!qobject_cast<QComboBox *>(w))
                QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(field.name));
        }
        // The three search buttons of the simple search share their caption; each is described
        // by its row.
        const QStringList rows = {"QQ号码", "昵称", "电子邮件"};
        const char *const buttons[] = {"Command6(0)", "Command7(1)", "Command8(2)"};
        // The three buttons share the same name, so only their descriptions tell the rows apart.
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *iface = ifaceOf(f.form->ui().control(QLatin1String(buttons[i])));
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("搜索>>"));
            QCOMPARE(iface->text(QAccessible::Description), rows.at(i));
        }
    }

    // The parts a control draws as itself (caption labels, pictures, the frame's pieces) are no
    // objects of their own; everything else of the window is reached.
    void treeHoldsControlsNotParts()
    {
        Form1Fixture f;
        QSet<QObject *> reached;
        // Recursive walk that checks each child's parent and index lead back to it, collecting the
        // objects reached.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *child = iface->child(i);
                QVERIFY(child);
                QCOMPARE(child->parent(), iface);
                QCOMPARE(iface->indexOfChild(child), i);
                if (child->object())
                    reached << child->object();
                walk(child);
            }
        };
        // A page's controls are made when first asked for: every page is made first.
        for (const ControlDefinition &d : form1Definition())
            QVERIFY2(f.form->ui().control(QLatin1String(d.name)), d.name);
        walk(ifaceOf(f.form.get()));
        // Every control of the definition has to be reached from the window.
        for (const ControlDefinition &d : form1Definition())
            QVERIFY2(reached.contains(f.form->ui().control(QLatin1String(d.name))), d.name);
        for (QObject *o : std::as_const(reached)) {
            // On failure, the message names the control that drew the stray caption part.
            QVERIFY2(!qobject_cast<xp::CaptionLabel *>(o), qPrintable(o->parent()->objectName()));
            QVERIFY(!qobject_cast<xp::PictureView *>(o));
        }
        const auto *frame = f.form->findChild<xp_canvas *>(QStringLiteral("xpform1"));
        // The frame's pieces exist as widgets but must not appear in the tree.
        for (const char *name : {"pictop", "lblCaption", "lblshadow"}) {
            QObject *piece = frame->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(piece && !reached.contains(piece), name);
        }
    }

    // The strip lists its tabs by caption, then its pages; only the selected tab is selected.
    void tabsAreChildrenOfTheTabList()
    {
        Form1Fixture f;
        ctlTabs *tabs = f.form->ui().frame().tabs;
        QAccessibleInterface *list = ifaceOf(tabs);
        // Five tabs come first, then the five pages.
        QCOMPARE(list->childCount(), 5 + 5);
        const QStringList captions = {"简单搜索", "高级搜索", "QQ在线查询", "QQ交友查询", "帮助"};
        for (int i = 1; i <= 5; ++i) {
            QAccessibleInterface *tab = pageTab(tabs, i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), captions.at(i - 1));
            QCOMPARE(bool(tab->state().selected), i == 2); // the load selects tab 2
            QVERIFY(tab->state().selectable);
            QCOMPARE(tab->parent(), list);
            QCOMPARE(list->indexOfChild(tab), i - 1);
            // A second query must return the same interface, not a new one.
            QCOMPARE(pageTab(tabs, i), tab); // one object per tab
            const platform::RECT r = tabs->TabRects().at(i - 1);
            // A tab's reported rectangle is in global coordinates.
            QCOMPARE(tab->rect().topLeft(), tabs->mapToGlobal(QPoint(r.left, r.top)));
        }
        for (int i = 0; i < 5; ++i)
            QCOMPARE(list->child(5 + i)->object(), f.form->ui().frame().pages[i]);
        // A click on tab 4 moves the selection from tab 2.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabCentre(tabs, 4));
        QVERIFY(pageTab(tabs, 4)->state().selected);
        QVERIFY(!pageTab(tabs, 2)->state().selected);
        // Renaming a tab must change its accessible name.
        tabs->setCaption(4, QStringLiteral("交友"));
        QCOMPARE(pageTab(tabs, 4)->text(QAccessible::Name), QStringLiteral("交友"));
    }

    // An action raises exactly the events a left click in the same place raises.
    void actionsRaiseWhatAClickRaises_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("action");
        QTest::newRow("command button")
            << "Command6(0)" << QAccessibleActionInterface::pressAction();
        QTest::newRow("help topics") << "xpcmdbutton8" << QAccessibleActionInterface::pressAction();
        QTest::newRow("help") << "xphelp1" << QAccessibleActionInterface::pressAction();
        QTest::newRow("minimise") << "xptopbuttons3" << QAccessibleActionInterface::pressAction();
    }
    void actionsRaiseWhatAClickRaises()
    {
        QFETCH(QString, control);
        QFETCH(QString, action);
        QStringList byClick;
        QStringList byAction;
        QStringList messagesByClick;
        // Each pass gets a fresh fixture; the click pass runs first so its messages are on hand
        // when the action pass compares.
        for (bool click : {true, false}) {
            Form1Fixture f;
            // A control on no page is checked with tab 1 selected.
            f.form->ui().frame().tabs->setSelectedTab(
                short(qMax(1, tabOf(control.toLatin1().constData()))));
            QWidget *w = f.form->ui().control(control);
            EventLog log;
            log.watch(w);
            if (click) {
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
                byClick = log.entries;
                messagesByClick = f.messages;
            } else {
                QAccessibleInterface *iface = ifaceOf(w);
                QVERIFY(iface->actionInterface()->actionNames().contains(action));
                iface->actionInterface()->doAction(action);
                byAction = log.entries;
                // The action must leave the same messages as the click, i.e. the same handler ran.
                QCOMPARE(f.messages, messagesByClick); // the handler ran as for the click
            }
        }
        QVERIFY(byClick.contains(QStringLiteral("Click")));
        // The action must raise the same events as the click, mouse events included, in the same
        // order.
        QCOMPARE(byAction, byClick);
    }

    // Either action of a page tab selects it as a press on the tab does: one TabClick, and the
    // page follows.
    void tabActionsSelectAsAPress_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("select") << xp::kSelectAction;
        QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    }
    void tabActionsSelectAsAPress()
    {
        QFETCH(QString, action);
        Form1Fixture f;
        ctlTabs *tabs = f.form->ui().frame().tabs;
        EventLog byPress;
        byPress.watch(tabs);
        // A real press on tab 3 from the loaded tab 2, then a reset to tab 2, so the action starts
        // from the same state; only the first logged entry is compared, since the reset may log
        // more.
        QTest::mousePress(tabs, Qt::LeftButton, {}, tabCentre(tabs, 3));
        QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabCentre(tabs, 3));
        tabs->setSelectedTab(2);
        EventLog byAction;
        byAction.watch(tabs);
        pageTab(tabs, 3)->actionInterface()->doAction(action);
        // Exactly one event, with the same tab numbers as the press.
        QCOMPARE(byAction.entries, QStringList{"TabClick(2,3)"});
        QCOMPARE(byPress.entries.first(), byAction.entries.first());
        // Tab 3's page is pages[2] and is now shown, while tab 2's page is hidden.
        QVERIFY(f.form->ui().frame().pages[2]->isVisibleTo(f.form.get()));
        QVERIFY(!f.form->ui().frame().pages[1]->isVisibleTo(f.form.get()));
    }

    // A disabled control has no input, so its action does nothing either.
    void disabledButtonActionDoesNothing()
    {
        Form1Fixture f;
        f.form->ui().frame().tabs->setSelectedTab(1);
        xpcmdbutton *b = f.form->ui().simple().numberSearch;
        b->setEnabled(false);
        EventLog log;
        log.watch(b);
        QAccessibleInterface *iface = ifaceOf(b);
        QVERIFY(iface->state().disabled);
        // The press action is not offered when disabled, yet calling it anyway must raise nothing
        // and show no message.
        QVERIFY(!iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(log.entries.isEmpty());
        QVERIFY(f.messages.isEmpty());
    }

    // The title-bar button's name follows its glyph.
    void topButtonNamedByGlyph_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("close") << 0 << QStringLiteral("关闭");
        QTest::newRow("maximise") << 1 << QStringLiteral("最大化");
        QTest::newRow("minimise") << 2 << QStringLiteral("最小化");
        QTest::newRow("restore") << 3 << QStringLiteral("还原");
        QTest::newRow("other value keeps the glyph") << 7 << QStringLiteral("还原");
    }
    void topButtonNamedByGlyph()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        Form1Fixture f;
        auto *b = f.form->findChild<xptopbuttons *>(QStringLiteral("xptopbuttons3"));
        // Starts from value 3, so the row with value 7 expects value 3's name to stay.
        b->setValue(3);
        Listener listener;
        QAccessibleInterface *iface = ifaceOf(b);
        b->setValue(value);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Every setValue announces exactly one name change, even the restore row, which sets 3
        // again.
        QCOMPARE(listener.of(b, QAccessible::NameChanged).size(), 1);
    }

    // Check box and radio button: role, caption, checked state by Value, and a toggle action
    // that raises what a click raises.
    void optionControls_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("check box unchecked") << false << 0 << false << false;
        QTest::newRow("check box checked") << false << 1 << true << false;
        QTest::newRow("check box grayed") << false << 2 << false << true;
        QTest::newRow("radio off") << true << 0 << false << false;
        // A radio button counts as checked at -1; a check box's value 2 is the mixed state.
        QTest::newRow("radio on") << true << -1 << true << false;
    }
    void optionControls()
    {
        QFETCH(bool, radio);
        QFETCH(int, value);
        QFETCH(bool, checked);
        QFETCH(bool, mixed);
        Form1Fixture installs;
        QStringList logs[2];
        // Run 0 clicks and run 1 uses the toggle action, each on a fresh control, so the two logs
        // can be compared.
        for (int run = 0; run < 2; ++run) {
            QWidget host;
            xp::OptionControl *c = nullptr;
            if (radio) {
                auto *r = new xpradiobutton(&host);
                r->setValue(short(value));
                c = r;
            } else {
                auto *b = new xpcheckbox(&host);
                b->setValue(value);
                c = b;
            }
            // Gives the control a size, so the click at its centre lands on it.
            c->setGeometry(0, 0, 120, 20);
            c->setCaption(QStringLiteral("记住"));
            QAccessibleInterface *iface = ifaceOf(c);
            QCOMPARE(iface->role(), radio ? QAccessible::RadioButton : QAccessible::CheckBox);
            QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("记住"));
            QVERIFY(iface->state().checkable);
            QCOMPARE(bool(iface->state().checked), checked);
            QCOMPARE(bool(iface->state().checkStateMixed), mixed);
            // No children: the box and the caption belong to the control itself.
            QCOMPARE(iface->childCount(), 0); // box and caption are the control itself
            EventLog log;
            log.watch(c);
            if (run == 0)
                QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
            else
                iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            logs[run] = log.entries;
        }
        QVERIFY(logs[0].contains(QStringLiteral("Click")));
        QCOMPARE(logs[1], logs[0]);
    }

    // A click that changes a box's value is announced as a change of its checked state; a
    // click on the selected radio button, which changes nothing, is not.
    void checkedStateChangesAreAnnounced()
    {
        Form1Fixture installs;
        QWidget host;
        auto *box = new xpcheckbox(&host);
        auto *one = new xpradiobutton(&host);
        auto *two = new xpradiobutton(&host);
        for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(one),
                           static_cast<QWidget *>(two)})
            w->resize(100, 20);
        // Radio button `one` starts selected.
        one->setValue(-1);
        // The interfaces are made before the Listener exists, so only the changes the clicks cause
        // are heard.
        for (QObject *o : {static_cast<QObject *>(box), static_cast<QObject *>(one),
                           static_cast<QObject *>(two)})
            ifaceOf(o);
        Listener listener;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QList<Heard> heard = listener.of(box, QAccessible::StateChanged);
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.at(0).changed.checked);
        QVERIFY(!heard.at(0).changed.checkStateMixed);
        // From checked (1) to grayed (2): one more event, changing both the checked and the mixed
        // state.
        box->setValue(2);
        QCoreApplication::processEvents();
        heard = listener.of(box, QAccessible::StateChanged);
        QCOMPARE(heard.size(), 2);
        QVERIFY(heard.at(1).changed.checked && heard.at(1).changed.checkStateMixed);

        // Selecting `two` deselects `one`: one event for each.
        QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(listener.of(one, QAccessible::StateChanged).size(), 1);
        QCOMPARE(listener.of(two, QAccessible::StateChanged).size(), 1);
        // A second click on the selected button must add no event.
        QTest::mouseClick(two, Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(listener.of(two, QAccessible::StateChanged).size(), 1);
    }

    // A new selection is announced on both tabs, as the list's selection and, while the strip
    // has the focus, as the focus; renaming a tab announces its name.
    void tabChangesAreAnnounced()
    {
        Form1Fixture f;
        ctlTabs *tabs = f.form->ui().frame().tabs;
        // The window has to be active and the strip focused, since focus moves are announced only
        // while the strip has the focus.
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        tabs->setFocus(Qt::TabFocusReason);
        QVERIFY(tabs->hasFocus());
        ifaceOf(tabs);
        Listener listener;
        QTest::keyClick(tabs, Qt::Key_Right); // 2 -> 3
        const QList<Heard> states = listener.of(tabs, QAccessible::StateChanged);
        QCOMPARE(states.size(), 2);
        // Children are 0-based: the old tab 2 is child 1 and the new tab 3 is child 2.
        QCOMPARE(states.at(0).child, 1);
        QCOMPARE(states.at(1).child, 2);
        QVERIFY(states.at(0).changed.selected && states.at(1).changed.selected);
        QCOMPARE(listener.of(tabs, QAccessible::Selection).size(), 1);
        QCOMPARE(listener.of(tabs, QAccessible::Selection).at(0).child, 2);
        // The focus follows the new selection to child 2.
        QCOMPARE(listener.of(tabs, QAccessible::Focus).size(), 1);
        QCOMPARE(listener.of(tabs, QAccessible::Focus).at(0).child, 2);
        QVERIFY(pageTab(tabs, 3)->state().focused);
        QCOMPARE(ifaceOf(tabs)->focusChild(), pageTab(tabs, 3));

        // The focus coming back to the strip lands on its selected tab.
        f.form->ui().advanced().postcode->setFocus(Qt::TabFocusReason);
        // Focus returning by back-tab lands on the selected tab, child 2.
        tabs->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(listener.of(tabs, QAccessible::Focus).size(), 2);
        QCOMPARE(listener.of(tabs, QAccessible::Focus).at(1).child, 2);

        // The same tab again changes no state.
        tabs->setSelectedTab(3);
        // Still two state changes: selecting the current tab again raises none.
        QCOMPARE(listener.of(tabs, QAccessible::StateChanged).size(), 2);

        // Cutting the strip to two tabs selects the last one; the third tab is gone.
        tabs->setTabs(2);
        // Only the events after the two from the key press.
        const QList<Heard> cut = listener.of(tabs, QAccessible::StateChanged).mid(2);
        QCOMPARE(cut.size(), 1);
        // One change, on child 1, which is the newly selected tab 2.
        QCOMPARE(cut.at(0).child, 1);
        // Two tabs remain, still followed by the five pages.
        QCOMPARE(ifaceOf(tabs)->childCount(), 2 + 5);
        QVERIFY(pageTab(tabs, 2)->state().selected);

        tabs->setCaption(1, QStringLiteral("简单"));
        QCOMPARE(listener.of(tabs, QAccessible::NameChanged).size(), 1);
        // Renaming tab 1 is announced on child 0.
        QCOMPARE(listener.of(tabs, QAccessible::NameChanged).at(0).child, 0);
    }

    // Group boxes and buttons announce a new caption as a new name.
    void captionChangesAreAnnounced()
    {
        Form1Fixture f;
        // The About button's page is tab 5.
        f.form->ui().frame().tabs->setSelectedTab(5);
        auto *box = f.form->ui().control<xpgroupbox>("xpframe5");
        xpcmdbutton *about = f.form->ui().help().about;
        ifaceOf(box);
        ifaceOf(about);
        Listener listener;
        // Clicking About changes xpframe5's caption, heard as one name change on the box, and the
        // box's name must match its new caption.
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(listener.of(box, QAccessible::NameChanged).size(), 1);
        QCOMPARE(ifaceOf(box)->text(QAccessible::Name), box->Caption());
        about->setCaption(QStringLiteral("关于"));
        QCOMPARE(listener.of(about, QAccessible::NameChanged).size(), 1);
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
