// The drawn command button: nine-slice painting, its looks driven by mouse events and the
// pointer, caption placement, keys, and its persisted properties.

#include "controls/xpcmdbutton.h"
#include "controls/xpparts.h"
#include "tests/xpinput.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using platform::RGB;

namespace {

// The button's size in init. Points outside it are built from these, so kW + 20 is 20 pixels right
// of the face and (kW, kH) is one past its last pixel (88, 24).
constexpr int kW = 89;
constexpr int kH = 25;

// Which of the nine slices a pixel belongs to, for a face w x h with a 3-pixel frame:
// 0 1 2 / 3 4 5 / 6 7 8 from the top-left.
int sliceAt(int x, int y, int w, int h)
{
    // The first and last three columns are frame, so with w = 18, x = 15 gives column 2 and x = 14
    // gives column 1. If w is below 6 the two tests overlap, and the x < 3 test wins because it is
    // checked first.
    const int col = x < 3 ? 0 : x >= w - 3 ? 2 : 1;
    const int row = y < 3 ? 0 : y >= h - 3 ? 2 : 1;
    return row * 3 + col;
}

QRgb tileColour(int cell, int slice)
{
    // Red steps by 40 per cell and green by 25 per slice, with blue fixed. Cell 4, slice 8 gives
    // qRgb(180, 210, 100), and every pair for cells 0..4 and slices 0..8 stays within 0..255 and
    // differs from every other.
    return qRgb(20 + 40 * cell, 10 + 25 * slice, 100);
}

// Five 18 x 21 cells, each made of nine flat tiles in colours unique to cell and slice: a
// source rectangle one pixel off shows a neighbour's colour inside a slice.
QImage tileSprite()
{
    // The five 18-pixel cells lie side by side, making 90 wide. init and artworkShowsTheLooks hand
    // a picture of this size to PictureClip with 1 and 5.
    QImage img(90, 21, QImage::Format_ARGB32);
    for (int cell = 0; cell < 5; ++cell)
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 18; ++x)
                img.setPixel(cell * 18 + x, y, tileColour(cell, sliceAt(x, y, 18, 21)));
    return img;
}

// The parts, found by their object names: the caption and the hover timer.
const xp::CaptionLabel *lbl(const xpcmdbutton *b)
{
    // FindDirectChildrenOnly limits the search to the button's own children, so a deeper widget
    // with the same name is never returned.
    return b->findChild<xp::CaptionLabel *>(QStringLiteral("lbl"), Qt::FindDirectChildrenOnly);
}

const QTimer &Timer1(const xpcmdbutton *b)
{
    // The tests only read isActive() here, to tell whether the hover watch is running after a
    // move, a tick or a Leave.
    return *b->findChild<QTimer *>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
}

// The cell the surface shows, or -1 when its pixels are not exactly one tiled cell.
int cellShown(const xpcmdbutton &b)
{
    // The top-left pixel is always slice 0, where red is 20 + 40 * cell. Reversing that gives the
    // candidate cell, so red 180 gives cell 4.
    const int r = qRed(b.pixelAt(0, 0));
    const int cell = (r - 20) / 40;
    // Each pixel must match the candidate cell's colour for the slice it falls in at the button's
    // own size. A stretched edge or centre still passes, but a source rectangle one pixel off, a
    // blended pixel or a mix of cells returns -1. The mask drops the alpha that qRgb adds, because
    // pixelAt is compared without it.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixelAt(x, y) !=
                (tileColour(cell, sliceAt(x, y, b.width(), b.height())) & 0xFFFFFF))
                return -1;
    return cell;
}

} // namespace

// init builds a fresh host, button and pointer before every test function and row, and cleanup
// deletes them, so no look, timer or connection carries over from one test to the next.
class tst_xpcmdbutton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nineSlices_data();
    void nineSlices();
    void artworkShowsTheLooks();

    void looksFromMouse_data();
    void looksFromMouse();
    void hoverEndsOnceOutside_data();
    void hoverEndsOnceOutside();
    void dragOutAndBackIn();
    void leaveEndsHoverWithoutATick_data();
    void leaveEndsHoverWithoutATick();
    void quickDragOutsideEndsAtTheNextTick();
    void clickAfterRestingLook();
    void cellFromState_data();
    void cellFromState();
    void restingLookFromStateAndEnabled_data();
    void restingLookFromStateAndEnabled();
    void disablingGreysCaption();
    void changesAreReportedBeforeTheyShow();

    void keysArePassedOnWithoutClick_data();
    void keysArePassedOnWithoutClick();
    void captionStaysCentred_data();
    void captionStaysCentred();
    void captionForwardsTheMouse();

    void describesItsMembers();
    void persistence();
    void loadOrderAndDefaults();

private:
    // Owns the button as a child; deleting it in cleanup also deletes m_b and any buttons or
    // lambdas parented to the host.
    QWidget *m_host = nullptr;
    xpcmdbutton *m_b = nullptr;
    // Drives pointer moves and positions for the hover tests. It is not parented to anything, so
    // cleanup deletes it separately.
    FakePointer *m_pointer = nullptr;
};

void tst_xpcmdbutton::init()
{
    m_pointer = new FakePointer;
    m_host = new QWidget;
    m_host->setGeometry(100, 100, 200, 100);
    m_b = new xpcmdbutton(m_host);
    m_b->setObjectName(QStringLiteral("xpcmdbutton1"));
    m_b->setGeometry(10, 10, kW, kH);
    // The button's picture clip is replaced with the test sprite, so every painted pixel can be
    // traced back to a cell and a slice by cellShown.
    m_b->pc() = platform::PictureClip(tileSprite(), 1, 5);
    m_host->show();
    // The tests wait for the window to be exposed before painting, so pointer moves and grabs
    // reach a visible widget.
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    // Paints the resting face explicitly, so each test starts by showing cell 0.
    m_b->PaintRestingLook();
}

void tst_xpcmdbutton::cleanup()
{
    delete m_host;
    delete m_pointer;
}

void tst_xpcmdbutton::nineSlices_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("cell");
    // State 0 rests on cell 0 and state 1 on cell 4. The 18 x 21 row is the cell's own size, so
    // nothing is stretched, and the 361 x 73 row stretches both the edges and the centre.
    QTest::newRow("89x25 normal") << 0 << QSize(kW, kH) << 0;
    QTest::newRow("89x25 emphasised") << 1 << QSize(kW, kH) << 4;
    QTest::newRow("cell size, nothing stretched") << 0 << QSize(18, 21) << 0;
    QTest::newRow("361x73") << 0 << QSize(361, 73) << 0;
}

void tst_xpcmdbutton::nineSlices()
{
    QFETCH(int, state);
    QFETCH(QSize, size);
    QFETCH(int, cell);
    m_b->resize(size);
    // setState comes after the resize, so the face is repainted at the new size before cellShown
    // checks every pixel.
    m_b->setState(state);
    QCOMPARE(cellShown(*m_b), cell);
}

void tst_xpcmdbutton::artworkShowsTheLooks()
{
    // The shipped artwork from the resource file is checked by lightness and hue at fixed points,
    // not pixel by pixel, so small changes to the art still pass.
    const platform::PictureClip pc(QImage(QStringLiteral(":/controls/art/xpcmdbutton.png")), 1, 5);
    QCOMPARE(pc.Picture().size(), QSize(90, 21));
    const auto at = [&](int cell, int x, int y) {
        return QColor(pc.GraphicCell(cell).pixel(x, y));
    };
    // A dark outline on every face but the disabled one, which is pale.
    for (int cell : {0, 1, 3, 4})
        QVERIFY2(at(cell, 9, 0).lightness() < 80, qPrintable(QString::number(cell)));
    QVERIFY(at(2, 9, 0).lightness() > 150);
    // The pressed face is darker than the normal one.
    QVERIFY(at(1, 9, 5).lightness() < at(0, 9, 5).lightness());
    // The hot face has an orange inner rim, the emphasised face a blue one.
    const QColor hot = at(3, 9, 19);
    QVERIFY(hot.red() > 200 && hot.blue() < 80);
    const QColor emphasised = at(4, 9, 19);
    QVERIFY(emphasised.blue() > 200 && emphasised.red() < 150);
}

// Each step becomes one pointer action in looksFromMouse. The Held variants move with that button
// down, and MoveOutsideLeftHeld moves to (kW + 20, 12).
enum class Step {
    Move,
    MoveLeftHeld,
    MoveRightHeld,
    MoveOutsideLeftHeld,
    PressLeft,
    PressRight,
    ReleaseLeft
};
// QFETCH can carry a QList<Step> column only after the list type is declared to the meta-type
// system.
Q_DECLARE_METATYPE(QList<Step>)

void tst_xpcmdbutton::looksFromMouse_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("moves"); // MouseMove events raised
    // The moves column counts MouseMove signals. A press with no move before it gives 0, and a
    // move outside while the left button is held gives none either.
    QTest::newRow("move: hot") << 0 << QList<Step>{Step::Move} << 3 << 1;
    QTest::newRow("move with left held: pressed") << 0 << QList<Step>{Step::MoveLeftHeld} << 1 << 1;
    QTest::newRow("move with right held: hot") << 0 << QList<Step>{Step::MoveRightHeld} << 3 << 1;
    QTest::newRow("left press: pressed") << 0 << QList<Step>{Step::Move, Step::PressLeft} << 1 << 1;
    QTest::newRow("right press: pressed") << 0 << QList<Step>{Step::PressRight} << 1 << 0;
    QTest::newRow("release: resting, not hot")
        << 0 << QList<Step>{Step::Move, Step::PressLeft, Step::ReleaseLeft} << 0 << 1;
    QTest::newRow("release in state 1: emphasised")
        << 1 << QList<Step>{Step::Move, Step::PressLeft, Step::ReleaseLeft} << 4 << 1;
    QTest::newRow("move outside while held: nothing raised or painted")
        << 0 << QList<Step>{Step::PressLeft, Step::MoveOutsideLeftHeld} << 1 << 0;
    QTest::newRow("hot again after release and move")
        << 0 << QList<Step>{Step::PressLeft, Step::ReleaseLeft, Step::Move} << 3 << 1;
}

void tst_xpcmdbutton::looksFromMouse()
{
    QFETCH(int, state);
    QFETCH(QList<Step>, steps);
    QFETCH(int, cell);
    QFETCH(int, moves);
    m_b->setState(state);
    int moveCount = 0;
    // The lambda captures moveCount by reference and only lives as long as m_b, which cleanup
    // deletes before the counter goes out of scope.
    connect(m_b, &xpcmdbutton::MouseMove, this, [&] { ++moveCount; });
    const QPoint inside(40, 12);
    for (Step step : steps) {
        switch (step) {
        case Step::Move:
            m_pointer->move(m_b, inside);
            break;
        case Step::MoveLeftHeld:
            m_pointer->move(m_b, inside, Qt::LeftButton);
            break;
        case Step::MoveRightHeld:
            m_pointer->move(m_b, inside, Qt::RightButton);
            break;
        case Step::MoveOutsideLeftHeld:
            m_pointer->move(m_b, QPoint(kW + 20, 12), Qt::LeftButton);
            break;
        case Step::PressLeft:
            QTest::mousePress(m_b, Qt::LeftButton, {}, inside);
            break;
        case Step::PressRight:
            QTest::mousePress(m_b, Qt::RightButton, {}, inside);
            break;
        case Step::ReleaseLeft:
            QTest::mouseRelease(m_b, Qt::LeftButton, {}, inside);
            break;
        }
    }
    // The cell the button reports and the pixels it painted must agree, so a look that is recorded
    // but never painted fails the test.
    QCOMPARE(m_b->shownCell(), cell);
    QCOMPARE(cellShown(*m_b), cell);
    QCOMPARE(moveCount, moves);
}

void tst_xpcmdbutton::hoverEndsOnceOutside_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("outside");
    QTest::addColumn<int>("resting");
    // Each row pairs a point just outside one edge with the resting cell for its state: state 1
    // rests on 4 and state 0 on 0.
    QTest::newRow("left of it") << 0 << QPoint(-1, 5) << 0;
    QTest::newRow("below it, state 1") << 1 << QPoint(5, kH + 1) << 4;
    QTest::newRow("right of it") << 0 << QPoint(kW + 1, 5) << 0;
}

void tst_xpcmdbutton::hoverEndsOnceOutside()
{
    QFETCH(int, state);
    QFETCH(QPoint, outside);
    QFETCH(int, resting);
    m_b->setState(state);
    QVERIFY(!Timer1(m_b).isActive()); // stopped until the first move
    QSignalSpy outSpy(m_b, &xpcmdbutton::MouseOut);
    // The first move starts the hover watch and shows hot cell 3.
    m_pointer->move(m_b, QPoint(10, 10));
    QCOMPARE(m_b->shownCell(), 3);
    QVERIFY(Timer1(m_b).isActive());
    // The control's far edges count as inside.
    m_pointer->at(m_b, QPoint(kW, kH));
    QTest::qWait(40);
    QCOMPARE(outSpy.count(), 0);
    QCOMPARE(m_b->shownCell(), 3);

    m_pointer->at(m_b, outside);
    // QTRY_COMPARE polls until the watch notices the pointer outside. Then the resting cell must
    // be both reported and painted, and the timer stopped.
    QTRY_COMPARE(outSpy.count(), 1);
    QCOMPARE(m_b->shownCell(), resting);
    QCOMPARE(cellShown(*m_b), resting);
    QVERIFY(!Timer1(m_b).isActive());
    // A second wait shows that MouseOut is not raised again once the timer has stopped.
    QTest::qWait(40);
    QCOMPARE(outSpy.count(), 1);
}

void tst_xpcmdbutton::leaveEndsHoverWithoutATick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("mouseOuts");
    QTest::addColumn<int>("cell");
    // kW + 2 is off the face, so Leave ends the hover. kW is the column just past the face, which
    // still counts as inside, so hot stays and the watch keeps running.
    QTest::newRow("left the button") << QPoint(kW + 2, 10) << 1 << 0;
    // Qt's Leave comes on the column one past the face, which still counts as inside.
    QTest::newRow("one column past the face") << QPoint(kW, 10) << 0 << 3;
}

// The window system's Leave brings the hover's end forward: the posted look runs before any
// tick of the watch could (posted events alone are delivered, no timer runs).
void tst_xpcmdbutton::leaveEndsHoverWithoutATick()
{
    QFETCH(QPoint, at);
    QFETCH(int, mouseOuts);
    QFETCH(int, cell);
    QSignalSpy outSpy(m_b, &xpcmdbutton::MouseOut);
    m_pointer->move(m_b, QPoint(10, 10));
    QCOMPARE(m_b->shownCell(), 3);
    m_pointer->at(m_b, at);
    // Leave is sent synchronously. Then only posted MetaCall events, which are queued invocations,
    // are delivered, so a timer tick cannot produce what is checked next.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_b, &leave);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(outSpy.count(), mouseOuts);
    QCOMPARE(m_b->shownCell(), cell);
    // The timer is still running only in the row where the pointer still counts as inside.
    QCOMPARE(Timer1(m_b).isActive(), mouseOuts == 0);
}

void tst_xpcmdbutton::dragOutAndBackIn()
{
    QSignalSpy outSpy(m_b, &xpcmdbutton::MouseOut);
    QSignalSpy clickSpy(m_b, &xpcmdbutton::Click);
    QTest::mousePress(m_b, Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(m_b->shownCell(), 1);
    // The first move with the button held starts the timer. The face stays pressed until a tick
    // finds the pointer outside at x = -30.
    m_pointer->move(m_b, QPoint(-30, 10), Qt::LeftButton); // the move starts the timer
    QCOMPARE(m_b->shownCell(), 1);
    QTRY_COMPARE(outSpy.count(), 1);
    QCOMPARE(m_b->shownCell(), 0);
    // Coming back in with the left button held brings the pressed look back at once, without
    // waiting for a tick.
    m_pointer->move(m_b, QPoint(20, 10), Qt::LeftButton);
    QCOMPARE(m_b->shownCell(), 1);
    QTest::mouseRelease(m_b, Qt::LeftButton, {}, QPoint(20, 10));
    // Releasing inside after the round trip gives exactly one Click, and MouseOut is not raised a
    // second time.
    QCOMPARE(clickSpy.count(), 1);
    QCOMPARE(outSpy.count(), 1);
}

// Moves that keep coming while the pointer is outside do not hold the hover's end back.
void tst_xpcmdbutton::quickDragOutsideEndsAtTheNextTick()
{
    QSignalSpy outSpy(m_b, &xpcmdbutton::MouseOut);
    QTest::mousePress(m_b, Qt::LeftButton, {}, QPoint(20, 10));
    m_pointer->move(m_b, QPoint(20, 10), Qt::LeftButton);
    // The helper must report true for a move outside with the button held. Then dragOutsideUntil
    // keeps moving outside until MouseOut has come once and cell 0 shows, and returns the number
    // of moves.
    QVERIFY(FakePointer::moveKeepsCountdown(m_b, Timer1(m_b), QPoint(-30, 10), Qt::LeftButton));
    const int moves = m_pointer->dragOutsideUntil(
        m_b, QPoint(-30, 10), [&] { return outSpy.count() == 1 && m_b->shownCell() == 0; });
    // Between 1 and 10 moves must be enough, so a steady stream of moves outside cannot keep
    // putting off the end of the hover.
    QVERIFY2(moves > 0 && moves <= 10, qPrintable(QString::number(moves))); // 20 ms of moves
}

void tst_xpcmdbutton::clickAfterRestingLook()
{
    QStringList order;
    int cellAtClick = -1;
    connect(m_b, &xpcmdbutton::MouseUp, this, [&] { order << QStringLiteral("MouseUp"); });
    connect(m_b, &xpcmdbutton::Click, this, [&] {
        order << QStringLiteral("Click");
        cellAtClick = m_b->shownCell();
    });
    m_pointer->move(m_b, QPoint(30, 10));
    // The move first makes the face hot. After the click, the resting cell 0 must already show
    // when Click runs, not hot cell 3, and MouseUp must come before Click.
    QTest::mouseClick(m_b, Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(order, (QStringList{QStringLiteral("MouseUp"), QStringLiteral("Click")}));
    QCOMPARE(cellAtClick, 0);

    // A release away from the button is no click; neither is the right button.
    order.clear();
    QTest::mousePress(m_b, Qt::LeftButton, {}, QPoint(30, 10));
    // The release at x = 129 is outside the face, so only MouseUp is recorded. MouseDown is not
    // connected yet, so the right-button click adds just its MouseUp.
    QTest::mouseRelease(m_b, Qt::LeftButton, {}, QPoint(kW + 40, 10));
    QTest::mouseClick(m_b, Qt::RightButton, {}, QPoint(30, 10));
    QCOMPARE(order, (QStringList{QStringLiteral("MouseUp"), QStringLiteral("MouseUp")}));

    // The second press of a double click raises nothing, paints nothing and gives no
    // second Click; only its release is passed on.
    order.clear();
    // From here on MouseDown is recorded too, so the expected list shows which events the double
    // click raises.
    connect(m_b, &xpcmdbutton::MouseDown, this, [&] { order << QStringLiteral("MouseDown"); });
    QTest::mouseClick(m_b, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseDClick(m_b, Qt::LeftButton, {}, QPoint(30, 10));
    // After the double click the resting face still shows; no pressed look was painted.
    QCOMPARE(m_b->shownCell(), 0);
    QTest::mouseRelease(m_b, Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(order, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp"),
                                 QStringLiteral("Click"), QStringLiteral("MouseUp")}));
}

// The cell shown, worked out from the button's state alone: disabled over every look, pressed
// over hot, and the resting cell State chose otherwise.
void tst_xpcmdbutton::cellFromState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<int>("restingCell");
    QTest::addColumn<int>("cell");
    // The rule being checked: disabled shows cell 2 over any look, pressed shows 1 even when hot,
    // hot shows 3, and otherwise the resting cell given is shown.
    QTest::newRow("resting, normal") << true << false << false << 0 << 0;
    QTest::newRow("resting, emphasised") << true << false << false << 4 << 4;
    QTest::newRow("hot") << true << false << true << 4 << 3;
    QTest::newRow("pressed") << true << true << false << 0 << 1;
    QTest::newRow("pressed over hot") << true << true << true << 4 << 1;
    QTest::newRow("disabled, resting") << false << false << false << 4 << 2;
    QTest::newRow("disabled over pressed") << false << true << false << 0 << 2;
    QTest::newRow("disabled over hot") << false << false << true << 0 << 2;
}

void tst_xpcmdbutton::cellFromState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hot);
    QFETCH(int, restingCell);
    QFETCH(int, cell);
    // cellFor is static and takes the resting cell as a short, so the int column is narrowed here.
    QCOMPARE(int(xpcmdbutton::cellFor(enabled, down, hot, short(restingCell))), cell);
}

void tst_xpcmdbutton::restingLookFromStateAndEnabled_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("restingCell");
    // Only states 0 and 1 change the resting cell. State 2 or -5 leaves the previous one, and
    // disabling shows cell 2 while the resting cell stays.
    QTest::newRow("state 1") << QList<int>{1} << true << 4 << 4;
    QTest::newRow("state 1 then 2 keeps emphasised") << QList<int>{1, 2} << true << 4 << 4;
    QTest::newRow("state 1 then 0") << QList<int>{1, 0} << true << 0 << 0;
    QTest::newRow("state 0 then -5 keeps normal") << QList<int>{0, -5} << true << 0 << 0;
    QTest::newRow("disabled in state 1") << QList<int>{1} << false << 2 << 4;
    QTest::newRow("disabled, state 0") << QList<int>{0} << false << 2 << 0;
}

void tst_xpcmdbutton::restingLookFromStateAndEnabled()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, enabled);
    QFETCH(int, cell);
    QFETCH(int, restingCell);
    // Enabled is set before the states, so each setState repaint must keep the disabled face.
    m_b->setEnabled(enabled);
    for (int s : states)
        m_b->setState(s);
    // State returns the last value set even when that value left the resting cell unchanged, as
    // with 2 or -5.
    QCOMPARE(m_b->State(), states.last());
    QCOMPARE(m_b->RestingCell(), restingCell);
    QCOMPARE(cellShown(*m_b), cell);
}

void tst_xpcmdbutton::disablingGreysCaption()
{
    m_b->setCaption(QStringLiteral("搜索>>"));
    QSignalSpy changed(m_b, &xpcmdbutton::PropertyChanged);
    m_b->setEnabled(false);
    QCOMPARE(cellShown(*m_b), 2);
    // Disabled captions are grey (161, 161, 146), and enabling restores black.
    QCOMPARE(lbl(m_b)->textColor(), QColor(161, 161, 146));
    QVERIFY(!m_b->isEnabled());
    m_b->setEnabled(true);
    QCOMPARE(cellShown(*m_b), 0);
    QCOMPARE(lbl(m_b)->textColor(), QColor(0, 0, 0));
    // Each of the two setEnabled calls reports one PropertyChanged, and the first report's key is
    // Enabled.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Enabled"));
}

// State and Enabled report their change before the look follows: a host's handler of the
// report still sees the old face and caption colour.
void tst_xpcmdbutton::changesAreReportedBeforeTheyShow()
{
    QStringList seen;
    // Each report records its key, the cell painted when the handler runs, and the caption's red
    // value at that moment.
    connect(m_b, &xpcmdbutton::PropertyChanged, this, [&](const QString &key) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(key)
                    .arg(cellShown(*m_b))
                    .arg(lbl(m_b)->textColor().red());
    });
    m_b->setState(1);
    m_b->setEnabled(false);
    m_b->setEnabled(true);
    // Trace: setState(1) reports while cell 0 still shows. The first setEnabled reports while cell
    // 4, from state 1, shows and the caption is black. The second reports while the disabled cell
    // 2 and grey red 161 still show.
    QCOMPARE(seen, (QStringList{QStringLiteral("State 0 0"), QStringLiteral("Enabled 4 0"),
                                QStringLiteral("Enabled 2 161")}));
    QCOMPARE(cellShown(*m_b), 4);
    QCOMPARE(lbl(m_b)->textColor().red(), 0);
}

void tst_xpcmdbutton::keysArePassedOnWithoutClick_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keyCode");
    // KeyDown and KeyUp must carry these codes (32, 13 and 65) with shift 0.
    QTest::newRow("space") << int(Qt::Key_Space) << 32;
    QTest::newRow("enter") << int(Qt::Key_Return) << 13;
    QTest::newRow("letter") << int(Qt::Key_A) << 65;
}

void tst_xpcmdbutton::keysArePassedOnWithoutClick()
{
    QFETCH(int, key);
    QFETCH(int, keyCode);
    // Focus is needed for keyClick to deliver the key to the button.
    m_b->setFocus();
    QStringList events;
    connect(m_b, &xpcmdbutton::KeyDown, this, [&](short &code, short &shift) {
        events << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
    });
    connect(m_b, &xpcmdbutton::KeyPress, this,
            [&](short &ascii) { events << QStringLiteral("KeyPress %1").arg(ascii); });
    connect(m_b, &xpcmdbutton::KeyUp, this, [&](short &code, short &shift) {
        events << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift);
    });
    QSignalSpy clickSpy(m_b, &xpcmdbutton::Click);
    QTest::keyClick(m_b, Qt::Key(key));
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.at(0), QStringLiteral("KeyDown %1 0").arg(keyCode));
    // Only the position of KeyPress is checked, not the value it passes.
    QVERIFY(events.at(1).startsWith(QStringLiteral("KeyPress ")));
    QCOMPARE(events.at(2), QStringLiteral("KeyUp %1 0").arg(keyCode));
    // Neither Space nor Enter clicks the button; the keys are only passed on as events.
    QCOMPARE(clickSpy.count(), 0);
}

// The caption is centred on the button, fractions kept, and centred again after a new size or
// font; its label keeps to the text's own size. The button is 89 x 25 when the caption is set
// in 9 pt, then takes the row's size and font.
void tst_xpcmdbutton::captionStaysCentred_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("points");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QPoint>("labelAt");
    const QString wide = QStringLiteral("搜索>> 一个更长的标题");
    // Trace: a 24 x 12 label on an 89 x 25 button gives ((89 - 24) / 2, (25 - 12) / 2) = (32.5,
    // 6.5), and the label sits at the rounded point (33, 7). The wide caption gives -18.5, then
    // -19. At 100 x 30 it gives (-13, 9). The 200 x 21 label gives (-50, 4.5), then (-50, 5).
    QTest::newRow("short") << QStringLiteral("重置") << QSize(kW, kH) << 9.0 << QSize(24, 12)
                           << QPointF(32.5, 6.5) << QPoint(33, 7);
    QTest::newRow("wider than the button")
        << wide << QSize(kW, kH) << 9.0 << QSize(126, 12) << QPointF(-18.5, 6.5) << QPoint(-19, 7);
    QTest::newRow("new size") << wide << QSize(100, 30) << 9.0 << QSize(126, 12) << QPointF(-13, 9)
                              << QPoint(-13, 9);
    QTest::newRow("new size, then a larger font")
        << wide << QSize(100, 30) << 14.0 << QSize(200, 21) << QPointF(-50, 4.5) << QPoint(-50, 5);
}

void tst_xpcmdbutton::captionStaysCentred()
{
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(double, points);
    QFETCH(QSize, label);
    QFETCH(QPointF, place);
    QFETCH(QPoint, labelAt);
    // The caption is first measured in 9 pt, then the resize and the row's font must each centre
    // it again. The expected label sizes depend on how the installed font measures.
    m_b->letFont(platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 9)));
    m_b->setCaption(caption);
    m_b->resize(size);
    m_b->letFont(platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), points)));
    QCOMPARE(lbl(m_b)->size(), label);
    QCOMPARE(m_b->captionPos(), place);
    QCOMPARE(lbl(m_b)->pos(), labelAt);
    // The label is as wide as its text, rounded up to a whole pixel.
    QCOMPARE(lbl(m_b)->width(), int(std::ceil(lbl(m_b)->textSize().width())));
}

void tst_xpcmdbutton::captionForwardsTheMouse()
{
    m_b->setCaption(QStringLiteral("查询>>"));
    // This findChild searches recursively, unlike the helper lbl above.
    auto *lbl = m_b->findChild<xp::CaptionLabel *>();
    QVERIFY(lbl);
    QList<QPointF> downs;
    QList<QPointF> moves;
    connect(m_b, &xpcmdbutton::MouseDown, this,
            [&](short &, short &, float &x, float &y) { downs << QPointF(x, y); });
    connect(m_b, &xpcmdbutton::MouseMove, this,
            [&](short &, short &, float &x, float &y) { moves << QPointF(x, y); });
    QSignalSpy clickSpy(m_b, &xpcmdbutton::Click);

    // A move over the caption counts at the caption's own place.
    m_pointer->move(lbl, QPoint(2, 2));
    // A move over the caption is reported at captionPos, the caption's place in the button, not at
    // the pointer's point inside the label. It still makes the face hot.
    QCOMPARE(moves.value(0), m_b->captionPos());
    QCOMPARE(m_b->shownCell(), 3);
    // A press passes the caption's own coordinates, and the click counts.
    QTest::mouseClick(lbl, Qt::LeftButton, {}, QPoint(3, 4));
    // A press on the caption passes the label's own coordinates, (3, 4), unchanged.
    QCOMPARE(downs.value(0), QPointF(3, 4));
    QCOMPARE(clickSpy.count(), 1);
    QCOMPARE(m_b->shownCell(), 0);
    // Double clicking the caption gives no second press and no second Click.
    QTest::mouseDClick(lbl, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(lbl, Qt::LeftButton, {}, QPoint(3, 4));
    // Only the first click's press reached MouseDown, so the double click added neither a
    // MouseDown nor a Click.
    QCOMPARE(downs.size(), 1);
    QCOMPARE(clickSpy.count(), 1);
}

// The description a designer shows for State, reached through the meta-object as for the tab
// strip's members.
void tst_xpcmdbutton::describesItsMembers()
{
    const QMetaObject &meta = xpcmdbutton::staticMetaObject;
    // The description of State is stored as class info under the member's name, next to a State
    // property of the same name.
    const int index = meta.indexOfClassInfo("State");
    QVERIFY(index >= 0);
    QCOMPARE(QLatin1String(meta.classInfo(index).value()),
             QLatin1String("Returns/sets the state of the command button when mouse_out."));
    QVERIFY(meta.indexOfProperty("State") >= 0);
}

void tst_xpcmdbutton::persistence()
{
    // After InitProperties every property is at its default, so WriteProperties writes nothing.
    m_b->InitProperties();
    platform::PropertyBag empty;
    m_b->WriteProperties(empty);
    QCOMPARE(empty.count(), 0); // every property at its default

    m_b->setState(1);
    m_b->setEnabled(false);
    m_b->setCaption(QStringLiteral("搜索>>"));
    m_b->letFont(platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 9)));
    platform::PropertyBag bag;
    m_b->WriteProperties(bag);
    // The four values that differ from their defaults are written: State, Enabled, Caption and
    // Font.
    QCOMPARE(bag.count(), 4);

    xpcmdbutton copy(m_host);
    copy.setObjectName(QStringLiteral("xpcmdbutton2"));
    copy.ReadProperties(bag);
    QCOMPARE(copy.State(), 1);
    QVERIFY(!copy.isEnabled());
    QCOMPARE(copy.Caption(), QStringLiteral("搜索>>"));
    QVERIFY(copy.Font());
    QCOMPARE(*copy.Font(), platform::StdFont(QStringLiteral("宋体"), 9));
    // The font read back must also carry charset 134, beyond matching the StdFont above.
    QCOMPARE(copy.Font()->Charset(), short(134));
    // The copy shows the disabled cell 2, while its resting cell 4 comes from the saved state 1.
    QCOMPARE(copy.shownCell(), 2);
    QCOMPARE(copy.RestingCell(), 4);
}

void tst_xpcmdbutton::loadOrderAndDefaults()
{
    platform::PropertyBag bag;
    // The bag holds only a caption. Every other property must fall back to its default while
    // reading.
    bag.WriteProperty(QStringLiteral("CAPTION"), QStringLiteral("重置"));
    QSignalSpy changed(m_b, &xpcmdbutton::PropertyChanged);
    m_b->ReadProperties(bag);
    QStringList keys;
    for (const QList<QVariant> &args : changed)
        keys << args.at(0).toString();
    // ReadProperties reports State, Enabled, Caption and Font in that order, even for the keys
    // missing from the bag.
    QCOMPARE(keys, (QStringList{QStringLiteral("State"), QStringLiteral("Enabled"),
                                QStringLiteral("Caption"), QStringLiteral("Font")}));
    QCOMPARE(m_b->Caption(), QStringLiteral("重置"));
    QVERIFY(m_b->isEnabled());
    // With no font in the bag, the button takes the host's font.
    QCOMPARE(*m_b->Font(), platform::StdFont::fromQFont(m_host->font()));

    // A new button: Enabled, its name as caption, the host's font, in that order.
    xpcmdbutton fresh(m_host);
    fresh.setObjectName(QStringLiteral("xpcmdbutton3"));
    QSignalSpy initChanged(&fresh, &xpcmdbutton::PropertyChanged);
    fresh.InitProperties();
    keys.clear();
    for (const QList<QVariant> &args : initChanged)
        keys << args.at(0).toString();
    // InitProperties reports Enabled, Caption and Font in that order, and State is not among them.
    QCOMPARE(keys, (QStringList{QStringLiteral("Enabled"), QStringLiteral("Caption"),
                                QStringLiteral("Font")}));
    // The default caption is the object name set before InitProperties.
    QCOMPARE(fresh.Caption(), QStringLiteral("xpcmdbutton3"));
}

QTEST_MAIN(tst_xpcmdbutton)
#include "tst_xpcmdbutton.moc"
