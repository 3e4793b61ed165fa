// A host may answer any event of a drawn control by deleting the control. The control then
// does nothing more: no drawing, no further event. Without the check a run under
// AddressSanitizer stops at the first use of the deleted control.

#include "controls/ctlTabs.h"
#include "controls/xpcheckbox.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "controls/xpparts.h"
#include "skin/xp_canvas.h"
#include "skin/xptopbuttons.h"
#include "tests/xpinput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// Makes the control on the shown host and shows it, then gives it a handler that deletes it on
// one of its events.
using Make = std::function<QWidget *(QWidget *host)>;
// Sets off that event.
using Act = std::function<void(QWidget *control, FakePointer &pointer)>;

// Builds a factory that puts a Control of 200 by 120 pixels at (10, 10) on the host and deletes it
// from inside the named signal. The signal's own arguments are dropped, so any signal of the
// control fits.
template <typename Control, typename Signal> Make deletedOn(Signal signal)
{
    return [signal](QWidget *host) {
        auto *control = new Control(host);
        control->setGeometry(10, 10, 200, 120);
        control->show();
        // The delete runs while the control is still emitting, which is the case under test. The
        // host is the connection's context, and deleting the control also ends its connections, so
        // the handler cannot run again on the freed pointer.
        QObject::connect(control, signal, host, [control] { delete control; });
        return control;
    };
}

// Wraps a setter call as an Act that ignores the pointer. The cast holds only when the row's Make
// built a Control, as every row here pairs them.
template <typename Control> Act call(const std::function<void(Control *)> &f)
{
    return [f](QWidget *w, FakePointer &) {
        f(static_cast<Control *>(w));
    };
}

// Sends one synchronous mouse event, so a handler that deletes the control runs before this
// returns. For a press, the button is left and left is held; for a release, the button is left and
// nothing is held; for a move, there is no button.
void send(QWidget *w, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A left click at the point of the control, or of its caption label.
Act click(QPoint at, bool onCaption = false)
{
    return [at, onCaption](QWidget *w, FakePointer &pointer) {
        // With onCaption the click goes to the child xp::CaptionLabel named lbl, and the point is
        // read in the label's own coordinates.
        QWidget *target = onCaption ? w->findChild<xp::CaptionLabel *>(QStringLiteral("lbl")) : w;
        pointer.at(target, at);
        // The press may already delete the control, as in the MouseDown rows; for a caption, the
        // label goes with its parent box. The guard then turns null, and the release is not sent
        // to freed memory.
        const QPointer<QWidget> alive(target);
        send(target, QEvent::MouseButtonPress, at);
        if (alive)
            send(target, QEvent::MouseButtonRelease, at);
    };
}

Act move(QPoint at)
{
    // Moves only through FakePointer, unlike click, which also sends the button events itself.
    return [at](QWidget *w, FakePointer &pointer) {
        pointer.move(w, at);
    };
}

// A move over the control starts its hover timer; the pointer then leaves.
Act hoverAndLeave()
{
    return [](QWidget *w, FakePointer &pointer) {
        pointer.move(w, QPoint(5, 5));
        pointer.away();
    };
}

// A move over the control starts its hover timer; the pointer then leaves, and the window
// system says so.
Act hoverAndLeaveEvent()
{
    // Unlike hoverAndLeave, the control also receives a Leave event, so MouseOut can come from its
    // leave handling as well as from the hover timer.
    return [](QWidget *w, FakePointer &pointer) {
        pointer.move(w, QPoint(5, 5));
        pointer.away();
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    };
}

Act keyA()
{
    return [](QWidget *w, FakePointer &) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(w, &e);
    };
}

} // namespace

// Registers both function types with the meta-type system, which QTest::addColumn and QFETCH need
// in order to store them in data rows.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Act)

class tst_deletedbyhost : public QObject
{
    Q_OBJECT

private slots:
    void deletedFromItsOwnEvent_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<Act>("act");
        // Lies inside the 200 by 120 area that deletedOn gives the control.
        const QPoint inside(40, 60);

        // One factory serves every ctlTabs row. It deletes the strip on any PropertyChanged,
        // whatever the key, so each setter only has to report one change.
        const Make tabsOnChange = deletedOn<ctlTabs>(&ctlTabs::PropertyChanged);
        const auto tabs = [&](const char *tag, const std::function<void(ctlTabs *)> &f) {
            QTest::newRow(tag) << tabsOnChange << call<ctlTabs>(f);
        };
        tabs("ctlTabs TextColor", [](ctlTabs *t) { t->setTextColor(QColor(1, 0, 0)); });
        tabs("ctlTabs TextColorActive", [](ctlTabs *t) { t->setTextColorActive(QColor(1, 0, 0)); });
        tabs("ctlTabs TabColor", [](ctlTabs *t) { t->setTabColor(QColor(1, 0, 0)); });
        tabs("ctlTabs TabColorActive", [](ctlTabs *t) { t->setTabColorActive(QColor(1, 0, 0)); });
        tabs("ctlTabs TabFont", [](ctlTabs *t) { t->setTabFont(platform::StdFont()); });
        tabs("ctlTabs TabFontActive", [](ctlTabs *t) { t->setTabFontActive(platform::StdFont()); });
        tabs("ctlTabs Caption", [](ctlTabs *t) { t->setCaption(1, QStringLiteral("x")); });
        tabs("ctlTabs Style", [](ctlTabs *t) { t->setStyle(2); });
        tabs("ctlTabs CaptionAlignment", [](ctlTabs *t) { t->setCaptionAlignment(0); });
        tabs("ctlTabs TabsWidth", [](ctlTabs *t) { t->setTabsWidth(50); });
        tabs("ctlTabs TabsHeight", [](ctlTabs *t) { t->setTabsHeight(30); });
        tabs("ctlTabs Tabs", [](ctlTabs *t) { t->setTabs(3); });
        tabs("ctlTabs SelectedTab", [](ctlTabs *t) { t->setSelectedTab(2); });
        tabs("ctlTabs SelectedTab by a press",
             [](ctlTabs *t) { send(t, QEvent::MouseButtonPress, QPoint(100, 5)); });
        tabs("ctlTabs UseFocusRect", [](ctlTabs *t) { t->setUseFocusRect(true); });
        // Cutting below the selection reports Tabs, then SelectedTab, then raises TabClick.
        QTest::newRow("ctlTabs Tabs cut below the selection, at SelectedTab")
            << Make([](QWidget *host) {
                   // Built by hand: the strip keeps its default geometry, and the selection goes
                   // to 2 before the handler is connected, so that change is not caught. The
                   // handler deletes only on TABSELECTED, so the strip lives through the Tabs
                   // report and dies at the later selection report.
                   auto *t = new ctlTabs(host);
                   t->show();
                   t->setSelectedTab(2);
                   QObject::connect(t, &ctlTabs::PropertyChanged, host, [t](const QString &key) {
                       if (key == QLatin1String("TABSELECTED"))
                           delete t;
                   });
                   return t;
               })
            << call<ctlTabs>([](ctlTabs *t) { t->setTabs(1); });

        const Make buttonOnChange = deletedOn<xpcmdbutton>(&xpcmdbutton::PropertyChanged);
        QTest::newRow("xpcmdbutton Enabled")
            << buttonOnChange << call<xpcmdbutton>([](xpcmdbutton *b) { b->setEnabled(false); });
        QTest::newRow("xpcmdbutton State")
            << buttonOnChange << call<xpcmdbutton>([](xpcmdbutton *b) { b->setState(1); });
        // MouseDown, MouseUp and Click all use the same click; the row's event decides whether the
        // control dies at the press or at the release.
        QTest::newRow("xpcmdbutton MouseDown")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::MouseDown) << click(inside);
        QTest::newRow("xpcmdbutton MouseMove")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::MouseMove) << move(inside);
        QTest::newRow("xpcmdbutton MouseUp")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::MouseUp) << click(inside);
        QTest::newRow("xpcmdbutton Click")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::Click) << click(inside);
        QTest::newRow("xpcmdbutton MouseOut")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::MouseOut) << hoverAndLeave();
        QTest::newRow("xpcmdbutton MouseOut at the Leave")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::MouseOut) << hoverAndLeaveEvent();
        QTest::newRow("xpcmdbutton KeyDown")
            << deletedOn<xpcmdbutton>(&xpcmdbutton::KeyDown) << keyA();

        const Make boxOnChange = deletedOn<xpgroupbox>(&xpgroupbox::PropertyChanged);
        QTest::newRow("xpgroupbox Enabled")
            << boxOnChange << call<xpgroupbox>([](xpgroupbox *g) { g->setEnabled(false); });
        QTest::newRow("xpgroupbox BackColor")
            << boxOnChange
            << call<xpgroupbox>([](xpgroupbox *g) { g->setBackColor(QColor(1, 0, 0)); });
        // Point (1, 1) is in the caption label's own coordinates.
        QTest::newRow("xpgroupbox MouseUp on the caption")
            << deletedOn<xpgroupbox>(&xpgroupbox::MouseUp) << click(QPoint(1, 1), true);

        const Make checkOnChange = deletedOn<xpcheckbox>(&xpcheckbox::PropertyChanged);
        QTest::newRow("xpcheckbox BackColor")
            << checkOnChange
            << call<xpcheckbox>([](xpcheckbox *c) { c->setBackColor(QColor(1, 0, 0)); });
        QTest::newRow("xpcheckbox ForeColor")
            << checkOnChange
            << call<xpcheckbox>([](xpcheckbox *c) { c->setForeColor(QColor(1, 0, 0)); });

        QTest::newRow("xptopbuttons Value")
            << deletedOn<xptopbuttons>(&xptopbuttons::PropertyChanged)
            << call<xptopbuttons>([](xptopbuttons *b) { b->setValue(1); });
        QTest::newRow("xptopbuttons MouseMove")
            << deletedOn<xptopbuttons>(&xptopbuttons::MouseMove) << move(QPoint(5, 5));
        QTest::newRow("xptopbuttons MouseUp")
            << deletedOn<xptopbuttons>(&xptopbuttons::MouseUp) << click(QPoint(5, 5));
        QTest::newRow("xptopbuttons MouseOut")
            << deletedOn<xptopbuttons>(&xptopbuttons::MouseOut) << hoverAndLeave();

        // The frame's layout pass raises Resize; a caption change reports Caption after it.
        QTest::newRow("xp_canvas Resize from a caption")
            << deletedOn<xp_canvas>(&xp_canvas::Resize)
            << call<xp_canvas>([](xp_canvas *f) { f->setCaption(QStringLiteral("x")); });
        QTest::newRow("xp_canvas MouseUp")
            << deletedOn<xp_canvas>(&xp_canvas::MouseUp) << click(inside);
    }

    void deletedFromItsOwnEvent()
    {
        QFETCH(Make, make);
        QFETCH(Act, act);
        // The control is a child of this host, so a control that is never deleted still goes when
        // the host leaves scope.
        QWidget host;
        host.resize(300, 200);
        host.show();
        // Waits until the window is really shown, so drawing and events reach the controls.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        FakePointer pointer;
        pointer.at(&host, QPoint(15, 15)); // over the control: no hover ends before the event
        // The guard turns null when the control is deleted, which is the only outcome the test
        // checks.
        const QPointer<QWidget> control = make(&host);
        act(control, pointer);
        // Polls while running the event loop, so deletions that come through a timer, as in the
        // hover rows, also count.
        QTRY_VERIFY(control.isNull());
        // Nothing the control had started (a timer, a queued call) comes back to it.
        QTest::qWait(30);
    }
};

QTEST_MAIN(tst_deletedbyhost)
#include "tst_deletedbyhost.moc"
