// The drawn radio button: one selection among the radio buttons of a parent, Click before
// the values change, the looks from the pointer, disabling, and persisted properties.

#include "controls/xpparts.h"
#include "controls/xpradiobutton.h"
#include "platform/pictures.h"
#include "tests/optionlook.h"
#include "tests/xpinput.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using platform::RGB;

namespace {

// A picture of the radio button, as the control loads it.
QImage picture(int index)
{
    // The index fills %1 in the resource name, so 0 to kPictures - 1 name the same pictures that
    // shownPicture reports by number and that p(...)->picture() is compared against.
    return platform::LoadPicture(QStringLiteral(":/controls/art/xpradiobutton_%1.png").arg(index));
}

} // namespace

// Each test gets a fresh shown host holding three radio buttons stacked 25 pixels apart, plus a
// FakePointer; cleanup deletes both, so nothing a test changes carries over to the next.
class tst_xpradiobutton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void artwork();
    void clickSelectsOneOfTheParent();
    void clickOnTheSelectedOneSelectsItAgain();
    void cellFromState_data();
    void cellFromState();
    void looksFromThePointer();
    void movesOverTheBulletCountAtItsCorner();
    void quickDragOutsideEndsAtTheNextTick();
    void disablingSelected();
    void changesAreReportedBeforeTheyShow();
    void persistence_data();
    void persistence();
    void hostChangesTheGroupDuringAClick_data();
    void hostChangesTheGroupDuringAClick();

private:
    // Parent of the three buttons and of any button a test adds, so deleting it in cleanup also
    // deletes those.
    QWidget *m_host = nullptr;
    // Button i sits at y = 10 + 25 * i and is 17 pixels high, so the point (50, 8) given to any
    // button is inside it and (50, 30) is below it.
    std::array<xpradiobutton *, 3> m_radio{};
    FakePointer *m_pointer = nullptr;
};

void tst_xpradiobutton::init()
{
    m_pointer = new FakePointer;
    m_host = new QWidget;
    m_host->resize(300, 120);
    // The object names xpradiobutton1 to 3 matter: after InitProperties the first button's caption
    // becomes its own name.
    for (int i = 0; i < 3; ++i) {
        m_radio[size_t(i)] = new xpradiobutton(m_host);
        m_radio[size_t(i)]->setObjectName(QStringLiteral("xpradiobutton%1").arg(i + 1));
        m_radio[size_t(i)]->setGeometry(10, 10 + 25 * i, 120, 17);
        m_radio[size_t(i)]->setCaption(QStringLiteral("选项%1").arg(i + 1));
    }
    m_host->show();
    // Pointer events and the hover's timed end are only checked once the window is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_xpradiobutton::cleanup()
{
    // The host goes first, so its buttons are gone before the pointer they may still refer to.
    delete m_host;
    delete m_pointer;
}

void tst_xpradiobutton::artwork()
{
    for (int i = 0; i < xpradiobutton::kPictures; ++i) {
        const QImage img = picture(i);
        QCOMPARE(img.size(), QSize(13, 13));
        // Pixel (0, 0) must be fully transparent, which a square picture would fail.
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0); // round: the corners are clear
        const QColor centre(img.pixel(6, 6));
        // Pictures 4 to 6 must pass the green test and 7 must not, while the next check still
        // requires 7 to differ from 3 at the centre.
        const bool dot = i == 4 || i == 5 || i == 6; // green dot; grey when disabled
        QVERIFY2((centre.green() > centre.red() + 40) == dot, qPrintable(QString::number(i)));
    }
    QVERIFY(picture(7).pixel(6, 6) != picture(3).pixel(6, 6));
    // In each value's four looks: the hot one has an orange rim inside the outline, the
    // pressed one is darker than the normal one.
    const auto rim = [&](int index) {
        return QColor(picture(index).pixel(2, 6));
    };
    // Bases 0 and 4 start the False and True groups; within a group +1 is hot and +2 is pressed,
    // as in cellFromState_data.
    for (int base : {0, 4}) {
        const QString where = QString::number(base);
        QVERIFY2(rim(base + 1).red() > rim(base + 1).blue() + 60, qPrintable(where));
        QVERIFY2(rim(base).red() < rim(base).blue() + 20, qPrintable(where));
        QVERIFY2(rim(base + 2).lightness() < rim(base).lightness() - 10, qPrintable(where));
    }
}

void tst_xpradiobutton::clickSelectsOneOfTheParent()
{
    // A radio button on another parent is not touched.
    QWidget other(m_host);
    auto *elsewhere = new xpradiobutton(&other);
    elsewhere->setValue(-1);
    // Button 2 (index 1) starts selected, so the click on index 2 must move the selection from it.
    m_radio[1]->setValue(-1);

    QList<short> seen;
    // The handler reads all three values while Click runs; {0, -1, 0} shows Click comes before any
    // value changes, with index 1 still selected and index 2 not yet.
    connect(m_radio[2], &xpradiobutton::Click, this, [&] {
        for (xpradiobutton *r : m_radio)
            seen << r->Value();
    });
    QTest::mouseClick(m_radio[2], Qt::LeftButton, {}, QPoint(50, 8));
    QCOMPARE(seen, (QList<short>{0, -1, 0}));
    QCOMPARE(m_radio[0]->Value(), short(0));
    QCOMPARE(m_radio[1]->Value(), short(0));
    QCOMPARE(m_radio[2]->Value(), short(-1));
    // The shown picture number and the drawn image agree: index 1 drops to 0 (False, normal) and
    // index 2 shows 4 (True, normal).
    QCOMPARE(m_radio[1]->shownPicture(), 0);
    QCOMPARE(m_radio[2]->shownPicture(), 4);
    QCOMPARE(p(m_radio[2])->picture(), picture(4));
    QCOMPARE(elsewhere->Value(), short(-1));

    // The bullet and the caption take clicks too.
    QTest::mouseClick(m_radio[0]->findChild<xp::PictureView *>(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_radio[0]->Value(), short(-1));
    QCOMPARE(m_radio[2]->Value(), short(0));
    QTest::mouseClick(m_radio[1]->findChild<xp::CaptionLabel *>(), Qt::LeftButton, {},
                      QPoint(2, 2));
    QCOMPARE(m_radio[1]->Value(), short(-1));
    QCOMPARE(m_radio[0]->Value(), short(0));
}

void tst_xpradiobutton::clickOnTheSelectedOneSelectsItAgain()
{
    m_radio[0]->setValue(-1);
    QSignalSpy changed(m_radio[0], &xpradiobutton::PropertyChanged);
    // Clicking the already selected button still reports Value twice and ends with it selected and
    // showing picture 4.
    QTest::mouseClick(m_radio[0], Qt::LeftButton, {}, QPoint(50, 8));
    QCOMPARE(keysOf(changed), (QStringList{QStringLiteral("Value"), QStringLiteral("Value")}));
    QCOMPARE(m_radio[0]->Value(), short(-1));
    QCOMPARE(m_radio[0]->shownPicture(), 4);
}

// The picture, worked out from the value and the pointer's look: True (-1) and False (0) pick
// the four pictures, disabled wins over every look, pressed over hot; other values show none.
void tst_xpradiobutton::cellFromState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<short>("value");
    QTest::addColumn<int>("picture");
    QTest::newRow("false") << true << false << false << short(0) << 0;
    QTest::newRow("false, hot") << true << false << true << short(0) << 1;
    QTest::newRow("false, pressed over hot") << true << true << true << short(0) << 2;
    QTest::newRow("false, disabled") << false << false << true << short(0) << 3;
    QTest::newRow("true") << true << false << false << short(-1) << 4;
    QTest::newRow("true, hot") << true << false << true << short(-1) << 5;
    QTest::newRow("true, pressed") << true << true << false << short(-1) << 6;
    QTest::newRow("true, disabled over pressed") << false << true << false << short(-1) << 7;
    QTest::newRow("1 is not true") << true << false << false << short(1) << -1;
}

void tst_xpradiobutton::cellFromState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hot);
    QFETCH(short, value);
    QFETCH(int, picture);
    // The rows fit a group start plus a look offset: True hot gives 4 + 1 = 5, False pressed gives
    // 0 + 2 = 2.
    QCOMPARE(xpradiobutton::cellFor(enabled, down, hot, xpradiobutton::pictureBaseFor(value)),
             picture);
}

void tst_xpradiobutton::looksFromThePointer()
{
    xpradiobutton *r = m_radio[0];
    QSignalSpy outSpy(r, &xpradiobutton::MouseOut);
    // A move without buttons shows the hot look (1); the same move with the left button held shows
    // pressed (2).
    m_pointer->move(r, QPoint(50, 8));
    QCOMPARE(r->shownPicture(), 1);
    m_pointer->move(r, QPoint(50, 8), Qt::LeftButton);
    QCOMPARE(r->shownPicture(), 2);
    outSpy.clear();
    m_pointer->at(r, QPoint(50, 30));
    // QTRY_COMPARE because the hover ends after a wait rather than at once, and only then does the
    // picture go back to 0.
    QTRY_COMPARE(outSpy.count(), 1);
    QCOMPARE(r->shownPicture(), 0);
    // After 40 ms there must still be a single MouseOut, so the end of a hover is reported once.
    QTest::qWait(40);
    QCOMPARE(outSpy.count(), 1);

    // The same looks on a selected button are the True group's: hot 5, pressed 6.
    r->setValue(-1);
    m_pointer->move(r, QPoint(50, 8));
    QCOMPARE(r->shownPicture(), 5);
    QTest::mousePress(r, Qt::LeftButton, {}, QPoint(50, 8));
    QCOMPARE(r->shownPicture(), 6);
}

void tst_xpradiobutton::movesOverTheBulletCountAtItsCorner()
{
    xpradiobutton *r = m_radio[0];
    QList<QPointF> moves;
    // x and y arrive by reference; the test records what the button reports, not what the pointer
    // did.
    connect(r, &xpradiobutton::MouseMove, this,
            [&](short &, short &, float &x, float &y) { moves << QPointF(x, y); });
    auto *bullet = r->findChild<xp::PictureView *>();
    m_pointer->move(bullet, QPoint(9, 9));
    auto *caption = r->findChild<xp::CaptionLabel *>();
    m_pointer->move(caption, QPoint(5, 5));
    // Moves over the bullet at (9, 9) and the caption at (5, 5) are reported as each child's
    // top-left corner in the button, and the button turns hot.
    QCOMPARE(moves, (QList<QPointF>{QPointF(bullet->pos()), QPointF(caption->pos())}));
    QCOMPARE(r->shownPicture(), 1);
}

// Moves that keep coming while the pointer is outside do not hold the hover's end back.
void tst_xpradiobutton::quickDragOutsideEndsAtTheNextTick()
{
    xpradiobutton *r = m_radio[0];
    QSignalSpy outSpy(r, &xpradiobutton::MouseOut);
    // Press inside first so the drag starts from the pressed look (2).
    QTest::mousePress(r, Qt::LeftButton, {}, QPoint(50, 8));
    m_pointer->move(r, QPoint(50, 8), Qt::LeftButton);
    QCOMPARE(r->shownPicture(), 2);
    outSpy.clear();
    // The helper must confirm that a move outside does not restart Timer1's countdown; otherwise
    // the loop below could keep the hover alive.
    QVERIFY(FakePointer::moveKeepsCountdown(r, Timer1(r), QPoint(50, 40), Qt::LeftButton));
    const int moves = m_pointer->dragOutsideUntil(
        r, QPoint(50, 40), [&] { return outSpy.count() == 1 && r->shownPicture() == 0; });
    // The hover must have ended, with one MouseOut and picture 0, after at least one and at most
    // ten outside moves.
    QVERIFY2(moves > 0 && moves <= 10, qPrintable(QString::number(moves))); // 20 ms of moves
}

void tst_xpradiobutton::disablingSelected()
{
    xpradiobutton *r = m_radio[0];
    r->setValue(-1);
    // Disabled wins: a selected button shows 7 and the caption turns grey; enabling again restores
    // 4 and a black caption.
    r->setEnabled(false);
    QCOMPARE(r->shownPicture(), 7);
    QCOMPARE(lbl(r)->textColor(), QColor(161, 161, 146));
    r->setEnabled(true);
    QCOMPARE(r->shownPicture(), 4);
    QCOMPARE(lbl(r)->textColor(), QColor(0, 0, 0));
}

// BackColor and ForeColor report their change before it shows: a host's handler of the report
// still sees the old background and caption colour.
void tst_xpradiobutton::changesAreReportedBeforeTheyShow()
{
    auto *c = m_radio[0];
    QCOMPARE(lookSeenByChangeReports(c), (QStringList{QStringLiteral("BackColor c8c8c8 #000000"),
                                                      QStringLiteral("ForeColor ffffff #000000")}));
    // Once the reports are handled, the caption does show its new colour.
    QCOMPARE(lbl(c)->textColor(), QColor(128, 0, 0));
}

void tst_xpradiobutton::persistence_data()
{
    QTest::addColumn<short>("value");
    QTest::addColumn<int>("picture");
    // A selected, disabled copy shows 7; value 5 belongs to no group, so the copy keeps the
    // picture 0 it had when created.
    QTest::newRow("selected") << short(-1) << 7;
    QTest::newRow("a value of neither kind") << short(5) << 0;
}

void tst_xpradiobutton::persistence()
{
    QFETCH(short, value);
    QFETCH(int, picture);
    xpradiobutton *r = m_radio[0];
    // Resetting gives the caption the object's name, and a button holding only defaults writes an
    // empty bag.
    r->InitProperties();
    QCOMPARE(r->Caption(), QStringLiteral("xpradiobutton1"));
    platform::PropertyBag bag;
    r->WriteProperties(bag);
    QCOMPARE(bag.count(), 0);

    r->setValue(value);
    r->setEnabled(false);
    r->setForeColor(QColor(0, 0, 192));
    r->setBackColor(QColor(240, 232, 216));
    r->WriteProperties(bag);
    // Each of the four settings changed from its default adds one entry.
    QCOMPARE(bag.count(), 4);

    auto *copy = new xpradiobutton(m_host);
    copy->setObjectName(QStringLiteral("xpradiobutton9"));
    QSignalSpy changed(copy, &xpradiobutton::PropertyChanged);
    // The copy reports Value first, then Caption, Font, BackColor and ForeColor, including Caption
    // and Font, which were not changed on the source.
    copy->ReadProperties(bag);
    QCOMPARE(keysOf(changed), (QStringList{QStringLiteral("Value"), QStringLiteral("Caption"),
                                           QStringLiteral("Font"), QStringLiteral("BackColor"),
                                           QStringLiteral("ForeColor")}));
    QCOMPARE(copy->Value(), value);
    // The caption comes from the copy's own name, so the bag does not carry it.
    QCOMPARE(copy->Caption(), QStringLiteral("xpradiobutton9")); // the name: not stored
    QVERIFY(!copy->isEnabled());
    QCOMPARE(copy->ForeColor(), QColor(0, 0, 192));
    QCOMPARE(copy->BackColor(), QColor(240, 232, 216));
    // A value of neither kind keeps the picture shown before it, even when disabled.
    QCOMPARE(copy->shownPicture(), picture);
}

void tst_xpradiobutton::hostChangesTheGroupDuringAClick_data()
{
    // A host answers one button's event by deleting a button and adding a new one to the
    // parent; the third button is clicked while the second is selected.
    QTest::addColumn<int>("raiser");
    QTest::addColumn<bool>("onClick"); // Click, else the first PropertyChanged
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected"); // the one selected after the click; -1: none
    // Click comes before any value changes, so deleting the clicked button there leaves the second
    // one selected.
    QTest::newRow("clicked one deleted by its Click") << 2 << true << 2 << 1;
    QTest::newRow("clicked one deleted when cleared") << 2 << false << 2 << -1;
    // When the first button's report deletes the second, the click still completes and the third
    // ends up selected.
    QTest::newRow("a cleared one deletes the next") << 0 << false << 1 << 2;
    QTest::newRow("a cleared one deletes the clicked one") << 0 << false << 2 << -1;
}

void tst_xpradiobutton::hostChangesTheGroupDuringAClick()
{
    QFETCH(int, raiser);
    QFETCH(bool, onClick);
    QFETCH(int, deleted);
    QFETCH(int, selected);
    // QPointer turns a button deleted by the handler into null, so the checks below can test for
    // it instead of touching freed memory.
    const std::array<QPointer<xpradiobutton>, 3> radio{m_radio[0], m_radio[1], m_radio[2]};
    radio[1]->setValue(-1);
    xpradiobutton *added = nullptr;
    // Guarded by added so the answer runs once, although PropertyChanged can arrive several times
    // during one click.
    const auto answer = [&] {
        if (added)
            return;
        delete radio.at(size_t(deleted)).data();
        added = new xpradiobutton(m_host);
    };
    if (onClick)
        connect(radio.at(size_t(raiser)), &xpradiobutton::Click, this, answer);
    else
        connect(radio.at(size_t(raiser)), &xpradiobutton::PropertyChanged, this, answer);

    QTest::mouseClick(radio[2], Qt::LeftButton, {}, QPoint(50, 8));
    QVERIFY(added);
    // A button added to the parent in the middle of a click stays unselected.
    QCOMPARE(added->Value(), short(0));
    for (int i = 0; i < 3; ++i) {
        const QPointer<xpradiobutton> &r = radio.at(size_t(i));
        // Exactly the deleted button is gone; every survivor is selected only if it is the
        // expected one.
        QCOMPARE(bool(r), i != deleted);
        if (r)
            QCOMPARE(r->Value(), short(i == selected ? -1 : 0));
    }
}

QTEST_MAIN(tst_xpradiobutton)
#include "tst_xpradiobutton.moc"
