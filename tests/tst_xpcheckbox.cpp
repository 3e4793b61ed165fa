// The drawn check box: clicks against the value, the looks from the pointer, disabling,
// layout, keys, the hover timer from creation, and persisted properties.

#include "controls/xpcheckbox.h"
#include "controls/xpparts.h"
#include "platform/pictures.h"
#include "tests/optionlook.h"
#include "tests/xpinput.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using platform::RGB;

namespace {

// The check box's sprite, as the control loads it.
platform::PictureClip sprite()
{
    return platform::PictureClip(
        platform::LoadPicture(QStringLiteral(":/controls/art/xpcheckbox.png")),
        xpcheckbox::kSpriteRows, 1);
}

} // namespace

// Each test runs between init and cleanup, which build a fresh host and box, so a value, colour or
// enabled state set by one test never carries into the next.
class tst_xpcheckbox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void artwork();
    void clickRaisesClickBeforeTheValueChanges_data();
    void clickRaisesClickBeforeTheValueChanges();
    void doubleClickTogglesOnce_data();
    void doubleClickTogglesOnce();
    void cellFromState_data();
    void cellFromState();
    void looksFromThePointer_data();
    void looksFromThePointer();
    void quickDragOutsideEndsAtTheNextTick();
    void disabling();
    void otherValuesKeepThePicture();
    void changesAreReportedBeforeTheyShow();
    void keysDoNotToggle();
    void layout();
    void newBoxRaisesMouseOutOnce();
    void persistence();
    void deletedByItsHostDuringAClick_data();
    void deletedByItsHostDuringAClick();

private:
    // Owns the box as its Qt child, so deleting the host also deletes the box.
    QWidget *m_host = nullptr;
    xpcheckbox *m_box = nullptr;
    // Lives apart from the widgets and is deleted on its own in cleanup.
    FakePointer *m_pointer = nullptr;
};

void tst_xpcheckbox::init()
{
    m_pointer = new FakePointer;
    m_host = new QWidget;
    m_host->resize(300, 100);
    // As a child of m_host, the box is removed from the host's children when deleted early, so
    // cleanup does not delete it twice.
    m_box = new xpcheckbox(m_host);
    m_box->setObjectName(QStringLiteral("xpcheckbox1"));
    // The 120 x 17 area holds the click point (60, 8) used by most tests; by the layout test,
    // height 17 puts the box's top at y = 1.
    m_box->setGeometry(10, 10, 120, 17);
    m_box->setCaption(QStringLiteral("记住我"));
    m_host->show();
    // QTest mouse and key events need the host shown and exposed to reach the box.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_xpcheckbox::cleanup()
{
    // Deleting the host deletes the box with it, so m_box is not deleted separately.
    delete m_host;
    delete m_pointer;
}

void tst_xpcheckbox::artwork()
{
    const platform::PictureClip pc = sprite();
    // A 16 x 192 picture split into 12 rows gives twelve 16 x 16 cells.
    QCOMPARE(pc.Picture().size(), QSize(16, 192));
    QCOMPARE(pc.Rows(), 12);
    // Unchecked cells have no mark, checked and grayed ones have one in the middle.
    const auto centreIsMark = [&](int cell) {
        const QColor c(pc.GraphicCell(cell).pixel(7, 8));
        return c.green() > c.red() + 40;
    };
    for (int cell = 0; cell < 12; ++cell) {
        // Cells 4 to 11 carry a mark except 7 and 11, the disabled cells of the checked and grayed
        // groups, whose grey mark fails the green-over-red test.
        const bool marked = cell >= 4 && cell != 7 && cell != 11; // disabled marks are grey
        QVERIFY2(centreIsMark(cell) == marked, qPrintable(QString::number(cell)));
    }
    // In each value's four looks: the hot one has an orange rim inside the box, the pressed
    // one is darker than the normal one.
    const auto rim = [&](int cell) {
        // Pixel (3, 11) lies inside the box near its left edge and is compared between cells of
        // one group.
        return QColor(pc.GraphicCell(cell).pixel(3, 11));
    };
    // 0, 4 and 8 start the unchecked, checked and grayed groups; base + 1 is the hot look, base +
    // 2 the pressed look.
    for (int base : {0, 4, 8}) {
        const QString where = QString::number(base);
        QVERIFY2(rim(base + 1).red() > rim(base + 1).blue() + 60, qPrintable(where));
        QVERIFY2(rim(base).red() < rim(base).blue() + 20, qPrintable(where));
        QVERIFY2(rim(base + 2).lightness() < rim(base).lightness() - 10, qPrintable(where));
    }
}

void tst_xpcheckbox::clickRaisesClickBeforeTheValueChanges_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("cell");
    // Checked and grayed both go to unchecked, so both rows expect resting cell 0; unchecked goes
    // to checked, cell 4.
    QTest::newRow("unchecked") << 0 << 1 << 4;
    QTest::newRow("checked") << 1 << 0 << 0;
    QTest::newRow("grayed") << 2 << 0 << 0;
}

void tst_xpcheckbox::clickRaisesClickBeforeTheValueChanges()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(int, cell);
    m_box->setValue(before);
    int seen = -1;
    // The handler records Value at the moment Click is raised, so seen == before shows Click comes
    // ahead of the change.
    connect(m_box, &xpcheckbox::Click, this, [&] { seen = m_box->Value(); });
    QSignalSpy changed(m_box, &xpcheckbox::PropertyChanged);
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(60, 8));
    QCOMPARE(seen, before);
    QCOMPARE(m_box->Value(), after);
    QCOMPARE(m_box->shownPicture(), cell);
    // Checks the pixels really shown, not only the stored cell index.
    QCOMPARE(p(m_box)->picture(), sprite().GraphicCell(cell));
    // One click yields exactly one PropertyChanged, for Value.
    QCOMPARE(keysOf(changed), QStringList{QStringLiteral("Value")});

    // The box and the caption take clicks too.
    auto *box = m_box->findChild<xp::PictureView *>();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    // Clicking the picture child toggles again: after 1 gives 0, after 0 gives 1, so the grayed
    // row ends at 1 here.
    QCOMPARE(m_box->Value(), after == 1 ? 0 : 1);
    auto *caption = m_box->findChild<xp::CaptionLabel *>();
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(2, 2));
    // The caption click toggles back, leaving the value the first click set.
    QCOMPARE(m_box->Value(), after);
}

void tst_xpcheckbox::doubleClickTogglesOnce_data()
{
    QTest::addColumn<QString>("part"); // the widget double clicked
    QTest::newRow("control") << QString();
    QTest::newRow("box") << QStringLiteral("xp::PictureView");
    QTest::newRow("caption") << QStringLiteral("xp::CaptionLabel");
}

// The second press of a double click raises nothing and shows nothing, and its release
// gives no second Click, so the value changes once.
void tst_xpcheckbox::doubleClickTogglesOnce()
{
    QFETCH(QString, part);
    // The control row's part is empty and matches no class name, so target stays the box; for
    // other rows the last child of that class is taken.
    QWidget *target = m_box;
    for (QWidget *child : m_box->findChildren<QWidget *>())
        if (QLatin1String(child->metaObject()->className()) == part)
            target = child;
    const QPoint at(2, 2);
    QStringList events;
    connect(m_box, &xpcheckbox::MouseDown, this, [&] { events << QStringLiteral("MouseDown"); });
    connect(m_box, &xpcheckbox::MouseUp, this, [&] { events << QStringLiteral("MouseUp"); });
    connect(m_box, &xpcheckbox::Click, this, [&] { events << QStringLiteral("Click"); });
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QTest::mouseDClick(target, Qt::LeftButton, {}, at);
    // Cell 4 is the checked resting look, not pressed cell 6, so the second press changed nothing
    // shown.
    QCOMPARE(m_box->shownPicture(), 4);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    // Only the first click gives MouseDown and Click; the double click adds a single MouseUp.
    QCOMPARE(events, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp"),
                                  QStringLiteral("Click"), QStringLiteral("MouseUp")}));
    // Started at 0 and toggled once.
    QCOMPARE(m_box->Value(), 1);
}

// The sprite cell, worked out from the value and the pointer's look: the value picks the four
// cells, disabled wins over every look, pressed over hot; a value without cells shows none.
void tst_xpcheckbox::cellFromState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cell");
    // Each row runs through cellFor: checked, pressed and hot gives 4 + 2 = 6 because pressed
    // wins; grayed, disabled and pressed gives 8 + 3 = 11 because disabled wins; values 3 and -1
    // give -1 whatever the flags.
    QTest::newRow("unchecked") << true << false << false << 0 << 0;
    QTest::newRow("unchecked, hot") << true << false << true << 0 << 1;
    QTest::newRow("checked, pressed") << true << true << false << 1 << 6;
    QTest::newRow("checked, pressed over hot") << true << true << true << 1 << 6;
    QTest::newRow("checked, disabled") << false << false << false << 1 << 7;
    QTest::newRow("grayed") << true << false << false << 2 << 8;
    QTest::newRow("grayed, hot") << true << false << true << 2 << 9;
    QTest::newRow("grayed, disabled over pressed") << false << true << false << 2 << 11;
    QTest::newRow("value 3 has no cell") << true << false << true << 3 << -1;
    QTest::newRow("value -1 has no cell") << false << false << false << -1 << -1;
}

void tst_xpcheckbox::cellFromState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hot);
    QFETCH(int, value);
    QFETCH(int, cell);
    // valueCells picks the value's group of four and cellFor picks the look within it.
    QCOMPARE(xpcheckbox::cellFor(enabled, down, hot, xpcheckbox::valueCells(value)), cell);
}

void tst_xpcheckbox::looksFromThePointer_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("hot");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("resting");
    // For each value the hot, pressed and resting cells are base + 1, base + 2 and base.
    QTest::newRow("unchecked") << 0 << 1 << 2 << 0;
    QTest::newRow("checked") << 1 << 5 << 6 << 4;
    QTest::newRow("grayed") << 2 << 9 << 10 << 8;
}

void tst_xpcheckbox::looksFromThePointer()
{
    QFETCH(int, value);
    QFETCH(int, hot);
    QFETCH(int, pressed);
    QFETCH(int, resting);
    m_box->setValue(value);
    QSignalSpy outSpy(m_box, &xpcheckbox::MouseOut);
    m_pointer->move(m_box, QPoint(60, 8));
    QCOMPARE(m_box->shownPicture(), hot);
    // Moving with the left button held shows the pressed look without any press event.
    m_pointer->move(m_box, QPoint(60, 8), Qt::LeftButton);
    QCOMPARE(m_box->shownPicture(), pressed);
    // A held right button does not count as pressed, so the look falls back to hot.
    m_pointer->move(m_box, QPoint(60, 8), Qt::RightButton);
    QCOMPARE(m_box->shownPicture(), hot);
    outSpy.clear();
    // With the pointer outside, MouseOut comes later, so QTRY_COMPARE polls until it arrives.
    m_pointer->at(m_box, QPoint(-2, 8));
    QTRY_COMPARE(outSpy.count(), 1);
    QCOMPARE(m_box->shownPicture(), resting);
    // After 40 ms the count must still be 1: MouseOut is not raised again while the pointer stays
    // outside.
    QTest::qWait(40);
    QCOMPARE(outSpy.count(), 1);
    // A press shows the pressed look; the release alone does not change it.
    QTest::mousePress(m_box, Qt::LeftButton, {}, QPoint(60, 8));
    QCOMPARE(m_box->shownPicture(), pressed);
    // x = 400 lies beyond the 120-pixel width, so the release gives no toggle and leaves the
    // pressed look as it was.
    QTest::mouseRelease(m_box, Qt::LeftButton, {}, QPoint(400, 8));
    QCOMPARE(m_box->shownPicture(), pressed);
    QCOMPARE(m_box->Value(), value);
}

// Moves that keep coming while the pointer is outside do not hold the hover's end back.
void tst_xpcheckbox::quickDragOutsideEndsAtTheNextTick()
{
    QSignalSpy outSpy(m_box, &xpcheckbox::MouseOut);
    QTest::mousePress(m_box, Qt::LeftButton, {}, QPoint(60, 8));
    m_pointer->move(m_box, QPoint(60, 8), Qt::LeftButton);
    // Pressed unchecked is cell 2.
    QCOMPARE(m_box->shownPicture(), 2);
    outSpy.clear();
    // The helper must succeed for a left-button move to (-30, 8) before the drag outside is
    // measured.
    QVERIFY(FakePointer::moveKeepsCountdown(m_box, Timer1(m_box), QPoint(-30, 8), Qt::LeftButton));
    const int moves = m_pointer->dragOutsideUntil(
        m_box, QPoint(-30, 8), [&] { return outSpy.count() == 1 && m_box->shownPicture() == 0; });
    // MouseOut and resting cell 0 must both arrive within ten moves outside, however steadily the
    // moves keep coming.
    QVERIFY2(moves > 0 && moves <= 10, qPrintable(QString::number(moves))); // 20 ms of moves
}

void tst_xpcheckbox::disabling()
{
    // A non-default fore colour lets the test see that re-enabling restores it to the caption.
    m_box->setForeColor(QColor(128, 0, 0));
    m_box->setValue(1);
    QSignalSpy changed(m_box, &xpcheckbox::PropertyChanged);
    m_box->setEnabled(false);
    // Checked and disabled is 4 + 3 = 7; the caption takes the fixed grey, not ForeColor.
    QCOMPARE(m_box->shownPicture(), 7);
    QCOMPARE(lbl(m_box)->textColor(), QColor(161, 161, 146));
    m_box->setValue(0);
    // Changing the value while disabled moves to the unchecked disabled cell, 0 + 3 = 3.
    QCOMPARE(m_box->shownPicture(), 3);
    m_box->setValue(1);
    m_box->setEnabled(true);
    QCOMPARE(m_box->shownPicture(), 4);
    QCOMPARE(lbl(m_box)->textColor(), QColor(128, 0, 0));
    // Enabled is not reported.
    QCOMPARE(keysOf(changed), (QStringList{QStringLiteral("Value"), QStringLiteral("Value")}));
}

void tst_xpcheckbox::otherValuesKeepThePicture()
{
    m_box->setValue(1);
    // valueCells has no group for 7, so the picture stays at 4, the cell shown for the earlier
    // value 1.
    m_box->setValue(7);
    QCOMPARE(m_box->Value(), 7);
    QCOMPARE(m_box->shownPicture(), 4);
    m_pointer->move(m_box, QPoint(60, 8));
    // With no cells for 7, hovering changes nothing shown either.
    QCOMPARE(m_box->shownPicture(), 4);
    QSignalSpy clickSpy(m_box, &xpcheckbox::Click);
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(60, 8));
    QCOMPARE(clickSpy.count(), 1);
    // Click is still raised, but a value outside 0 to 2 is left as it is.
    QCOMPARE(m_box->Value(), 7);
}

// BackColor and ForeColor report their change before it shows: a host's handler of the report
// still sees the old background and caption colour.
void tst_xpcheckbox::changesAreReportedBeforeTheyShow()
{
    auto *c = m_box;
    QCOMPARE(lookSeenByChangeReports(c), (QStringList{QStringLiteral("BackColor c8c8c8 #000000"),
                                                      QStringLiteral("ForeColor ffffff #000000")}));
    // Once the reports are done, the caption shows the new fore colour.
    QCOMPARE(lbl(c)->textColor(), QColor(128, 0, 0));
}

void tst_xpcheckbox::keysDoNotToggle()
{
    m_box->setFocus();
    QStringList events;
    connect(m_box, &xpcheckbox::KeyDown, this,
            [&](short &code, short &) { events << QStringLiteral("KeyDown %1").arg(code); });
    connect(m_box, &xpcheckbox::KeyPress, this,
            [&](short &ascii) { events << QStringLiteral("KeyPress %1").arg(ascii); });
    connect(m_box, &xpcheckbox::KeyUp, this,
            [&](short &code, short &) { events << QStringLiteral("KeyUp %1").arg(code); });
    // Space sends code 32 through KeyDown, KeyPress and KeyUp, and the value stays 0.
    QTest::keyClick(m_box, Qt::Key_Space);
    QCOMPARE(events, (QStringList{QStringLiteral("KeyDown 32"), QStringLiteral("KeyPress 32"),
                                  QStringLiteral("KeyUp 32")}));
    QCOMPARE(m_box->Value(), 0);
}

void tst_xpcheckbox::layout()
{
    // Box 16 x 16 at the left, caption at x = 32, both centred on the height (worked out in
    // twips, so half pixels round).
    const QList<QPair<int, int>> heightAndBoxTop{{16, 0}, {17, 1}, {30, 7}, {12, -2}};
    // Worked: height 17 leaves 1 spare pixel, half of it 0.5 rounds to top 1; 30 gives 7; 12 gives
    // -2, so the box overhangs a short control.
    for (const auto &[h, boxTop] : heightAndBoxTop) {
        m_box->resize(120, h);
        QCOMPARE(p(m_box)->geometry(), QRect(0, boxTop, 16, 16));
        const QPoint caption = lbl(m_box)->pos();
        QCOMPARE(caption.x(), 32);
        // The caption is centred to within one pixel: twice its top plus its height stays within 1
        // of h.
        QVERIFY(std::abs(2 * caption.y() + lbl(m_box)->height() - h) <= 1);
    }
}

void tst_xpcheckbox::newBoxRaisesMouseOutOnce()
{
    // The pointer is put away before the box exists, so the box's first hover check finds it
    // outside.
    m_pointer->away();
    xpcheckbox fresh(m_host);
    // The hover timer is already running straight after construction.
    QVERIFY(Timer1(&fresh).isActive());
    QSignalSpy outSpy(&fresh, &xpcheckbox::MouseOut);
    QTRY_COMPARE(outSpy.count(), 1);
    // The timer stops after the single MouseOut, and the 40 ms wait confirms there is no repeat.
    QVERIFY(!Timer1(&fresh).isActive());
    QTest::qWait(40);
    QCOMPARE(outSpy.count(), 1);
}

void tst_xpcheckbox::persistence()
{
    m_box->InitProperties();
    // InitProperties sets the caption to the object name.
    QCOMPARE(m_box->Caption(), QStringLiteral("xpcheckbox1"));
    platform::PropertyBag bag;
    m_box->WriteProperties(bag);
    // Right after InitProperties, WriteProperties adds nothing to the bag.
    QCOMPARE(bag.count(), 0);

    m_box->setValue(2);
    m_box->setCaption(QStringLiteral("记住我"));
    m_box->setEnabled(false);
    m_box->letFont(platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 9)));
    m_box->setBackColor(QColor(240, 232, 216));
    m_box->setForeColor(QColor(0, 0, 192));
    m_box->WriteProperties(bag);
    // One entry each for the six changed properties, Caption included, since it now differs from
    // the object name.
    QCOMPARE(bag.count(), 6);

    xpcheckbox copy(m_host);
    copy.setObjectName(QStringLiteral("xpcheckbox2"));
    QSignalSpy changed(&copy, &xpcheckbox::PropertyChanged);
    // The copy gets its own name, so its restored caption comes from the bag, not from a name.
    copy.ReadProperties(bag);
    // Value, Caption, Enabled (not reported), Font, BackColor, ForeColor.
    QCOMPARE(keysOf(changed), (QStringList{QStringLiteral("Value"), QStringLiteral("Caption"),
                                           QStringLiteral("Font"), QStringLiteral("BackColor"),
                                           QStringLiteral("ForeColor")}));
    QCOMPARE(copy.Value(), 2);
    QCOMPARE(copy.Caption(), QStringLiteral("记住我"));
    QVERIFY(!copy.isEnabled());
    // Grayed and disabled is 8 + 3 = 11.
    QCOMPARE(copy.shownPicture(), 11);
    QCOMPARE(*copy.Font(), platform::StdFont(QStringLiteral("宋体"), 9));
    QCOMPARE(copy.BackColor(), QColor(240, 232, 216));
    // 0xF0E8D8 is (240, 232, 216) in hex, so the painted background follows the restored
    // BackColor.
    QCOMPARE(copy.pixelAt(90, 2), 0xF0E8D8u);
    QCOMPARE(copy.ForeColor(), QColor(0, 0, 192));
    // While disabled, the caption uses the fixed grey, not the restored ForeColor.
    QCOMPARE(lbl(&copy)->textColor(), QColor(161, 161, 146));

    xpcheckbox fresh(m_host);
    fresh.setObjectName(QStringLiteral("xpcheckbox3"));
    QSignalSpy initChanged(&fresh, &xpcheckbox::PropertyChanged);
    fresh.InitProperties();
    // InitProperties reports Caption before Value, the reverse of ReadProperties.
    QCOMPARE(keysOf(initChanged), (QStringList{QStringLiteral("Caption"), QStringLiteral("Value"),
                                               QStringLiteral("Font"), QStringLiteral("BackColor"),
                                               QStringLiteral("ForeColor")}));
    // The default back colour is the system ButtonFace colour, translated.
    QCOMPARE(fresh.BackColor(), platform::OleTranslateColor(platform::SysColor::ButtonFace));
}

void tst_xpcheckbox::deletedByItsHostDuringAClick_data()
{
    QTest::addColumn<QString>("event"); // the event the host answers by deleting the box
    QTest::addColumn<QString>("part");  // where the click lands
    QTest::addColumn<int>("clicks");    // Click raised before the box went
    // MouseUp comes before Click, so deleting on MouseUp leaves 0 clicks; deleting on Click or
    // PropertyChanged leaves 1, since Value's report follows Click.
    QTest::newRow("MouseUp") << "MouseUp"
                             << "control" << 0;
    QTest::newRow("Click") << "Click"
                           << "control" << 1;
    QTest::newRow("Click on the picture") << "Click"
                                          << "picture" << 1;
    QTest::newRow("Click on the caption") << "Click"
                                          << "caption" << 1;
    QTest::newRow("PropertyChanged") << "PropertyChanged"
                                     << "control" << 1;
}

void tst_xpcheckbox::deletedByItsHostDuringAClick()
{
    QFETCH(QString, event);
    QFETCH(QString, part);
    QFETCH(int, clicks);
    // A QPointer turns null when the box is deleted, so the test can check the deletion without a
    // dangling pointer.
    const QPointer<xpcheckbox> box = m_box;
    QWidget *target = m_box;
    QPoint at(60, 8);
    if (part != QLatin1String("control")) {
        target = part == QLatin1String("picture")
                     ? static_cast<QWidget *>(m_box->findChild<xp::PictureView *>())
                     : static_cast<QWidget *>(m_box->findChild<xp::CaptionLabel *>());
        at = QPoint(3, 3);
    }
    int clicked = 0;
    // Connected before the deleting handler, so Qt runs the count first when Click is raised.
    connect(m_box, &xpcheckbox::Click, this, [&] { ++clicked; });
    const auto remove = [&] {
        // Deletes the box from inside its own signal; the click must finish without the box being
        // used after that.
        delete box.data();
    };
    if (event == QLatin1String("MouseUp"))
        connect(m_box, &xpcheckbox::MouseUp, this, remove);
    else if (event == QLatin1String("Click"))
        connect(m_box, &xpcheckbox::Click, this, remove);
    else
        connect(m_box, &xpcheckbox::PropertyChanged, this, remove);
    // The box is about to go; cleanup deletes only the host, which no longer lists it.
    m_box = nullptr;

    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    QVERIFY(!box);
    // Shows whether Click was raised before the box was deleted.
    QCOMPARE(clicked, clicks);
}

// Builds the application object and runs every private slot as a test; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_xpcheckbox)
#include "tst_xpcheckbox.moc"
