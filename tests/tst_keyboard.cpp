// The main window from the keyboard: the order Tab and Shift+Tab follow on each page, the focus
// mark of a drawn button, and Space pressing the window's buttons.

#include "app/windowdefinition.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "platform/textbox.h"
#include "tests/support/form1fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// From the tab strip, the names the focus passes until it is back on the strip.
QStringList round(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QStringList seen;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        if (focusName() == QLatin1String("ctlTabs1"))
            return seen;
        seen << focusName();
    }
    return seen << QStringLiteral("(no way back to the tab strip)");
}

struct ActiveForm : Form1Fixture
{
    bool active = false;
    ActiveForm()
    {
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }
};

} // namespace

class TstKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // Tab runs from the strip through the fields, lists and buttons of the page in view, in
    // the page's order, and back to the strip; Shift+Tab runs the same way backwards.
    void tabVisitsThePageInItsOrder_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("simple search")
            << 1 << QStringList{"txt1(1)",     "txt1(2)",     "txt1(3)",      "Command6(0)",
                                "Command7(1)", "Command8(2)", "xpcmdbutton11"};
        QTest::newRow("advanced search")
            << 2
            << QStringList{"Combo1",  "Combo2",  "Combo3",  "txt1(7)",      "txt1(4)", "txt1(5)",
                           "txt1(6)", "txt1(8)", "Combo4",  "Combo5",       "Combo6",  "Combo7",
                           "Combo8",  "Combo9",  "Combo10", "Command10(5)", "Command9"};
        QTest::newRow("online check")
            << 3 << QStringList{"Combo123", "txt1(9)", "Command11(3)", "xpcmdbutton7"};
        QTest::newRow("dating search")
            << 4 << QStringList{"txt1(0)",      "txt1(10)",     "Combo12",      "Combo11",
                                "Command13(0)", "Command14(0)", "xpcmdbutton1", "xpcmdbutton2",
                                "xpcmdbutton3", "xpcmdbutton4", "xpcmdbutton5", "xpcmdbutton6"};
        QTest::newRow("help") << 5 << QStringList{"Text10", "xpcmdbutton8", "xpcmdbutton10"};
    }
    void tabVisitsThePageInItsOrder()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        ActiveForm f;
        QStringList stops;
        for (const ControlDefinition *stop : tabStops(page - 1))
            stops << QLatin1String(stop->name);
        QCOMPARE(stops, order);
        ctlTabs *tabs = f.form->ui().frame().tabs;
        tabs->setFocus(Qt::TabFocusReason);
        // The strip answers the arrow keys: from tab 2 to the page wanted.
        for (int i = 2; i < page; ++i)
            QTest::keyClick(tabs, Qt::Key_Right);
        for (int i = 2; i > page; --i)
            QTest::keyClick(tabs, Qt::Key_Left);
        QCOMPARE(int(tabs->SelectedTab()), page);
        QCOMPARE(focusName(), QStringLiteral("ctlTabs1"));
        QCOMPARE(round(Qt::Key_Tab), order);
        std::reverse(order.begin(), order.end());
        QCOMPARE(round(Qt::Key_Backtab, Qt::ShiftModifier), order);
    }

    // Arrow keys in a page's text field leave the page in view: the field keeps the focus and
    // the tab strip, which does not have it, selects nothing.
    void arrowsInATextFieldKeepThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("simple search") << 1 << QStringList{"txt1(1)", "txt1(2)", "txt1(3)"};
        QTest::newRow("advanced search")
            << 2 << QStringList{"txt1(7)", "txt1(4)", "txt1(5)", "txt1(6)", "txt1(8)"};
        QTest::newRow("online check") << 3 << QStringList{"txt1(9)"};
        QTest::newRow("dating search") << 4 << QStringList{"txt1(0)", "txt1(10)"};
        QTest::newRow("help") << 5 << QStringList{"Text10"};
    }
    void arrowsInATextFieldKeepThePage()
    {
        QFETCH(int, page);
        QFETCH(QStringList, fields);
        ActiveForm f;
        QVERIFY(f.active);
        ctlTabs *tabs = f.form->ui().frame().tabs;
        tabs->setSelectedTab(short(page));
        QSignalSpy tabClicks(tabs, &ctlTabs::TabClick);
        for (const QString &name : std::as_const(fields)) {
            QWidget *field = f.form->ui().control(name);
            QVERIFY2(field, qPrintable(name));
            field->setFocus(Qt::TabFocusReason);
            QCOMPARE(focusName(), name);
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
                QTest::keyClick(field, key);
                QVERIFY2(tabClicks.isEmpty(), qPrintable(name));
                QCOMPARE(int(tabs->SelectedTab()), page);
                QCOMPARE(focusName(), name);
            }
        }
    }

    // Typed text stays in a field when Tab leaves it, and Tab in the help text moves on instead
    // of typing a tab character.
    void tabLeavesFieldsAsTheyAre()
    {
        ActiveForm f;
        f.form->ui().frame().tabs->setSelectedTab(5);
        f.form->ui().frame().tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Text10"));
        const QString text = f.form->ui().help().text->toPlainText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("xpcmdbutton8"));
        QCOMPARE(f.form->ui().help().text->toPlainText(), text);
    }

    // A button the keyboard brought the focus to shows the dotted mark inside its frame, on
    // screen only: its surface keeps the drawn pixels, and a button focused by the mouse or not
    // at all shows none.
    void focusMarkFromTheKeyboardOnly()
    {
        ActiveForm f;
        f.form->ui().frame().tabs->setSelectedTab(1);
        xpcmdbutton *b = f.form->ui().simple().numberSearch;
        const QImage drawn = b->surface().copy();
        const QImage plain = b->grab().toImage().convertToFormat(QImage::Format_RGB32);

        f.form->ui().simple().email->setFocus();
        for (int i = 0; i < 4 && focusName() != QLatin1String("Command6(0)"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(b->hasFocus());
        QVERIFY(b->showsFocusMark());
        QCOMPARE(b->surface(), drawn);
        const QImage shown = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const platform::RECT r = b->focusMarkRect();
        QCOMPARE(r, (platform::RECT{3, 3, b->width() - 3, b->height() - 3}));
        const struct
        {
            int x, y;
            bool inverted;
        } pixels[] = {{3, 3, true},
                      {4, 3, false},
                      {5, 3, true},
                      {r.right - 1, r.bottom - 1, (r.right + r.bottom) % 2 == 0},
                      {3, 9, true},
                      {2, 2, false},
                      {r.right, r.bottom, false}};
        for (const auto &p : pixels) {
            const QRgb want =
                p.inverted ? drawn.pixel(p.x, p.y) ^ 0xFFFFFFu : drawn.pixel(p.x, p.y);
            QCOMPARE(shown.pixel(p.x, p.y) & 0xFFFFFFu, want & 0xFFFFFFu);
        }

        // Away and back by the mouse: no mark.
        f.form->ui().simple().number->setFocus(Qt::MouseFocusReason);
        QVERIFY(!b->showsFocusMark());
        b->setFocus(Qt::MouseFocusReason);
        QVERIFY(!b->showsFocusMark());
        QCOMPARE(b->grab().toImage().convertToFormat(QImage::Format_RGB32), plain);
    }

    // Space presses the window's buttons: pressed look while it is down, Click at its release,
    // and the button's key events still raised.
    void spacePressesTheWindowsButtons()
    {
        ActiveForm f;
        f.form->ui().frame().tabs->setSelectedTab(1);
        QTest::keyClicks(f.form->ui().simple().number, QStringLiteral("123"));
        xpcmdbutton *b = f.form->ui().simple().numberSearch;
        b->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(b, &xpcmdbutton::Click);
        int keyDowns = 0;
        connect(b, &xpcmdbutton::KeyDown, this, [&keyDowns](short &, short &) { ++keyDowns; });
        QTest::keyPress(b, Qt::Key_Space);
        QCOMPARE(b->shownCell(), short(xpcmdbutton::Pressed));
        QCOMPARE(clicks.size(), 0);
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(keyDowns, 1);
        QCOMPARE(f.posts.size(), 1);
        QCOMPARE(f.posts.at(0).body, QByteArray("oicq_no=123"));

        // Enter is passed on only, and a focus lost with Space down gives no Click.
        QTest::keyClick(b, Qt::Key_Return);
        QTest::keyPress(b, Qt::Key_Space);
        f.form->ui().simple().number->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(b, Qt::Key_Space);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(b->shownCell(), b->RestingCell());
    }

    // A button outside the main window keeps its own key behaviour: Space gives no Click.
    void spaceOnAButtonElsewhereGivesNoClick()
    {
        ActiveForm f; // the window's set-up has run
        QWidget host;
        auto *b = new xpcmdbutton(&host);
        b->resize(89, 25);
        QSignalSpy clicks(b, &xpcmdbutton::Click);
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clicks.size(), 0);
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
