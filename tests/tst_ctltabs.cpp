// The drawn tab strip: layout, drawing, selection by mouse, keys and setters, persistence.

#include "controls/ctlTabs.h"
#include "platform/fonts.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <climits>
#include <memory>
#include <stdexcept>

using platform::OLE_COLOR;
using platform::PropertyBag;
using platform::RECT;
using platform::RGB;
using platform::StdFont;

Q_DECLARE_METATYPE(platform::RECT)

namespace QTest {
template <> char *toString(const platform::RECT &r)
{
    return qstrdup(QByteArray::number(r.left) + ", " + QByteArray::number(r.top) + ", " +
                   QByteArray::number(r.right) + ", " + QByteArray::number(r.bottom));
}
} // namespace QTest

namespace {

constexpr OLE_COLOR kHostBack = RGB(0, 255, 0);
const QColor kBackground(0, 255, 0);
const QColor kInactive(128, 128, 255);
const QColor kActive(236, 233, 216); // button face
const QColor kHighlight(255, 255, 255);
const QColor kShadow(172, 168, 153);
const QColor kMarker(255, 0, 255);
constexpr int kWidth = 449; // ctlTabs1: 6735 x 4695 twips
constexpr int kHeight = 313;

// Stored settings: tabs of 90 x 20, designed colours, no captions (text stays out of pixels).
PropertyBag settings(short style = 0, short selected = 1, short tabs = 5)
{
    PropertyBag bag;
    bag.WriteProperty("tabwide", 90);
    bag.WriteProperty("tabhigh", 20);
    bag.WriteProperty("tabcount", QVariant::fromValue<qint16>(tabs));
    bag.WriteProperty("tabselected", QVariant::fromValue<qint16>(selected));
    bag.WriteProperty("tabstyle", QVariant::fromValue<qint16>(style));
    bag.WriteProperty("tabcolor", QVariant::fromValue<OLE_COLOR>(RGB(128, 128, 255)));
    bag.WriteProperty("tabcoloractive", QVariant::fromValue<OLE_COLOR>(0x8000000F));
    bag.WriteProperty("textcolor", QVariant::fromValue<OLE_COLOR>(RGB(255, 255, 255)));
    bag.WriteProperty("textcoloractive", QVariant::fromValue<OLE_COLOR>(RGB(128, 64, 0)));
    return bag;
}

// A strip of 449 x 313 in a host whose BackColor is green.
struct Fixture
{
    explicit Fixture(const PropertyBag &bag = settings())
    {
        host.setProperty("BackColor", QVariant::fromValue<OLE_COLOR>(kHostBack));
        host.resize(600, 400);
        strip = new ctlTabs(&host);
        strip->setGeometry(0, 0, kWidth, kHeight);
        strip->ReadProperties(bag);
        QObject::connect(strip, &ctlTabs::TabClick, strip, [this](short &OldTab, short &NewTab) {
            clicks.append({OldTab, NewTab});
            selectedSeen.append(strip->SelectedTab());
        });
        QObject::connect(strip, &ctlTabs::PropertyChanged, strip,
                         [this](const QString &key) { keys.append(key); });
    }
    QColor px(int x, int y) const { return QColor(strip->pixelAt(x, y)); }
    void mark() { strip->surface().setPixel(200, 150, kMarker.rgb()); }
    bool redrawn() const { return px(200, 150) != kMarker; }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               QEvent::Type type = QEvent::MouseButtonPress)
    {
        QMouseEvent e(type, QPointF(x, y), strip->mapToGlobal(QPointF(x, y)), button, button,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &e);
    }
    void move(int x, int y)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), strip->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &e);
    }
    // The host shown as the active window, so that the strip can take the focus; the window
    // system's first focus is taken back.
    bool activate()
    {
        host.show();
        host.activateWindow();
        const bool active = QTest::qWaitForWindowActive(&host);
        strip->clearFocus();
        return active && !strip->hasFocus();
    }
    bool focus()
    {
        if (!activate())
            return false;
        strip->setFocus(Qt::TabFocusReason);
        return strip->hasFocus();
    }
    bool key(int code)
    {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier);
        e.ignore();
        QCoreApplication::sendEvent(strip, &e);
        return e.isAccepted();
    }

    QWidget host;
    ctlTabs *strip = nullptr;
    QList<QPair<int, int>> clicks;
    QList<int> selectedSeen;
    QStringList keys;
};

using Clicks = QList<QPair<int, int>>;

// Every pixel of the rectangle (exclusive right and bottom) that is not `color`, as text.
QString strayPixels(const ctlTabs &s, const RECT &r, const QColor &color)
{
    QStringList stray;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (QColor(s.pixelAt(x, y)) != color)
                stray << QStringLiteral("(%1,%2)").arg(x).arg(y);
    return stray.mid(0, 8).join(' ');
}

} // namespace

class TstCtlTabs : public QObject
{
    Q_OBJECT

    // One row for each Style, and two damaged ones that are laid out and drawn as Style 0, of
    // the 449 x 313 strip with 5 tabs of 90 x 20. The layout: the body, the edge set of the
    // selected tab, the first and the last tab. The drawing, with tab 2 selected: a point where
    // the tab covers the body's border, a point of that border beside the tab and its colour,
    // and a point of the tab's outer border and its colour.
    static void styleRows()
    {
        QTest::addColumn<short>("style");
        QTest::addColumn<RECT>("body");
        QTest::addColumn<uint>("edges");
        QTest::addColumn<RECT>("first");
        QTest::addColumn<RECT>("last");
        QTest::addColumn<QPoint>("joined");
        QTest::addColumn<QPoint>("beside");
        QTest::addColumn<QColor>("bodyBorder");
        QTest::addColumn<QPoint>("outer");
        QTest::addColumn<QColor>("outerBorder");
        QTest::newRow("0 top, left end")
            << short(0) << RECT{0, 20, 449, 313} << 7u << RECT{0, 0, 91, 21}
            << RECT{360, 0, 451, 21} << QPoint(135, 20) << QPoint(225, 20) << kHighlight
            << QPoint(135, 0) << kHighlight;
        QTest::newRow("1 top, right end")
            << short(1) << RECT{0, 20, 449, 313} << 7u << RECT{-2, 0, 89, 21}
            << RECT{358, 0, 449, 21} << QPoint(133, 20) << QPoint(223, 20) << kHighlight
            << QPoint(133, 0) << kHighlight;
        QTest::newRow("2 bottom, left end")
            << short(2) << RECT{0, 0, 449, 293} << 13u << RECT{0, 292, 91, 313}
            << RECT{360, 292, 451, 313} << QPoint(135, 292) << QPoint(225, 292) << kShadow
            << QPoint(135, 312) << kShadow;
        QTest::newRow("3 bottom, right end")
            << short(3) << RECT{0, 0, 449, 293} << 13u << RECT{-2, 292, 89, 313}
            << RECT{358, 292, 449, 313} << QPoint(133, 292) << QPoint(223, 292) << kShadow
            << QPoint(133, 312) << kShadow;
        QTest::newRow("4 left, top end")
            << short(4) << RECT{90, 0, 449, 313} << 11u << RECT{0, 0, 91, 21}
            << RECT{0, 80, 91, 101} << QPoint(90, 30) << QPoint(90, 50) << kHighlight
            << QPoint(0, 30) << kHighlight;
        QTest::newRow("5 right, top end")
            << short(5) << RECT{0, 0, 359, 313} << 14u << RECT{358, 0, 449, 21}
            << RECT{358, 80, 449, 101} << QPoint(358, 30) << QPoint(358, 50) << kShadow
            << QPoint(448, 30) << kShadow;
        QTest::newRow("6 left, bottom end")
            << short(6) << RECT{90, 0, 449, 313} << 11u << RECT{0, 212, 91, 233}
            << RECT{0, 292, 91, 313} << QPoint(90, 242) << QPoint(90, 262) << kHighlight
            << QPoint(0, 242) << kHighlight;
        QTest::newRow("7 right, bottom end")
            << short(7) << RECT{0, 0, 359, 313} << 14u << RECT{358, 212, 449, 233}
            << RECT{358, 292, 449, 313} << QPoint(358, 242) << QPoint(358, 262) << kShadow
            << QPoint(448, 242) << kShadow;
        // Only a damaged store holds these.
        QTest::newRow("8 damaged") << short(8) << RECT{0, 20, 449, 313} << 7u << RECT{0, 0, 91, 21}
                                   << RECT{360, 0, 451, 21} << QPoint(135, 20) << QPoint(225, 20)
                                   << kHighlight << QPoint(135, 0) << kHighlight;
        QTest::newRow("-1 damaged")
            << short(-1) << RECT{0, 20, 449, 313} << 7u << RECT{0, 0, 91, 21}
            << RECT{360, 0, 451, 21} << QPoint(135, 20) << QPoint(225, 20) << kHighlight
            << QPoint(135, 0) << kHighlight;
    }

private slots:
    // Layout decided from the settings alone: body, edge set of the selected tab, first and
    // last tab.
    void layoutOfEveryStyle_data() { styleRows(); }
    void layoutOfEveryStyle()
    {
        QFETCH(short, style);
        QFETCH(RECT, body);
        QFETCH(uint, edges);
        QFETCH(RECT, first);
        QFETCH(RECT, last);
        const ctlTabs::Layout l = ctlTabs::layout(style, kWidth, kHeight, 90, 20, 5);
        QCOMPARE(l.body, body);
        QCOMPARE(l.selectedEdges, edges);
        QCOMPARE(l.tabs.size(), 5);
        QCOMPARE(l.tabs.first(), first);
        QCOMPARE(l.tabs.last(), last);
        for (int i = 1; i < 5; ++i) // equal tabs, each next to the one before
            QCOMPARE(l.tabs[i].left - l.tabs[i - 1].left + l.tabs[i].top - l.tabs[i - 1].top,
                     style >= 4 && style <= 7 ? 20 : 90);
    }

    // Sizes from a damaged store are computed without overflow: a run of huge tabs flush with
    // the right end still ends at the control's edge, the rest lies far outside.
    void layoutOfHugeTabs()
    {
        const ctlTabs::Layout l = ctlTabs::layout(1, kWidth, kHeight, INT_MAX, 20, 5);
        const int far = -(1 << 24);
        QCOMPARE(l.tabs.first(), (RECT{far, 0, far, 21}));
        QCOMPARE(l.tabs.last(), (RECT{far, 0, 449, 21}));
        QCOMPARE(ctlTabs::layout(2, kWidth, kHeight, 90, INT_MIN, 5).body,
                 (RECT{0, 0, 449, 1 << 24}));
    }

    // Caption corner in a tab (100, 50, 191, 71) for a caption of 40 x 12.
    void captionPlace_data()
    {
        QTest::addColumn<short>("alignment");
        QTest::addColumn<QPointF>("topLeft");
        const double left = 103, centre = 124.5, right = 147;
        const double top = 52, middle = 53.5, bottom = 57;
        QTest::newRow("0 top left") << short(0) << QPointF(left, top);
        QTest::newRow("1 top centre") << short(1) << QPointF(centre, top);
        QTest::newRow("2 top right") << short(2) << QPointF(right, top);
        QTest::newRow("3 middle left") << short(3) << QPointF(left, middle);
        QTest::newRow("4 centred") << short(4) << QPointF(centre, middle);
        QTest::newRow("5 middle right") << short(5) << QPointF(right, middle);
        QTest::newRow("6 bottom left") << short(6) << QPointF(left, bottom);
        QTest::newRow("7 bottom centre") << short(7) << QPointF(centre, bottom);
        QTest::newRow("8 bottom right") << short(8) << QPointF(right, bottom);
        QTest::newRow("9 damaged, centred") << short(9) << QPointF(centre, middle);
        QTest::newRow("-1 damaged, centred") << short(-1) << QPointF(centre, middle);
    }
    void captionPlace()
    {
        QFETCH(short, alignment);
        QFETCH(QPointF, topLeft);
        QCOMPARE(ctlTabs::captionPlace(alignment, RECT{100, 50, 191, 71}, QSizeF(40, 12)), topLeft);
    }

    // Style 0, 5 tabs of 90 x 20, tab 1 selected: the selected tab is joined to the body, the
    // others are plain fills one pixel inside their rectangles.
    void style0Pixels()
    {
        Fixture f;
        const ctlTabs &s = *f.strip;
        QCOMPARE(s.TabRects().size(), 5);
        QCOMPARE(s.TabRects()[0], (RECT{0, 0, 91, 21}));
        QCOMPARE(s.TabRects()[1], (RECT{91, 1, 180, 20}));
        // Selected tab: highlight left and top, shadow right (winning the top-right corner).
        QCOMPARE(strayPixels(s, {0, 0, 1, 21}, kHighlight), QString());
        QCOMPARE(strayPixels(s, {0, 0, 90, 1}, kHighlight), QString());
        QCOMPARE(strayPixels(s, {90, 0, 91, 21}, kShadow), QString());
        // No line under it: the body's top border is covered by the tab's fill.
        QCOMPARE(strayPixels(s, {1, 1, 90, 21}, kActive), QString());
        // Inactive tab 2: fill (91, 1, 180, 20), no border, background around it.
        QCOMPARE(strayPixels(s, {91, 1, 180, 20}, kInactive), QString());
        QCOMPARE(strayPixels(s, {91, 0, 181, 1}, kBackground), QString());
        QCOMPARE(strayPixels(s, {180, 1, 181, 20}, kBackground), QString());
        // The body keeps its top border beside the selected tab, from tab 2 on.
        QCOMPARE(strayPixels(s, {91, 20, 448, 21}, kHighlight), QString());
        QCOMPARE(f.px(448, 20), kShadow); // the right border wins the corner
        QCOMPARE(strayPixels(s, {0, 21, 1, 312}, kHighlight), QString());
        QCOMPARE(strayPixels(s, {448, 21, 449, 313}, kShadow), QString());
        QCOMPARE(strayPixels(s, {1, 312, 448, 313}, kShadow), QString());
        QCOMPARE(strayPixels(s, {1, 21, 448, 312}, kActive), QString());
        // Tab 5 runs one pixel past the control: its fill ends at the last column.
        QCOMPARE(strayPixels(s, {361, 1, 449, 20}, kInactive), QString());
    }

    // Style 1 on 449 pixels with 5 tabs of 90: tab 1 starts at -2, partly outside.
    void style1RunsOffTheLeftEdge_data()
    {
        QTest::addColumn<short>("selected");
        QTest::newRow("first selected") << short(1);
        QTest::newRow("last selected") << short(5);
    }
    void style1RunsOffTheLeftEdge()
    {
        QFETCH(short, selected);
        Fixture f(settings(1, selected));
        const ctlTabs &s = *f.strip;
        if (selected == 1) {
            QCOMPARE(s.TabRects()[0], (RECT{-2, 0, 89, 21}));
            QCOMPARE(strayPixels(s, {0, 0, 88, 1}, kHighlight), QString()); // left edge unseen
            QCOMPARE(strayPixels(s, {0, 1, 88, 21}, kActive), QString());
            QCOMPARE(strayPixels(s, {88, 0, 89, 21}, kShadow), QString());
            QCOMPARE(strayPixels(s, {89, 1, 178, 20}, kInactive), QString());
        } else {
            QCOMPARE(s.TabRects()[0], (RECT{-1, 1, 88, 20}));
            QCOMPARE(strayPixels(s, {0, 1, 88, 20}, kInactive), QString());
            QCOMPARE(s.TabRects()[4], (RECT{358, 0, 449, 21}));
            QCOMPARE(strayPixels(s, {358, 0, 359, 21}, kHighlight), QString());
            QCOMPARE(strayPixels(s, {448, 0, 449, 21}, kShadow), QString()); // flush right
            QCOMPARE(strayPixels(s, {359, 1, 448, 21}, kActive), QString());
        }
    }

    // In every style the selected tab (2) covers the body's border where they meet, the body
    // keeps its border beside it, and the tab's outer side has its border.
    void selectedTabJoinsTheBody_data() { styleRows(); }
    void selectedTabJoinsTheBody()
    {
        QFETCH(short, style);
        QFETCH(QPoint, joined);
        QFETCH(QPoint, beside);
        QFETCH(QColor, bodyBorder);
        QFETCH(QPoint, outer);
        QFETCH(QColor, outerBorder);
        Fixture f(settings(style, 2));
        QCOMPARE(f.px(joined.x(), joined.y()), kActive);
        QCOMPARE(f.px(beside.x(), beside.y()), bodyBorder);
        QCOMPARE(f.px(outer.x(), outer.y()), outerBorder);
    }

    // Captions sit where the alignment grid puts them in the tab's full rectangle, at the
    // nearest whole pixel, in the selected tab's font and colour or the others'. Tab 1
    // (0, 0, 121, 41) is selected and shows "Ag帮" in bold 10.5 pt, tab 2 (120, 0, 241, 41)
    // shows "gA" in 9 pt. Left 3 pixels in, right 4, top and bottom 2; centred one pixel up
    // and to the left.
    void captionPlacement_data()
    {
        QTest::addColumn<short>("alignment");
        QTest::addColumn<QPoint>("selectedAt");
        QTest::addColumn<QPoint>("otherAt");
        QTest::newRow("0") << short(0) << QPoint(3, 2) << QPoint(123, 2);
        QTest::newRow("1") << short(1) << QPoint(46, 2) << QPoint(174, 2);
        QTest::newRow("2") << short(2) << QPoint(89, 2) << QPoint(225, 2);
        QTest::newRow("3") << short(3) << QPoint(3, 13) << QPoint(123, 14);
        QTest::newRow("4") << short(4) << QPoint(46, 13) << QPoint(174, 14);
        QTest::newRow("5") << short(5) << QPoint(89, 13) << QPoint(225, 14);
        QTest::newRow("6") << short(6) << QPoint(3, 25) << QPoint(123, 27);
        QTest::newRow("7") << short(7) << QPoint(46, 25) << QPoint(174, 27);
        QTest::newRow("8") << short(8) << QPoint(89, 25) << QPoint(225, 27);
        QTest::newRow("damaged 12") << short(12) << QPoint(46, 13) << QPoint(174, 14);
    }
    void captionPlacement()
    {
        QFETCH(short, alignment);
        QFETCH(QPoint, selectedAt);
        QFETCH(QPoint, otherAt);
        PropertyBag bag = settings();
        bag.WriteProperty("tabwide", 120);
        bag.WriteProperty("tabhigh", 40);
        bag.WriteProperty("captionstyle", QVariant::fromValue<qint16>(alignment));
        bag.WriteProperty("tabcaption1", QStringLiteral("Ag帮"));
        bag.WriteProperty("tabcaption2", QStringLiteral("gA"));
        const StdFont plain(platform::kSongTi, 9, false, 134);
        const StdFont bold(platform::kSongTi, 10.5, true, 134);
        bag.WriteProperty("tabfont", QVariant::fromValue(plain));
        bag.WriteProperty("tabfontactive", QVariant::fromValue(bold));
        Fixture f(bag);

        struct Case
        {
            RECT inside;
            QString text;
            StdFont font;
            QSizeF size; // what the places in the table were worked out for
            QColor fill, color;
            QPoint at;
        };
        const Case cases[] = {
            {{1, 1, 120, 41},
             "Ag帮",
             bold,
             QSizeF(28, 14),
             kActive,
             QColor(128, 64, 0),
             selectedAt},
            {{121, 1, 240, 40}, "gA", plain, QSizeF(12, 12), kInactive, Qt::white, otherAt},
        };
        for (const Case &c : cases) {
            const QFont font = c.font.toQFont();
            QCOMPARE(platform::TextSize(c.text, font), c.size);
            QImage expected(f.strip->surface().size(), f.strip->surface().format());
            expected.fill(c.fill);
            platform::DrawText(expected, c.at, c.text, font, c.color);
            int ink = 0;
            for (int py = c.inside.top; py < c.inside.bottom; ++py) {
                for (int px = c.inside.left; px < c.inside.right; ++px) {
                    const QColor want(expected.pixel(px, py));
                    QVERIFY2(
                        f.px(px, py) == want,
                        qPrintable(QStringLiteral("%1 at (%2,%3)").arg(c.text).arg(px).arg(py)));
                    ink += want != c.fill;
                }
            }
            QVERIFY(ink > 20); // the caption was drawn, inside the tab
        }
    }

    // Hit test over the last drawing, edges included, first tab first; any button.
    void pressSelects_data()
    {
        QTest::addColumn<short>("selected");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<short>("after");
        const Qt::MouseButton left = Qt::LeftButton;
        QTest::newRow("shared edge goes to tab 1")
            << short(1) << left << QPoint(91, 10) << Clicks{{1, 1}} << short(1);
        QTest::newRow("inactive tab 1 ends at 90")
            << short(3) << left << QPoint(91, 10) << Clicks{{3, 2}} << short(2);
        QTest::newRow("right edge of inactive fill")
            << short(3) << left << QPoint(90, 10) << Clicks{{3, 1}} << short(1);
        QTest::newRow("selected tab's corner")
            << short(1) << left << QPoint(0, 0) << Clicks{{1, 1}} << short(1);
        QTest::newRow("selected tab's bottom edge")
            << short(1) << left << QPoint(45, 21) << Clicks{{1, 1}} << short(1);
        QTest::newRow("inactive fill's bottom edge")
            << short(2) << left << QPoint(45, 20) << Clicks{{2, 1}} << short(1);
        QTest::newRow("gap above an inactive tab")
            << short(2) << left << QPoint(0, 0) << Clicks{} << short(2);
        QTest::newRow("below an inactive tab")
            << short(2) << left << QPoint(45, 21) << Clicks{} << short(2);
        QTest::newRow("body") << short(2) << left << QPoint(200, 100) << Clicks{} << short(2);
        QTest::newRow("right button")
            << short(1) << Qt::RightButton << QPoint(135, 10) << Clicks{{1, 2}} << short(2);
        QTest::newRow("middle button on the last tab")
            << short(1) << Qt::MiddleButton << QPoint(448, 19) << Clicks{{1, 5}} << short(5);
    }
    void pressSelects()
    {
        QFETCH(short, selected);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(Clicks, clicks);
        QFETCH(short, after);
        Fixture f(settings(0, selected));
        f.mark();
        f.press(at.x(), at.y(), button);
        QCOMPARE(f.clicks, clicks);
        QCOMPARE(f.strip->SelectedTab(), after);
        // A click on a tab redraws, also when the tab was already selected.
        QCOMPARE(f.redrawn(), !clicks.isEmpty());
    }

    // The second left press of a double click is no press and selects nothing; the other
    // buttons have no double click and select again.
    void doubleClick_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Clicks>("clicks");
        QTest::newRow("left") << Qt::LeftButton << Clicks{{2, 3}};
        QTest::newRow("right") << Qt::RightButton << Clicks{{2, 3}, {3, 3}};
        QTest::newRow("middle") << Qt::MiddleButton << Clicks{{2, 3}, {3, 3}};
    }
    void doubleClick()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Clicks, clicks);
        Fixture f(settings(0, 2));
        f.press(225, 10, button);
        f.press(225, 10, button, QEvent::MouseButtonDblClick);
        QCOMPARE(f.clicks, clicks);
        QCOMPARE(f.strip->SelectedTab(), short(3));
    }

    // Arrow keys step the selection while the strip has the focus; the setter's clamp keeps it
    // in range and TabClick carries the value asked for. No key reaches the host.
    void keysStep_data()
    {
        QTest::addColumn<short>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<short>("after");
        QTest::newRow("left on tab 1")
            << short(1) << int(Qt::Key_Left) << Clicks{{1, 0}} << short(1);
        QTest::newRow("up on tab 1") << short(1) << int(Qt::Key_Up) << Clicks{{1, 0}} << short(1);
        QTest::newRow("right on tab 5")
            << short(5) << int(Qt::Key_Right) << Clicks{{5, 6}} << short(5);
        QTest::newRow("down on tab 5")
            << short(5) << int(Qt::Key_Down) << Clicks{{5, 6}} << short(5);
        QTest::newRow("left on tab 3")
            << short(3) << int(Qt::Key_Left) << Clicks{{3, 2}} << short(2);
        QTest::newRow("down on tab 3")
            << short(3) << int(Qt::Key_Down) << Clicks{{3, 4}} << short(4);
        QTest::newRow("other key") << short(3) << int(Qt::Key_A) << Clicks{} << short(3);
        QTest::newRow("home") << short(3) << int(Qt::Key_Home) << Clicks{} << short(3);
    }
    void keysStep()
    {
        QFETCH(short, selected);
        QFETCH(int, key);
        QFETCH(Clicks, clicks);
        QFETCH(short, after);
        Fixture f(settings(0, selected));
        QVERIFY(f.focus());
        QVERIFY(f.key(key));
        QCOMPARE(f.clicks, clicks);
        QCOMPARE(f.strip->SelectedTab(), after);
    }

    // Without the focus the strip leaves every arrow key alone: one that a text field on a page
    // does not use, and one sent to the strip itself, pass on towards the host untouched.
    void arrowsWithoutTheFocusPassBy_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("left") << int(Qt::Key_Left);
        QTest::newRow("up") << int(Qt::Key_Up);
        QTest::newRow("right") << int(Qt::Key_Right);
        QTest::newRow("down") << int(Qt::Key_Down);
    }
    void arrowsWithoutTheFocusPassBy()
    {
        QFETCH(int, key);
        Fixture f(settings(0, 3));
        auto *field = new QLineEdit(f.strip);
        field->setGeometry(20, 40, 100, 20);
        QVERIFY(f.activate());
        field->setFocus();
        QVERIFY(field->hasFocus());
        QTest::keyClick(field, Qt::Key(key));
        QVERIFY(!f.key(key));
        QCOMPARE(f.clicks, Clicks{});
        QCOMPARE(f.strip->SelectedTab(), short(3));
        QVERIFY(field->hasFocus());
    }

    // Assigning SelectedTab: store, clamp, report, draw, then TabClick with the value asked for;
    // a TabClick handler sees the new selection already drawn.
    void setSelectedTab_data()
    {
        QTest::addColumn<short>("value");
        QTest::addColumn<short>("after");
        QTest::newRow("in range") << short(4) << short(4);
        QTest::newRow("same tab") << short(2) << short(2);
        QTest::newRow("zero") << short(0) << short(1);
        QTest::newRow("negative") << short(-5) << short(1);
        QTest::newRow("past the last") << short(9) << short(5);
    }
    void setSelectedTab()
    {
        QFETCH(short, value);
        QFETCH(short, after);
        Fixture f(settings(0, 2));
        RECT drawnAtClick;
        QObject::connect(f.strip, &ctlTabs::TabClick, f.strip, [&](short &, short &) {
            drawnAtClick = f.strip->TabRects().at(after - 1);
        });
        f.strip->setSelectedTab(value);
        QCOMPARE(f.clicks, (Clicks{{2, value}}));
        QCOMPARE(f.selectedSeen, QList<int>{after});
        QCOMPARE(f.strip->SelectedTab(), after);
        QCOMPARE(f.keys, QStringList{"TABSELECTED"});
        QCOMPARE(drawnAtClick.bottom - drawnAtClick.top, 21); // the full, selected rectangle
    }

    // Setting Tabs: 0 or less is ignored; cutting below the selection selects the last tab and
    // raises TabClick after reporting both keys; growing adds empty captions.
    void setTabs_data()
    {
        QTest::addColumn<short>("selected");
        QTest::addColumn<short>("value");
        QTest::addColumn<short>("tabs");
        QTest::addColumn<short>("after");
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("captions");
        const QStringList five{"a", "b", "c", "d", "e"};
        QTest::newRow("5 to 3, tab 5 selected")
            << short(5) << short(3) << short(3) << short(3) << Clicks{{5, 3}}
            << QStringList{"TABCOUNT", "TABSELECTED"} << QStringList{"a", "b", "c"};
        QTest::newRow("5 to 3, tab 3 selected")
            << short(3) << short(3) << short(3) << short(3) << Clicks{} << QStringList{"TABCOUNT"}
            << QStringList{"a", "b", "c"};
        QTest::newRow("5 to 7") << short(5) << short(7) << short(7) << short(5) << Clicks{}
                                << QStringList{"TABCOUNT"} << five + QStringList{"", ""};
        QTest::newRow("0 ignored")
            << short(5) << short(0) << short(5) << short(5) << Clicks{} << QStringList{} << five;
        QTest::newRow("-1 ignored")
            << short(5) << short(-1) << short(5) << short(5) << Clicks{} << QStringList{} << five;
    }
    void setTabs()
    {
        QFETCH(short, selected);
        QFETCH(short, value);
        QFETCH(short, tabs);
        QFETCH(short, after);
        QFETCH(Clicks, clicks);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, captions);
        PropertyBag bag = settings(0, selected);
        for (int i = 1; i <= 5; ++i)
            bag.WriteProperty(QStringLiteral("tabcaption%1").arg(i), QString(QChar('a' + i - 1)));
        Fixture f(bag);
        f.strip->setTabs(value);
        QCOMPARE(f.strip->Tabs(), tabs);
        QCOMPARE(f.strip->SelectedTab(), after);
        QCOMPARE(f.clicks, clicks);
        QCOMPARE(f.keys, keys);
        QStringList now;
        for (short i = 1; i <= f.strip->Tabs(); ++i)
            now << f.strip->Caption(i);
        QCOMPARE(now, captions);
        QCOMPARE(f.strip->TabRects().size(), int(tabs));
    }

    // Setting Tabs back up after a cut: the new tabs come back empty, nothing is raised.
    void tabsGrowBackEmpty()
    {
        PropertyBag bag = settings(0, 5);
        bag.WriteProperty("tabcaption4", QStringLiteral("d"));
        Fixture f(bag);
        f.strip->setTabs(3);
        f.clicks.clear();
        f.strip->setTabs(5);
        QCOMPARE(f.strip->Caption(4), QString());
        QCOMPARE(f.strip->SelectedTab(), short(3));
        QCOMPARE(f.clicks, Clicks{});
    }

    // Every setter reports its own key once and redraws; out-of-range values of Style and
    // CaptionAlignment change, report and redraw nothing. Driven by property name.
    void settersByName_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key"); // empty: ignored
        QTest::newRow("TextColor")
            << QByteArray("TextColor") << QVariant(QColor(1, 2, 3)) << "TEXTCOLOR";
        QTest::newRow("TextColorActive")
            << QByteArray("TextColorActive") << QVariant(QColor(7, 0, 0)) << "TEXTCOLORACTIVE";
        QTest::newRow("TabColor") << QByteArray("TabColor") << QVariant(QColor(0, 0, 0))
                                  << "TABCOLOR";
        QTest::newRow("TabColorActive")
            << QByteArray("TabColorActive") << QVariant(QColor(240, 236, 216)) << "TABCOLORACTIVE";
        auto s = [](short v) {
            return QVariant::fromValue<short>(v);
        };
        QTest::newRow("Style 7") << QByteArray("Style") << s(7) << "TABSTYLE";
        QTest::newRow("Style 8") << QByteArray("Style") << s(8) << "";
        QTest::newRow("Style -1") << QByteArray("Style") << s(-1) << "";
        QTest::newRow("CaptionAlignment 0")
            << QByteArray("CaptionAlignment") << s(0) << "CAPTIONSTYLE";
        QTest::newRow("CaptionAlignment 9") << QByteArray("CaptionAlignment") << s(9) << "";
        QTest::newRow("CaptionAlignment -1") << QByteArray("CaptionAlignment") << s(-1) << "";
        QTest::newRow("TabsWidth negative") << QByteArray("TabsWidth") << QVariant(-5) << "TABWIDE";
        QTest::newRow("TabsHeight 0") << QByteArray("TabsHeight") << QVariant(0) << "TABHIGH";
        QTest::newRow("UseFocusRect")
            << QByteArray("UseFocusRect") << QVariant(true) << "FOCUSRECT";
    }
    void settersByName()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        Fixture f;
        const QVariant before = f.strip->property(property);
        f.mark();
        QVERIFY(f.strip->setProperty(property, value));
        QCOMPARE(f.strip->property(property), key.isEmpty() ? before : value);
        QCOMPARE(f.keys, key.isEmpty() ? QStringList{} : QStringList{key});
        QCOMPARE(f.redrawn(), !key.isEmpty());
        QCOMPARE(f.clicks, Clicks{});
    }

    // Fonts: the getters hand out the control's own objects; the setters copy attributes into
    // them. Captions report TABCAPTIONn.
    void fontsAndCaptions()
    {
        Fixture f;
        const platform::FontRef font = f.strip->TabFont();
        const StdFont wanted(QStringLiteral("Arial"), 12, true, 0);
        f.strip->setTabFont(wanted);
        QCOMPARE(f.strip->TabFont().get(), font.get());
        QCOMPARE(*font, wanted);
        f.strip->setTabFontActive(StdFont(QStringLiteral("Arial"), 8));
        QCOMPARE(f.strip->TabFontActive()->Size(), 8.0);
        QCOMPARE(*font, wanted); // independent objects
        f.strip->setCaption(3, QStringLiteral("QQ在线查询"));
        QCOMPARE(f.strip->Caption(3), QStringLiteral("QQ在线查询"));
        QCOMPARE(f.keys, (QStringList{"TABFONT", "TABFONTACTIVE", "TABCAPTION3"}));
    }

    // Caption(Index) outside 1..Tabs is no tab: it reads empty, and writing it changes nothing.
    void captionOutOfRange_data()
    {
        QTest::addColumn<short>("index");
        QTest::newRow("0") << short(0);
        QTest::newRow("-1") << short(-1);
        QTest::newRow("Tabs + 1") << short(6);
    }
    void captionOutOfRange()
    {
        QFETCH(short, index);
        Fixture f;
        f.mark();
        QCOMPARE(f.strip->Caption(index), QString());
        f.strip->setCaption(index, "x");
        QCOMPARE(f.strip->Caption(index), QString());
        QCOMPARE(f.keys, QStringList{});
        QVERIFY(!f.redrawn());
        QCOMPARE(f.strip->Caption(5), QString());
    }

    // Creation defaults; the active font is the control's own font with Bold inverted.
    void defaults_data()
    {
        QTest::addColumn<bool>("hostBold");
        QTest::newRow("plain host font") << false;
        QTest::newRow("bold host font") << true;
    }
    void defaults()
    {
        QFETCH(bool, hostBold);
        QWidget host;
        host.setFont(platform::makeFont(platform::kSongTi, 9, hostBold));
        ctlTabs s(&host);
        QCOMPARE(s.Tabs(), short(2));
        QCOMPARE(s.SelectedTab(), short(1));
        QCOMPARE(s.TabsWidth(), 70);
        QCOMPARE(s.TabsHeight(), 20);
        QCOMPARE(s.Style(), short(0));
        QCOMPARE(s.CaptionAlignment(), short(4));
        QCOMPARE(s.UseFocusRect(), false);
        QCOMPARE(s.HasFocus(), false);
        QCOMPARE(s.ScaleMode(), 1);
        QCOMPARE(s.Caption(1), QStringLiteral("Tab 1"));
        QCOMPARE(s.Caption(2), QStringLiteral("Tab 2"));
        QCOMPARE(s.TabColor(), platform::OleTranslateColor(0x80000010));
        QCOMPARE(s.TabColorActive(), platform::OleTranslateColor(0x8000000F));
        QCOMPARE(s.TextColor(), platform::OleTranslateColor(0x80000014));
        QCOMPARE(s.TextColorActive(), platform::OleTranslateColor(0x80000012));
        QCOMPARE(s.TabFont()->Bold(), hostBold);
        QCOMPARE(s.TabFontActive()->Bold(), !hostBold);
        QCOMPARE(s.TabFont()->Size(), 9.0);
        QCOMPARE(s.TabFont()->Charset(), short(134));
        QVERIFY(s.TabFont() != s.TabFontActive());
    }

    // Write then read gives the same control; an empty caption stores no key; every other key
    // is always stored, whatever its value.
    void persistenceRoundTrip()
    {
        Fixture f;
        ctlTabs &a = *f.strip;
        a.setTabs(3);
        a.setCaption(1, QStringLiteral("简单搜索"));
        a.setCaption(3, QStringLiteral("帮助"));
        a.setStyle(6);
        a.setCaptionAlignment(8);
        a.setUseFocusRect(true);
        a.setTabsWidth(70); // equal to the read default, still stored
        a.setTabFontActive(StdFont(platform::kSongTi, 10.5, true, 134));
        a.setTextColor(QColor(1, 2, 3));
        a.setSelectedTab(2);
        PropertyBag bag;
        a.WriteProperties(bag);
        QVERIFY(!bag.contains("TABCAPTION2"));
        for (const char *key :
             {"TABWIDE", "TABHIGH", "TABCOUNT", "TABSELECTED", "TABSTYLE", "CAPTIONSTYLE",
              "FOCUSRECT", "TABCAPTION1", "TABCAPTION3", "TABFONT", "TABFONTACTIVE", "TABCOLOR",
              "TABCOLORACTIVE", "TEXTCOLOR", "TEXTCOLORACTIVE"})
            QVERIFY2(bag.contains(key), key);
        QCOMPARE(bag.count(), 15);

        Fixture g(PropertyBag{});
        ctlTabs &b = *g.strip;
        b.setCaption(2, QStringLiteral("kept?"));
        g.keys.clear();
        b.ReadProperties(bag);
        QCOMPARE(g.keys, QStringList{}); // reading reports nothing
        QCOMPARE(g.clicks, Clicks{});
        for (const char *p :
             {"TabsWidth", "TabsHeight", "Tabs", "SelectedTab", "Style", "CaptionAlignment",
              "UseFocusRect", "TabColor", "TabColorActive", "TextColor", "TextColorActive"})
            QVERIFY2(b.property(p) == a.property(p), p);
        QCOMPARE(b.Caption(1), QStringLiteral("简单搜索"));
        QCOMPARE(b.Caption(2), QString());
        QCOMPARE(b.Caption(3), QStringLiteral("帮助"));
        QCOMPARE(*b.TabFont(), *a.TabFont());
        QCOMPARE(*b.TabFontActive(), *a.TabFontActive());
        QCOMPARE(b.TabRects().size(), 3); // drawn once at the end
    }

    // Keys match in any case; reading takes values as stored (no clamp); missing keys give
    // the read defaults, the fonts a copy of the control's own font each.
    void readingTakesStoredValues()
    {
        PropertyBag bag;
        bag.WriteProperty("TabWide", 33);
        bag.WriteProperty("TABHIGH", 44);
        bag.WriteProperty("tabCount", QVariant::fromValue<qint16>(4));
        bag.WriteProperty("TabSelected", QVariant::fromValue<qint16>(9));
        bag.WriteProperty("TabCaption4", QStringLiteral("四"));
        Fixture f(bag);
        const ctlTabs &s = *f.strip;
        QCOMPARE(s.TabsWidth(), 33);
        QCOMPARE(s.TabsHeight(), 44);
        QCOMPARE(s.Tabs(), short(4));
        QCOMPARE(s.SelectedTab(), short(9));
        QCOMPARE(s.Caption(1), QString());
        QCOMPARE(s.Caption(4), QStringLiteral("四"));
        QCOMPARE(s.Style(), short(0));
        QCOMPARE(s.CaptionAlignment(), short(4));
        QCOMPARE(s.TabColor(), platform::OleTranslateColor(0x80000010));
        QCOMPARE(s.TextColorActive(), platform::OleTranslateColor(0x80000012));
        const StdFont own = StdFont::fromQFont(s.font());
        QCOMPARE(*s.TabFont(), own);
        QCOMPARE(*s.TabFontActive(), own); // not inverted when read
        s.TabFont()->setBold(!own.Bold());
        QCOMPARE(*s.TabFontActive(), own);
        // No tab is selected in the drawing; every tab is an inactive fill.
        for (const RECT &r : s.TabRects())
            QCOMPARE(r.top, 1);
    }

    // A damaged store draws without a crash. An out-of-range Style or CaptionAlignment draws as
    // the default (0, 4); sizes of 0 or less give empty tabs that nothing can hit.
    void damagedStoreDrawsAsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<short>("damaged");
        QTest::addColumn<short>("drawnAs");
        QTest::newRow("style 9") << "tabstyle" << short(9) << short(0);
        QTest::newRow("style -3") << "tabstyle" << short(-3) << short(0);
        QTest::newRow("alignment 9") << "captionstyle" << short(9) << short(4);
        QTest::newRow("alignment -1") << "captionstyle" << short(-1) << short(4);
    }
    void damagedStoreDrawsAsDefault()
    {
        QFETCH(QString, key);
        QFETCH(short, damaged);
        QFETCH(short, drawnAs);
        PropertyBag bag = settings(0, 2);
        bag.WriteProperty("tabcaption1", QStringLiteral("简单搜索"));
        bag.WriteProperty("tabcaption2", QStringLiteral("高级搜索"));
        PropertyBag sound = bag;
        bag.WriteProperty(key, QVariant::fromValue<qint16>(damaged));
        sound.WriteProperty(key, QVariant::fromValue<qint16>(drawnAs));
        Fixture f(bag), g(sound);
        QCOMPARE(f.strip->property(key == "tabstyle" ? "Style" : "CaptionAlignment").toInt(),
                 int(damaged)); // kept as stored
        QVERIFY(f.strip->surface() == g.strip->surface());
        f.press(100, 10);
        QCOMPARE(f.clicks, (Clicks{{2, 2}}));
    }

    void damagedSizes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("tabsDrawn"); // an inactive fill shows
        QTest::addColumn<bool>("hits");      // a press on the strip selects a tab
        auto s = [](short v) {
            return QVariant::fromValue<qint16>(v);
        };
        QTest::newRow("negative width") << "tabwide" << QVariant(-30) << false << false;
        QTest::newRow("negative height") << "tabhigh" << QVariant(-10) << false << false;
        // The selected tab keeps its one extra pixel and its edge.
        QTest::newRow("zero width") << "tabwide" << QVariant(0) << false << true;
        QTest::newRow("huge width") << "tabwide" << QVariant(INT_MAX) << true << true;
        QTest::newRow("most negative height") << "tabhigh" << QVariant(INT_MIN) << false << false;
        QTest::newRow("no tabs") << "tabcount" << s(0) << false << false;
        QTest::newRow("negative tabs") << "tabcount" << s(-4) << false << false;
        QTest::newRow("width of the wrong type") << "tabwide" << QVariant("wide") << true << true;
        QTest::newRow("selection -1") << "tabselected" << s(-1) << true << true;
    }
    void damagedSizes()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, tabsDrawn);
        QFETCH(bool, hits);
        PropertyBag bag = settings(0, 2);
        bag.WriteProperty(key, value);
        Fixture f(bag);
        bool inactiveSeen = false;
        for (int x = 0; x < kWidth && !inactiveSeen; ++x)
            for (int y = 0; y < kHeight && !inactiveSeen; ++y)
                inactiveSeen = f.px(x, y) == kInactive;
        QCOMPARE(inactiveSeen, tabsDrawn);
        for (int x : {1, 45, 135, 300})
            for (int y : {1, 10, 19, 200})
                f.press(x, y);
        QCOMPARE(!f.clicks.isEmpty(), hits);
        f.key(Qt::Key_Right);
        f.key(Qt::Key_Left);
        f.strip->resize(300, 200);
        f.strip->setStyle(3);
        PropertyBag out;
        f.strip->WriteProperties(out);
    }

    // With UseFocusRect the selected tab shows a focus rectangle 2 pixels inside it while the
    // control has the focus; without it, focus changes do not redraw.
    void focusRectangle_data()
    {
        QTest::addColumn<bool>("useFocusRect");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void focusRectangle()
    {
        QFETCH(bool, useFocusRect);
        PropertyBag bag = settings();
        bag.WriteProperty("focusrect", useFocusRect);
        Fixture f(bag);
        QVERIFY(f.activate());
        const QColor inverted(255 - kActive.red(), 255 - kActive.green(), 255 - kActive.blue());
        f.mark();
        f.strip->setFocus(Qt::TabFocusReason);
        QVERIFY(f.strip->HasFocus());
        QCOMPARE(f.redrawn(), useFocusRect);
        if (useFocusRect) {
            QCOMPARE(f.px(2, 2), inverted);   // first dot of (2, 2, 89, 19)
            QCOMPARE(f.px(3, 2), kActive);    // dotted
            QCOMPARE(f.px(88, 18), inverted); // last corner
            QCOMPARE(f.px(1, 1), kActive);
        }
        f.mark();
        f.strip->clearFocus();
        QVERIFY(!f.strip->HasFocus());
        QCOMPARE(f.redrawn(), useFocusRect);
        QCOMPARE(f.px(2, 2), kActive);
    }

    // The host's background colour shows where nothing is drawn; only an ambient change named
    // exactly "BackColor" redraws.
    void ambientBackColor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("redraws");
        QTest::newRow("BackColor") << "BackColor" << true;
        QTest::newRow("backcolor") << "backcolor" << false;
        QTest::newRow("BACKCOLOR") << "BACKCOLOR" << false;
        QTest::newRow("ForeColor") << "ForeColor" << false;
        QTest::newRow("Font") << "Font" << false;
    }
    void ambientBackColor()
    {
        QFETCH(QString, name);
        QFETCH(bool, redraws);
        Fixture f;
        QCOMPARE(f.px(200, 0), kBackground);
        f.host.setProperty("BackColor", QVariant::fromValue<OLE_COLOR>(RGB(255, 0, 0)));
        f.mark();
        f.strip->AmbientChanged(name);
        QCOMPARE(f.redrawn(), redraws);
        QCOMPARE(f.px(200, 0), redraws ? QColor(255, 0, 0) : kBackground);
    }

    // A host without a BackColor property lends its surface colour if it is drawn (the window
    // frame), else its palette's window colour; a system-colour reference is resolved when
    // drawing.
    void ambientBackColorSources()
    {
        platform::DrawnSurface frame;
        QPalette framePal = frame.palette();
        framePal.setColor(QPalette::Window, QColor(10, 20, 30));
        frame.setPalette(framePal);
        frame.setSurfaceBackColor(QColor(236, 233, 216));
        ctlTabs drawnHost(&frame);
        drawnHost.resize(300, 100);
        drawnHost.AmbientChanged("BackColor");
        QCOMPARE(QColor(drawnHost.pixelAt(250, 0)), QColor(236, 233, 216));

        QWidget plain;
        QPalette pal = plain.palette();
        pal.setColor(QPalette::Window, QColor(10, 20, 30));
        plain.setPalette(pal);
        ctlTabs a(&plain);
        a.resize(300, 100);
        a.AmbientChanged("BackColor");
        QCOMPARE(QColor(a.pixelAt(250, 0)), QColor(10, 20, 30));

        QWidget system;
        system.setProperty("BackColor", QVariant::fromValue<OLE_COLOR>(0x80000005));
        ctlTabs b(&system);
        b.resize(300, 100);
        b.AmbientChanged("BackColor");
        QCOMPARE(QColor(b.pixelAt(250, 0)), QColor(255, 255, 255));
    }

    // A resize redraws at the new size and moves the hit areas with it.
    void resizeRedraws()
    {
        Fixture f(settings(1, 5));
        f.host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.host));
        f.strip->resize(500, 313);
        QTRY_COMPARE(f.strip->TabRects().at(4), (RECT{409, 0, 500, 21}));
        QCOMPARE(f.px(499, 10), kShadow);
        f.press(498, 10);
        QCOMPARE(f.clicks, (Clicks{{5, 5}}));
    }

    // Over a tab the hand pointer (32 x 32, hot spot 6, 1), elsewhere the default one.
    void handPointer()
    {
        Fixture f;
        f.move(91, 10); // tab 1's edge
        QCOMPARE(f.strip->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.strip->cursor().hotSpot(), QPoint(6, 1));
        const QBitmap shape = f.strip->cursor().bitmap();
        QCOMPARE(shape.size(), QSize(32, 32));
        QCOMPARE(f.strip->cursor().mask().toImage().pixelIndex(6, 1), 1); // the fingertip
        f.move(200, 100);
        QVERIFY(!f.strip->testAttribute(Qt::WA_SetCursor));
        f.move(135, 10);
        QCOMPARE(f.strip->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(f.clicks, Clicks{});
    }
};

QTEST_MAIN(TstCtlTabs)
#include "tst_ctltabs.moc"
