// The drawn window frame: its layout pass (slices, strips, labels, handles), what a press on
// each part reaches, resizing by press and release points, the Fixed_Single, maximised and
// minimised behaviours, the active and inactive looks and its persisted settings.

#include "platform/seams.h"
#include "platform/twips.h"
#include "skin/xp_canvas.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each piece gets its own flat colour, so one pixel read tells which slice of which picture was
// drawn at a point.
constexpr QRgb kA = 0xff0000, kB = 0x00ff00, kC = 0x0000ff;          // active title slices
constexpr QRgb kMaxA = 0x800000, kMaxB = 0x008000, kMaxC = 0x000080; // active maximised title
constexpr QRgb kLeftTop = 0xffff00, kLeftBottom = 0x00ffff, kRight = 0xff00ff;
constexpr QRgb kBottomL = 0x123456, kBottomM = 0x654321, kBottomR = 0xabcdef;
// All inactive pictures share one colour, so any pixel of the inactive look reads kInactive.
constexpr QRgb kInactive = 0x404040; // every inactive piece

QImage flat(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A title of three flat columns: corners A and C (5 px), middle B.
QImage threeSlices(QRgb a, QRgb b, QRgb c)
{
    // 66 x 29 is the size of the stored title pictures; columns 0-4 take a, columns 61-65 take c
    // and the 56 between them b.
    QImage img = flat(66, 29, b);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 5; ++x) {
            img.setPixel(x, y, a);
            img.setPixel(65 - x, y, c);
        }
    }
    return img;
}

xp_canvas::Pieces tiles()
{
    // Rows 0-15 take the top colour and rows 16-30 the bottom one, so a stretched strip shows the
    // top colour at its top and the bottom colour at its bottom.
    QImage left = flat(5, 31, kLeftTop);
    for (int y = 16; y < 31; ++y)
        for (int x = 0; x < 5; ++x)
            left.setPixel(x, y, kLeftBottom);
    // The bottom picture is 49 x 5, with columns 0-4 and 44-48 as its two ends.
    QImage bottom = flat(49, 5, kBottomM);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            bottom.setPixel(x, y, kBottomL);
            bottom.setPixel(48 - x, y, kBottomR);
        }
    }
    // The sizes match those artwork() checks on the stored pieces: titles 66 x 29, sides 5 x 31,
    // bottom 49 x 5.
    return {threeSlices(kA, kB, kC), threeSlices(kMaxA, kMaxB, kMaxC), left, flat(5, 31, kRight),
            bottom};
}

xp_canvas::Pieces inactiveTiles()
{
    return {flat(66, 29, kInactive), flat(66, 29, kInactive), flat(5, 31, kInactive),
            flat(5, 31, kInactive), flat(49, 5, kInactive)};
}

// A borderless top-level window that keeps its frame over its whole client area.
class Host : public QWidget
{
public:
    // extraWidth makes the window wider than its frame, and resizeEvent keeps that difference, so
    // a place computed from the host's client width can be told from one computed from the frame's
    // width.
    explicit Host(QSize frameSize = {200, 120}, int extraWidth = 0)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , m_extraWidth(extraWidth)
    {
        // xpform1 is the caption InitProperties restores, as persistedSettings checks.
        frame = new xp_canvas(this);
        frame->setObjectName(QStringLiteral("xpform1"));
        frame->setPieceSets(tiles(), inactiveTiles());
        // 100, 80 at 200 x 120 is the geometry the resize rows start from.
        setGeometry(100, 80, frameSize.width() + extraWidth, frameSize.height());
        frame->setGeometry(0, 0, frameSize.width(), frameSize.height());
    }
    xp_canvas *frame;

protected:
    void resizeEvent(QResizeEvent *) override
    {
        frame->setGeometry(0, 0, width() - m_extraWidth, height());
    }

private:
    int m_extraWidth;
};

QRgb px(const platform::DrawnSurface *s, int x, int y)
{
    return s->pixelAt(x, y);
}

// The frame's parts, found by their object names.
platform::DrawnSurface *strip(const xp_canvas *f, const char *name)
{
    // findChild searches all descendants, so parts inside a strip, such as handle 6 in pictop, are
    // found too; a missing name gives null.
    return f->findChild<platform::DrawnSurface *>(QLatin1String(name));
}
platform::DrawnSurface *pictop(const xp_canvas *f)
{
    return strip(f, "pictop");
}
platform::DrawnSurface *picbottom(const xp_canvas *f)
{
    return strip(f, "picbottom");
}
platform::DrawnSurface *picleft(const xp_canvas *f)
{
    return strip(f, "picleft");
}
platform::DrawnSurface *picright(const xp_canvas *f)
{
    return strip(f, "picright");
}
QLabel *lblCaption(const xp_canvas *f)
{
    return f->findChild<QLabel *>(QStringLiteral("lblCaption"));
}
QLabel *lblshadow(const xp_canvas *f)
{
    return f->findChild<QLabel *>(QStringLiteral("lblshadow"));
}
QWidget *imgicon(const xp_canvas *f)
{
    return f->findChild<QWidget *>(QStringLiteral("imgicon"));
}
QWidget *imgresize(const xp_canvas *f, int index)
{
    // The index is the resize code that xp_canvas::resized takes: 2 top, 4 bottom-right, 5
    // bottom-left, 6 top-right, 7 top-left.
    return f->findChild<QWidget *>(QStringLiteral("imgresize(%1)").arg(index));
}

// Where a press lands on the title bar, as the window system would deliver it.
QWidget *hitOnTitle(const xp_canvas *f, QPoint p)
{
    // childAt returns the topmost child under p, so the stacking of caption, icon, handles and
    // shadow decides the result; bare title bar falls back to pictop itself.
    QWidget *w = pictop(f)->childAt(p);
    return w ? w : pictop(f);
}

// Swaps the window-drag call for a recorder while it lives; the destructor puts an empty handler
// back.
struct DragRecorder
{
    QList<QWidget *> drags;
    QList<Qt::MouseButton> buttons;
    DragRecorder()
    {
        platform::setWindowDragHandler([this](QWidget *w, Qt::MouseButton b) {
            drags << w;
            buttons << b;
        });
    }
    ~DragRecorder() { platform::setWindowDragHandler({}); }
};

// Pointer positions for press and release, as GetCursorPos reports them.
struct CursorScript
{
    // Tests move pos between press and release; a resize follows the change in this position, not
    // the mouse event points, which stay the same.
    QPoint pos{500, 400};
    CursorScript()
    {
        platform::setCursorPosSource([this] { return pos; });
    }
    ~CursorScript() { platform::setCursorPosSource({}); }
};

void showAndWait(QWidget *w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

} // namespace

class TstXpCanvas : public QObject
{
    Q_OBJECT

private slots:
    // At 15 twips per pixel on both axes, a 10-pixel cursor move becomes 10 pixels of geometry, as
    // the resize rows expect.
    void init() { platform::setTwipsPerPixel(15, 15); }

    void layoutPassAtAGivenSize()
    {
        Host host({200, 120}, 1); // the host one pixel wider than its frame, as the main window
        xp_canvas *f = host.frame;
        showAndWait(&host);
        f->SetFocus(); // the active look, held: whether the host is active yet is not the point
        QCoreApplication::sendPostedEvents(f); // the passes so far
        // The spy is made after earlier passes are flushed, so the one signal it counts comes from
        // setFixed_Single.
        QSignalSpy resized(f, &xp_canvas::Resize);
        f->setFixed_Single(false);
        // QTRY is needed because Resize arrives from the event loop, not inside setFixed_Single.
        QTRY_COMPARE(resized.count(), 1);

        // The sides start below the 29-pixel title and end above the 5-pixel bottom: 120 - 29 - 5
        // = 86 rows; the right strip starts at 200 - 5 = 195.
        QCOMPARE(picleft(f)->geometry(), QRect(0, 29, 5, 86));
        QCOMPARE(picright(f)->geometry(), QRect(195, 29, 5, 86));
        QCOMPARE(pictop(f)->geometry(), QRect(0, 0, 200, 29));
        QCOMPARE(picbottom(f)->geometry(), QRect(0, 115, 200, 5));

        // Title: corners unscaled, the middle stretched across, no column lost or doubled.
        const platform::DrawnSurface *top = pictop(f);
        // Rows 0 and 28 are the first and last of the title.
        for (int y : {0, 28}) {
            QCOMPARE(px(top, 0, y), kA);
            QCOMPARE(px(top, 4, y), kA);
            // Columns 5 to 194, 200 - 2 × 5 = 190 of them, come from the picture's 56 middle
            // columns.
            QCOMPARE(px(top, 5, y), kB);
            QCOMPARE(px(top, 194, y), kB);
            QCOMPARE(px(top, 195, y), kC);
            QCOMPARE(px(top, 199, y), kC);
        }
        // Sides and bottom: the whole picture stretched over the whole strip.
        QCOMPARE(px(picleft(f), 0, 0), kLeftTop);
        QCOMPARE(px(picleft(f), 4, 85), kLeftBottom);
        QCOMPARE(px(picright(f), 2, 40), kRight);
        QCOMPARE(px(picbottom(f), 0, 0), kBottomL);
        QCOMPARE(px(picbottom(f), 100, 4), kBottomM);
        QCOMPARE(px(picbottom(f), 199, 4), kBottomR);
        // The frame's own surface.
        QCOMPARE(f->pixelAt(100, 60), 0xece9d8u);

        // The shadow sits 2 pixels right of and below the caption.
        QCOMPARE(lblCaption(f)->pos(), QPoint(26, 6));
        QCOMPARE(lblshadow(f)->pos(), QPoint(28, 8));
        QCOMPARE(imgicon(f)->geometry(), QRect(6, 8, 16, 16));
        // Handle 7 is the 9 x 9 top-left corner; handle 2 runs from 9 to the width minus 9, so 200
        // - 18 = 182 wide.
        QCOMPARE(imgresize(f, 7)->geometry(), QRect(0, 0, 9, 9));
        QCOMPARE(imgresize(f, 2)->geometry(), QRect(9, 0, 182, 9));
        QCOMPARE(imgresize(f, 6)->geometry(), QRect(192, 0, 9, 9)); // host client width - 9
        QCOMPARE(imgresize(f, 5)->geometry(), QRect(0, 0, 9, 9));
        // Handle 4 uses the frame's width, 200 - 9 = 191, one left of handle 6, and starts 4
        // pixels above the bottom strip it belongs to.
        QCOMPARE(imgresize(f, 4)->geometry(), QRect(191, -4, 9, 9));
        QCOMPARE(imgresize(f, 6)->parentWidget(), pictop(f));
        QCOMPARE(imgresize(f, 4)->parentWidget(), picbottom(f));

        // A new size lays the frame out again.
        host.resize(301, 150);
        QCOMPARE(picbottom(f)->geometry(), QRect(0, 145, 300, 5));
        QCOMPARE(px(pictop(f), 294, 10), kB);
        QCOMPARE(px(pictop(f), 295, 10), kC);
        QCOMPARE(imgresize(f, 6)->x(), 292);
    }

    // The layout alone, from the settings: strips, title picture, handle places and cursors.
    void layoutFromTheSettings_data()
    {
        using Title = xp_canvas::TitlePicture;
        using Cursors = QList<int>; // by resize code; -1: left as it is
        constexpr int H = Qt::SizeHorCursor, V = Qt::SizeVerCursor, F = Qt::SizeFDiagCursor,
                      B = Qt::SizeBDiagCursor, A = Qt::ArrowCursor;
        // sizing gives the cursor per resize code 0-7: horizontal for left and right, vertical for
        // top and bottom, F-diagonal for bottom-right and top-left, B-diagonal for bottom-left and
        // top-right; arrows when resizing is off; kept where a pass leaves the cursors alone.
        const Cursors sizing{H, H, V, V, F, B, B, F}, arrows(8, A), kept(8, -1);
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("hostWidth");
        // state takes 0 normal, 1 minimised, 2 maximised, as the row names show.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fixedSingle");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QRect>("left");
        QTest::addColumn<QRect>("right");
        QTest::addColumn<QRect>("top");
        QTest::addColumn<QRect>("bottom");
        QTest::addColumn<Title>("title");
        QTest::addColumn<QPoint>("topRight");
        QTest::addColumn<QPoint>("bottomRight");
        QTest::addColumn<int>("topEdgeWidth");
        QTest::addColumn<Cursors>("cursors");

        // Handle 6 at 201 - 9 = 192 and handle 4 at 200 - 9 = 191.
        QTest::newRow("normal, resizable")
            << QSize(200, 120) << 201 << 0 << false << true << QRect(0, 29, 5, 86)
            << QRect(195, 29, 5, 86) << QRect(0, 0, 200, 29) << QRect(0, 115, 200, 5) << Title::Top
            << QPoint(192, 0) << QPoint(191, -4) << 182 << sizing;
        // Fixed gives arrows; 466 - 9 = 457, 465 - 9 = 456 and 465 - 18 = 447.
        QTest::newRow("main window: fixed, inactive")
            << QSize(465, 409) << 466 << 0 << true << false << QRect(0, 29, 5, 375)
            << QRect(460, 29, 5, 375) << QRect(0, 0, 465, 29) << QRect(0, 404, 465, 5) << Title::Top
            << QPoint(457, 0) << QPoint(456, -4) << 447 << arrows;
        // Maximised uses the square-cornered title and arrows although resizing is on.
        QTest::newRow("maximised")
            << QSize(1024, 768) << 1024 << 2 << false << true << QRect(0, 29, 5, 734)
            << QRect(1019, 29, 5, 734) << QRect(0, 0, 1024, 29) << QRect(0, 763, 1024, 5)
            << Title::TopMax << QPoint(1015, 0) << QPoint(1015, -4) << 1006 << arrows;
        // Minimised draws no title; a resizable frame keeps its cursors while a fixed one still
        // gets arrows.
        QTest::newRow("minimised, resizable")
            << QSize(200, 120) << 200 << 1 << false << true << QRect(0, 29, 5, 86)
            << QRect(195, 29, 5, 86) << QRect(0, 0, 200, 29) << QRect(0, 115, 200, 5) << Title::None
            << QPoint(191, 0) << QPoint(191, -4) << 182 << kept;
        QTest::newRow("minimised, fixed")
            << QSize(200, 120) << 200 << 1 << true << true << QRect(0, 29, 5, 86)
            << QRect(195, 29, 5, 86) << QRect(0, 0, 200, 29) << QRect(0, 115, 200, 5) << Title::None
            << QPoint(191, 0) << QPoint(191, -4) << 182 << arrows;
        // Smaller than its own borders: no negative heights or widths.
        QTest::newRow("tiny") << QSize(10, 20) << 10 << 0 << false << true << QRect(0, 29, 5, 0)
                              << QRect(5, 29, 5, 0) << QRect(0, 0, 10, 29) << QRect(0, 15, 10, 5)
                              << Title::Top << QPoint(1, 0) << QPoint(1, -4) << 0 << sizing;
    }

    void layoutFromTheSettings()
    {
        QFETCH(QSize, size);
        QFETCH(int, hostWidth);
        QFETCH(int, state);
        QFETCH(bool, fixedSingle);
        QFETCH(bool, active);
        // layout is static and needs no window: it maps size, host width, state, fixity and look
        // to every place.
        const xp_canvas::Layout l =
            xp_canvas::layout(size, hostWidth, xp_canvas::WindowState(state), fixedSingle, active);
        QCOMPARE(l.active, active);
        QTEST(l.left, "left");
        QTEST(l.right, "right");
        QTEST(l.top, "top");
        QTEST(l.bottom, "bottom");
        QTEST(l.title, "title");
        QCOMPARE(l.caption, QPoint(26, 6));
        QCOMPARE(l.shadow, QPoint(28, 8));
        QTEST(l.topRightHandle, "topRight");
        QTEST(l.bottomRightHandle, "bottomRight");
        QCOMPARE(l.topEdgeHandle, QPoint(9, 0));
        QTEST(l.topEdgeWidth, "topEdgeWidth");
        QList<int> cursors;
        // Each cursor is optional; an empty one is written -1 to compare against kept.
        for (const auto &c : l.cursors)
            cursors << (c ? int(*c) : -1);
        QTEST(cursors, "cursors");
    }

    // A pass raises its Resize from the event loop, after the events pending when it ran, and
    // runs none of them itself: each pass is heard of once, with the frame as it is then.
    void resizeFollowsThePass()
    {
        Host host;
        xp_canvas *f = host.frame;
        showAndWait(&host);
        f->SetFocus();
        QCoreApplication::sendPostedEvents(f); // the passes so far
        QStringList order;
        // Reading the caption when Resize arrives shows the frame as it is at delivery, not at the
        // pass.
        connect(f, &xp_canvas::Resize, this, [&] { order << f->Caption(); });
        // Queued before any pass of this block, so it runs before their Resize signals.
        QMetaObject::invokeMethod(
            f,
            [&] {
                order << QStringLiteral("asked");
                f->setCaption(QStringLiteral("inner"));
                f->setCaption(QStringLiteral("inner twice"));
                order << QStringLiteral("asked done");
            },
            Qt::QueuedConnection);
        // This pass runs now, but its Resize is posted behind the queued lambda.
        f->setCaption(QStringLiteral("outer"));
        QCOMPARE(order, QStringList());
        // Three passes, for outer, inner and inner twice, give three Resize signals, all delivered
        // after the lambda ends, so each reads inner twice.
        QTRY_COMPARE(order,
                     QStringList({QStringLiteral("asked"), QStringLiteral("asked done"),
                                  QStringLiteral("inner twice"), QStringLiteral("inner twice"),
                                  QStringLiteral("inner twice")}));

        // The frame deleted while its pass's Resize waits: nothing reaches it.
        QPointer<xp_canvas> gone(f);
        // Posts one more Resize, then deletes its receiver before delivery.
        f->setFixed_Single(true);
        delete f;
        QCoreApplication::sendPostedEvents();
        QVERIFY(gone.isNull());
    }

    // Front to back on the title bar: caption, icon, handles 6, 7 and 2, shadow.
    void pressesReachThePartInFront_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("part");
        QTest::newRow("caption text inside the handle rows") << "caption-top"
                                                             << "lblCaption";
        QTest::newRow("top rows beside the caption") << "top-middle"
                                                     << "imgresize(2)";
        QTest::newRow("top-left corner") << "top-left"
                                         << "imgresize(7)";
        QTest::newRow("icon over handle 7") << "icon-corner"
                                            << "imgicon";
        QTest::newRow("top-right corner") << "top-right"
                                          << "imgresize(6)";
        QTest::newRow("shadow beyond the caption") << "shadow"
                                                   << "lblshadow";
        QTest::newRow("title bar below the handles") << "title"
                                                     << "pictop";
    }
    void pressesReachThePartInFront()
    {
        QFETCH(QString, where);
        QFETCH(QString, part);
        Host host;
        xp_canvas *f = host.frame;
        f->setCaption(QStringLiteral("Ab"));
        const QRect cap = lblCaption(f)->geometry();
        const QRect shadow = lblshadow(f)->geometry();
        QPoint p;
        // caption-top at y 7 lies in the 9-row handle band, icon-corner at 7, 8 inside both the
        // icon and handle 7, and title at y 20 below the handles.
        if (where == "caption-top")
            p = QPoint(cap.left() + 1, 7);
        else if (where == "top-middle")
            p = QPoint(150, 3);
        else if (where == "top-left")
            p = QPoint(2, 2);
        else if (where == "icon-corner")
            p = QPoint(7, 8);
        else if (where == "top-right")
            p = QPoint(198, 2);
        else if (where == "shadow")
            p = shadow.bottomRight();
        else
            p = QPoint(150, 20);
        // A point inside the caption is used only where the caption is expected, so the shadow row
        // truly lands beyond the caption.
        QVERIFY(!cap.contains(p) || part == "lblCaption");
        // Only the stacking is tested here, so the host is never shown.
        QCOMPARE(hitOnTitle(f, p)->objectName(), part);
    }

    void titleBarMovesTheWindow_data()
    {
        QTest::addColumn<bool>("fixedSingle");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("drags");
        // title lies below the handle rows, caption on the label, handle in handle 2's rows.
        const QPoint title(150, 20), caption(28, 12), handle(150, 3);
        QTest::newRow("title, left button") << false << "normal" << title << Qt::LeftButton << true;
        QTest::newRow("title, right button")
            << false << "normal" << title << Qt::RightButton << true;
        QTest::newRow("caption label") << false << "normal" << caption << Qt::LeftButton << true;
        QTest::newRow("fixed, below the handles")
            << true << "normal" << title << Qt::LeftButton << true;
        // With resizing off, handle 2 still takes the press, so no drag starts.
        QTest::newRow("fixed, top rows land on a handle")
            << true << "normal" << handle << Qt::LeftButton << false;
        QTest::newRow("maximised") << false << "maximized" << title << Qt::LeftButton << false;
        QTest::newRow("maximised, caption")
            << false << "maximized" << caption << Qt::LeftButton << false;
    }
    void titleBarMovesTheWindow()
    {
        QFETCH(bool, fixedSingle);
        QFETCH(QString, state);
        QFETCH(QPoint, at);
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, drags);
        Host host;
        host.frame->setCaption(QStringLiteral("Ab"));
        host.frame->setFixed_Single(fixedSingle);
        showAndWait(&host);
        if (state == "maximized") {
            host.showMaximized();
            QTRY_VERIFY(host.windowState() & Qt::WindowMaximized);
            // The frame follows the host through Host::resizeEvent, so the press points land on
            // the maximised layout.
            QTRY_VERIFY(host.frame->width() > 200);
        }
        const QRect before = host.geometry();
        // Made after the window is shown, so only this press is recorded.
        DragRecorder rec;
        CursorScript cursor;
        QTest::mousePress(host.windowHandle(), button, {}, at);
        // The cursor moves between press and release, but the title bar is no handle, so nothing
        // is resized.
        cursor.pos += QPoint(7, 7);
        QTest::mouseRelease(host.windowHandle(), button, {}, at);
        QCOMPARE(rec.drags.size(), drags ? 1 : 0);
        if (drags) {
            // The drag goes to the top-level host with the pressed button, the right one included.
            QCOMPARE(rec.drags.first(), &host);
            QCOMPARE(rec.buttons.first(), button);
        }
        QCOMPARE(host.geometry(), before); // nothing resized
    }

    // At 15 twips per pixel, a 10-pixel drag (right and down) of each hit area.
    void resizeByPressAndRelease_data()
    {
        // Each press point lies in that code's strip or handle of the 200 x 120 host.
        QTest::addColumn<short>("code");
        QTest::addColumn<QPoint>("at"); // in the host, 200 x 120
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("expected");
        const QRect g(100, 80, 200, 120);
        // Left: x and width change in opposite directions, 100 + 10 and 200 - 10, and the vertical
        // move is ignored.
        QTest::newRow("0 left") << short(0) << QPoint(2, 60) << QPoint(10, 10)
                                << QRect(110, 80, 190, 120);
        QTest::newRow("1 right") << short(1) << QPoint(197, 60) << QPoint(10, 10)
                                 << QRect(100, 80, 210, 120);
        // Top: y 80 + 10 and height 120 - 10.
        QTest::newRow("2 top") << short(2) << QPoint(100, 2) << QPoint(10, 10)
                               << QRect(100, 90, 200, 110);
        QTest::newRow("3 bottom") << short(3) << QPoint(100, 117) << QPoint(10, 10)
                                  << QRect(100, 80, 200, 130);
        QTest::newRow("4 bottom-right")
            << short(4) << QPoint(197, 117) << QPoint(10, 10) << QRect(100, 80, 210, 130);
        QTest::newRow("5 bottom-left")
            << short(5) << QPoint(2, 117) << QPoint(10, 10) << QRect(110, 80, 190, 130);
        QTest::newRow("6 top-right")
            << short(6) << QPoint(197, 2) << QPoint(10, 10) << QRect(100, 90, 210, 110);
        QTest::newRow("7 top-left")
            << short(7) << QPoint(2, 2) << QPoint(10, 10) << QRect(110, 90, 190, 110);
        // A negative move grows the window: 100 - 10 and 200 + 10 on both axes.
        QTest::newRow("7 top-left, up and left")
            << short(7) << QPoint(2, 2) << QPoint(-10, -10) << QRect(90, 70, 210, 130);
        // 200 - 250 = -50 would be a negative width, so the window keeps g.
        QTest::newRow("0 left, wider than the window is rejected")
            << short(0) << QPoint(2, 60) << QPoint(250, 0) << g;
    }
    void resizeByPressAndRelease()
    {
        QFETCH(short, code);
        QFETCH(QPoint, at);
        QFETCH(QPoint, drag);
        QFETCH(QRect, expected);
        Host host;
        host.frame->setFixed_Single(false);
        showAndWait(&host);
        QCOMPARE(host.geometry(), QRect(100, 80, 200, 120));
        CursorScript cursor;
        DragRecorder rec;
        // Press and release share one point; only cursor.pos moves.
        QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at);
        cursor.pos += drag;
        // Nothing moves while the button is held.
        QTest::mouseMove(host.windowHandle(), at + QPoint(1, 1));
        QCOMPARE(host.geometry(), QRect(100, 80, 200, 120));
        QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(host.geometry(), expected);
        // A resize never starts a window drag.
        QVERIFY(rec.drags.isEmpty());

        // The table itself.
        const QRect g(100, 80, 200, 120);
        // resized is the static table behind the resize: code, geometry and move in, new rectangle
        // out.
        const QRect r = xp_canvas::resized(code, g, drag.x(), drag.y());
        // For the row that must stay at g, resized's own rectangle is not compared, only the
        // window's.
        if (expected != g)
            QCOMPARE(r, expected);
    }

    void fixedSingleResizesNothing()
    {
        Host host;
        host.frame->setFixed_Single(true);
        showAndWait(&host);
        xp_canvas *f = host.frame;
        // Fixed, every strip and handle shows the arrow.
        for (QWidget *w : {static_cast<QWidget *>(picleft(f)), static_cast<QWidget *>(picright(f)),
                           static_cast<QWidget *>(picbottom(f)), imgresize(f, 2), imgresize(f, 4),
                           imgresize(f, 5), imgresize(f, 6), imgresize(f, 7)})
            QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        CursorScript cursor;
        // Left strip, bottom-right handle, top-left handle and bottom strip, each with a 10-pixel
        // move.
        for (QPoint at : {QPoint(2, 60), QPoint(197, 117), QPoint(2, 2), QPoint(100, 117)}) {
            QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, at);
            cursor.pos += QPoint(10, 10);
            QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, at);
        }
        // A double click on the title does not maximise a fixed frame.
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(150, 20));
        QCOMPARE(host.geometry(), QRect(100, 80, 200, 120));
        QCOMPARE(host.windowState(), Qt::WindowNoState);
    }

    void sizingCursorsWhenResizable()
    {
        Host host;
        xp_canvas *f = host.frame;
        // setFixed_Single sets the cursors at once, without the host being shown.
        f->setFixed_Single(false);
        QCOMPARE(picleft(f)->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(picright(f)->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(imgresize(f, 2)->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(picbottom(f)->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(imgresize(f, 4)->cursor().shape(), Qt::SizeFDiagCursor);
        QCOMPARE(imgresize(f, 5)->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(imgresize(f, 6)->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(imgresize(f, 7)->cursor().shape(), Qt::SizeFDiagCursor);
    }

    void maximisedAndRestoredByDoubleClick()
    {
        Host host;
        xp_canvas *f = host.frame;
        f->setFixed_Single(false);
        showAndWait(&host);
        // A double click on the bare title bar maximises the host.
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(150, 20));
        QTRY_VERIFY(host.windowState() & Qt::WindowMaximized);
        QTRY_VERIFY(f->width() > 200);
        // Square-cornered title, arrows everywhere.
        QCOMPARE(px(pictop(f), 0, 0), kMaxA);
        QCOMPARE(px(pictop(f), 5, 0), kMaxB);
        // The rightmost column reads the maximised picture's right slice.
        QCOMPARE(px(pictop(f), f->width() - 1, 0), kMaxC);
        QCOMPARE(picleft(f)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(imgresize(f, 4)->cursor().shape(), Qt::ArrowCursor);
        // A resize is asked for but a maximised window rejects it.
        const QRect maxed = host.geometry();
        CursorScript cursor;
        QTest::mousePress(host.windowHandle(), Qt::LeftButton, {}, QPoint(2, 60));
        cursor.pos += QPoint(10, 0);
        QTest::mouseRelease(host.windowHandle(), Qt::LeftButton, {}, QPoint(2, 60));
        QCOMPARE(host.geometry(), maxed);

        // On the caption label too; the double click restores.
        QTest::mouseDClick(host.windowHandle(), Qt::LeftButton, {},
                           lblCaption(f)->geometry().center());
        QTRY_COMPARE(host.windowState(), Qt::WindowNoState);
        // Restored, Host::resizeEvent gives the frame its 200 pixels back.
        QTRY_COMPARE(f->width(), 200);
        QCOMPARE(px(pictop(f), 0, 0), kA);
        QCOMPARE(picleft(f)->cursor().shape(), Qt::SizeHorCursor);
    }

    void minimisedKeepsTitleAndCursors()
    {
        Host host;
        xp_canvas *f = host.frame;
        f->setFixed_Single(false);
        showAndWait(&host);
        host.showMaximized();
        QTRY_VERIFY(host.windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(px(pictop(f), 0, 0), kMaxA);
        // Minimised is added to the maximised state, not put in its place.
        host.setWindowState(host.windowState() | Qt::WindowMinimized);
        QTRY_VERIFY(host.windowState() & Qt::WindowMinimized);
        // A layout pass now paints no title and leaves the arrows of the maximised state.
        f->setPieceSets(inactiveTiles(), inactiveTiles());
        QCOMPARE(px(pictop(f), 0, 0), kMaxA);
        QCOMPARE(px(picleft(f), 0, 0), kInactive);
        // The arrows set while maximised are left as they were.
        QCOMPARE(picleft(f)->cursor().shape(), Qt::ArrowCursor);
    }

    void captionAndIcon()
    {
        Host host;
        xp_canvas *f = host.frame;
        // Before InitProperties the caption is not the object name that InitProperties restores.
        QCOMPARE(f->Caption(), QStringLiteral("Windows XP Controls"));
        QSignalSpy changed(f, &xp_canvas::PropertyChanged);
        const QIcon hostIcon = host.windowIcon();
        f->setCaption(QStringLiteral("Pelvarin   V1.3"));
        // The caption also becomes the host's window title and the shadow's text.
        QCOMPARE(host.windowTitle(), QStringLiteral("Pelvarin   V1.3"));
        QCOMPARE(lblshadow(f)->text(), QStringLiteral("Pelvarin   V1.3"));
        QCOMPARE(lblCaption(f)->size(), lblCaption(f)->sizeHint()); // sized to its text
        f->setIcon(flat(32, 32, kA));
        // Only caption and icon emit PropertyChanged, each with its property name as the first
        // argument, so the count is 2.
        f->setFixed_Single(true); // not reported
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Caption"));
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("Icon"));
        // The host's own window icon is left as it was.
        QCOMPARE(host.windowIcon().cacheKey(), hostIcon.cacheKey());
        // The 32 x 32 picture is drawn at 16 x 16; pixel 8, 8 lies in the flat colour either way.
        QCOMPARE(imgicon(f)->grab().toImage().pixel(8, 8) & 0xffffff, kA); // stretched to 16
    }

    void persistedSettings()
    {
        Host host;
        xp_canvas *f = host.frame;
        // InitProperties sets the defaults: the object name as caption, defaultIcon and resizing
        // on.
        f->InitProperties();
        QCOMPARE(f->Caption(), QStringLiteral("xpform1"));
        QCOMPARE(f->Icon(), xp_canvas::defaultIcon());
        QVERIFY(!f->Fixed_Single());
        platform::PropertyBag bag;
        f->WriteProperties(bag);
        QCOMPARE(bag.count(), 0); // defaults are not stored

        f->setCaption(QStringLiteral("Pelvarin   V1.3"));
        f->setIcon(flat(16, 16, kC));
        f->setFixed_Single(true);
        f->WriteProperties(bag);
        // Three settings differ from their defaults, so three entries are stored.
        QCOMPARE(bag.count(), 3);

        Host other;
        // A second frame reads them back, and its host's title follows.
        other.frame->ReadProperties(bag);
        QCOMPARE(other.frame->Caption(), QStringLiteral("Pelvarin   V1.3"));
        QCOMPARE(other.windowTitle(), QStringLiteral("Pelvarin   V1.3"));
        QCOMPARE(other.frame->Icon().pixel(3, 3) & 0xffffff, kC);
        QVERIFY(other.frame->Fixed_Single());

        platform::PropertyBag empty;
        // An empty bag restores the defaults instead of keeping the earlier values.
        other.frame->ReadProperties(empty);
        QCOMPARE(other.frame->Caption(), QStringLiteral("xpform1"));
        QVERIFY(!other.frame->Fixed_Single());
    }

    void makeTransPaintsTheTitleCorners()
    {
        Host host;
        showAndWait(&host);
        platform::DrawnSurface frm;
        // 300 wide, more than the 200-pixel title bar, so corners placed by the frame's width can
        // be told from ones placed by this surface's.
        frm.resize(300, 50);
        // A distinct back colour, so every pixel make_trans leaves untouched reads 0x010203.
        frm.setSurfaceBackColor(QColor(1, 2, 3));
        // make_trans paints only the two 5-column corner slices of the title picture, over the
        // title bar's 29 rows, onto frm.
        host.frame->make_trans(frm);
        QCOMPARE(frm.pixelAt(0, 0), kA);
        QCOMPARE(frm.pixelAt(4, 28), kA);
        QCOMPARE(frm.pixelAt(5, 0), 0x010203u);
        QCOMPARE(frm.pixelAt(194, 0), 0x010203u);
        QCOMPARE(frm.pixelAt(195, 0), kC); // the title bar's width - 5
        QCOMPARE(frm.pixelAt(199, 28), kC);
        QCOMPARE(frm.pixelAt(4, 29), 0x010203u);

        // A title picture of another height is squeezed to the title bar's height.
        QImage tall = flat(66, 58, kB);
        for (int y = 0; y < 58; ++y) {
            for (int x : {0, 4, 61, 65})
                tall.setPixel(x, y, y < 29 ? kA : kMaxA);
        }
        xp_canvas::Pieces pieces = tiles();
        pieces.top = tall;
        host.frame->setPieceSets(pieces, inactiveTiles());
        // The tall picture is in the active set, so the active look is forced.
        host.frame->SetFocus(); // the active look, held
        host.frame->make_trans(frm);
        QCOMPARE(frm.pixelAt(0, 0), kA);
        // Squeezed from 58 rows to 29, row 28 comes from the lower half.
        QCOMPARE(frm.pixelAt(0, 28), kMaxA);
        QCOMPARE(frm.pixelAt(199, 28), kMaxA);
        QCOMPARE(frm.pixelAt(0, 29), 0x010203u);

        // A maximised frm gets no corners and keeps its back colour.
        frm.setWindowState(Qt::WindowMaximized);
        host.frame->make_trans(frm);
        QCOMPARE(frm.pixelAt(0, 0), 0x010203u);
    }

    // The look watches: armed from creation, each compares the host with the application's
    // active window just after arming and at every activation change.
    void inactiveUntilTheHostIsActive()
    {
        Host host;
        xp_canvas *f = host.frame;
        // Both watches are armed from construction.
        QVERIFY(f->Timer1()->isActive());
        QVERIFY(f->Timer2()->isActive());
        QTRY_VERIFY(!f->ActiveLook()); // the host is not shown, so not active
        // Timer1 stops after its one comparison, while Timer2 keeps running as long as the look is
        // inactive.
        QVERIFY(!f->Timer1()->isActive());
        QCOMPARE(px(pictop(f), 10, 10), kInactive);
        QVERIFY(f->Timer2()->isActive());

        showAndWait(&host);
        host.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &host);
        QTRY_VERIFY(f->ActiveLook());
        // Once the look is active Timer2 stops too.
        QVERIFY(!f->Timer2()->isActive());
        QCOMPARE(px(pictop(f), 10, 10), kB);
    }

    void lookFollowsActivationThroughTheFocus()
    {
        Host host;
        // The line edit takes the focus, so the frame must follow the host's activation, not its
        // own focus.
        auto *edit = new QLineEdit(host.frame);
        edit->setGeometry(20, 40, 100, 20);
        showAndWait(&host);
        host.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &host);
        QTRY_VERIFY(edit->hasFocus());
        QTRY_VERIFY(host.frame->ActiveLook());

        QWidget other;
        other.setGeometry(400, 300, 100, 100);
        showAndWait(&other);
        other.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &other);
        // Another window's activation turns the title and side strips to the inactive look.
        QTRY_VERIFY(!host.frame->ActiveLook());
        QCOMPARE(px(pictop(host.frame), 10, 10), kInactive);
        QCOMPARE(px(picleft(host.frame), 1, 1), kInactive);

        host.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &host);
        QTRY_VERIFY(host.frame->ActiveLook());
        QCOMPARE(px(pictop(host.frame), 10, 10), kB);
        QTRY_VERIFY(!host.frame->Timer2()->isActive());
        QVERIFY(!host.frame->Timer1()->isActive());
    }

    void setFocusDisarmsBothWatches()
    {
        Host host;
        // The host is never shown, so the watches settle on the inactive look.
        QTRY_VERIFY(!host.frame->ActiveLook());
        // SetFocus forces the active look and stops both timers, so after 40 ms the look still
        // holds although the host is not active.
        host.frame->SetFocus();
        QVERIFY(host.frame->ActiveLook());
        QVERIFY(!host.frame->Timer1()->isActive());
        QVERIFY(!host.frame->Timer2()->isActive());
        QTest::qWait(40);
        QVERIFY(host.frame->ActiveLook());
    }

    // A settled look costs nothing: while the host sits inactive or active, no timer of the
    // application ticks; the next change of activation still switches the look.
    void settledLookTicksNoTimer()
    {
        // Records the class name of every object that receives a timer event while installed.
        struct TimerEvents : QObject
        {
            QStringList receivers;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Timer)
                    receivers << QLatin1String(o->metaObject()->className());
                return false;
            }
        } ticks;
        Host host;
        showAndWait(&host);
        QWidget other;
        other.setGeometry(400, 300, 100, 100);
        showAndWait(&other);
        for (QWidget *active : {static_cast<QWidget *>(&other), static_cast<QWidget *>(&host)}) {
            active->activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == active);
            QTRY_COMPARE(host.frame->ActiveLook(), active == &host);
            // 50 ms lets timers started by the activation change finish before counting begins.
            QTest::qWait(50);
            // Installed on the application, the filter sees timer events sent to any object.
            qApp->installEventFilter(&ticks);
            QTest::qWait(300);
            qApp->removeEventFilter(&ticks);
            QVERIFY2(ticks.receivers.isEmpty(), qPrintable(ticks.receivers.join(u',')));
        }
    }

    // The stored looks: title 66 x 29 with its corners rounded off in magenta (normal state
    // only), sides 5 x 31, bottom 49 x 5, and an active look that differs from the inactive.
    void artwork()
    {
        const QRgb magenta = 0xff00ff;
        // cut[y] is how many columns of row y are magenta at each end; rows 5 and below have none.
        const int cut[] = {5, 3, 2, 1, 1};
        for (const xp_canvas::Pieces &set :
             {xp_canvas::activePieces(), xp_canvas::inactivePieces()}) {
            QCOMPARE(set.top.size(), QSize(66, 29));
            QCOMPARE(set.topmax.size(), QSize(66, 29));
            QCOMPARE(set.left.size(), QSize(5, 31));
            QCOMPARE(set.right.size(), QSize(5, 31));
            QCOMPARE(set.bottom.size(), QSize(49, 5));
            for (int y = 0; y < 29; ++y) {
                for (int x = 0; x < 66; ++x) {
                    const int edge = std::min(x, 65 - x);
                    // Example: row 1 cuts 3 columns, so x = 2 (edge 2) is magenta, x = 3 is not,
                    // and x = 63 (edge 2) is again.
                    const bool corner = y < 5 && edge < cut[y];
                    QCOMPARE((set.top.pixel(x, y) & 0xffffff) == magenta, corner);
                    // The maximised title has square corners, with no magenta anywhere.
                    QVERIFY((set.topmax.pixel(x, y) & 0xffffff) != magenta);
                }
            }
            // Darker towards the outer edge.
            QVERIFY(qGray(set.left.pixel(0, 15)) < qGray(set.left.pixel(4, 15)));
            QVERIFY(qGray(set.right.pixel(4, 15)) < qGray(set.right.pixel(0, 15)));
            QVERIFY(qGray(set.bottom.pixel(24, 4)) < qGray(set.bottom.pixel(24, 0)));
        }
        QVERIFY(xp_canvas::activePieces().top != xp_canvas::inactivePieces().top);
        QCOMPARE(xp_canvas::defaultIcon().size(), QSize(16, 16));
    }

    // The frame's own events come from its surface only.
    void surfaceEvents()
    {
        Host host;
        xp_canvas *f = host.frame;
        showAndWait(&host);
        QSignalSpy click(f, &xp_canvas::Click);
        int down = 0, up = 0;
        short button = 0;
        float x = 0, y = 0;
        // The handler copies the button code and position out of the reference arguments.
        connect(f, &xp_canvas::MouseDown, this, [&](short &b, short &, float &X, float &Y) {
            ++down;
            button = b;
            x = X;
            y = Y;
        });
        connect(f, &xp_canvas::MouseUp, this, [&](short &, short &, float &, float &) { ++up; });
        QTest::mouseClick(host.windowHandle(), Qt::RightButton, {}, QPoint(60, 70));
        // The right button arrives as 2 and the position in pixels, 60 and 70, although init sets
        // 15 twips per pixel.
        QCOMPARE(button, short(2));
        QCOMPARE(QPointF(x, y), QPointF(60, 70));
        QCOMPARE(up, 1);
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(60, 70));
        // Only the left click raised Click; the right click before it did not.
        QCOMPARE(click.count(), 1);
        // Strips, labels and handles raise nothing.
        for (QPoint p : {QPoint(2, 60), QPoint(150, 20), QPoint(28, 12), QPoint(100, 117)})
            QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, p);
        // down stays at 2, the two clicks on the surface.
        QCOMPARE(down, 2);
        QCOMPARE(click.count(), 1);
    }

    // A press on one of the host's controls inside the frame is not on the frame's surface,
    // even when the control lets it through; a press on the surface keeps the mouse until the
    // release, wherever that is.
    void hostControlsKeepTheirEvents()
    {
        Host host;
        xp_canvas *f = host.frame;
        auto *label = new QLabel(QStringLiteral("label"), f);
        label->setGeometry(40, 50, 60, 30);
        showAndWait(&host);
        QSignalSpy click(f, &xp_canvas::Click);
        QSignalSpy dblClick(f, &xp_canvas::DblClick);
        int down = 0, moves = 0, up = 0;
        connect(f, &xp_canvas::MouseDown, this,
                [&](short &, short &, float &, float &) { ++down; });
        connect(f, &xp_canvas::MouseMove, this,
                [&](short &, short &, float &, float &) { ++moves; });
        connect(f, &xp_canvas::MouseUp, this, [&](short &, short &, float &, float &) { ++up; });
        QWindow *w = host.windowHandle();
        const QPoint onLabel(60, 60), onSurface(150, 70);
        QTest::mouseClick(w, Qt::LeftButton, {}, onLabel);
        QTest::mouseClick(w, Qt::RightButton, {}, onLabel);
        QTest::mouseDClick(w, Qt::LeftButton, {}, onLabel);
        // A press on the label followed by a release on the surface still reports nothing.
        QTest::mousePress(w, Qt::LeftButton, {}, onLabel);
        QTest::mouseMove(w, onSurface);
        QTest::mouseRelease(w, Qt::LeftButton, {}, onSurface);
        QCOMPARE(down + moves + up, 0);
        QCOMPARE(click.count() + dblClick.count(), 0);

        // Pressed on the surface, the frame keeps the mouse, so the moves and release over the
        // label reach it and complete one Click.
        QTest::mousePress(w, Qt::LeftButton, {}, onSurface);
        QTest::mouseMove(w, onLabel);
        QTest::mouseRelease(w, Qt::LeftButton, {}, onLabel);
        QCOMPARE(down, 1);
        QVERIFY(moves >= 1);
        QCOMPARE(up, 1);
        QCOMPARE(click.count(), 1);
    }
};

QTEST_MAIN(TstXpCanvas)
#include "tst_xpcanvas.moc"
