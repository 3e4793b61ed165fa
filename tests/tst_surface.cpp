// The drawn surface keeps no pixels while it holds one colour and runs a control's drawing
// pass only when the control can be seen or its pixels are read; what shows and what tests
// read must be the same as if every pass had run at once.

#include "platform/picturebox.h"

#include <QTest>

using platform::DrawnSurface;
using platform::PictureBox;

namespace {

constexpr QRgb kRedRgb = 0xFF0000;
constexpr QRgb kBlueRgb = 0x0000FF;

// A control with a pass of its own: a 2 x 2 blue square at the top left on its background.
class Counted : public DrawnSurface
{
public:
    using DrawnSurface::drawWaits;
    using DrawnSurface::redraw;
    int passes = 0;

protected:
    void drawSurface() override
    {
        ++passes;
        Cls();
        surface().setPixel(0, 0, 0xFF0000FF);
        surface().setPixel(1, 1, 0xFF0000FF);
    }
};

} // namespace

class TestSurface : public QObject
{
    Q_OBJECT
private slots:
    // Resizing keeps what was there at the top left and shows the background colour of the
    // moment in the new area, whether or not the surface holds pixels yet.
    void resizeKeepsOneColourSurfaces_data()
    {
        QTest::addColumn<bool>("withPixels"); // something drawn, then drawn over in red
        QTest::addColumn<QColor>("backAfter");
        QTest::addColumn<QSize>("grownTo");
        QTest::addColumn<QRgb>("oldArea");
        QTest::addColumn<QRgb>("newArea");
        for (const bool pixels : {false, true}) {
            const QByteArray kind = pixels ? "drawn" : "plain";
            QTest::newRow(kind + ", same colour")
                << pixels << QColor(kRedRgb) << QSize(8, 6) << kRedRgb << kRedRgb;
            QTest::newRow(kind + ", colour changed")
                << pixels << QColor(kBlueRgb) << QSize(8, 6) << kRedRgb << kBlueRgb;
            QTest::newRow(kind + ", shrunk")
                << pixels << QColor(kBlueRgb) << QSize(3, 2) << kRedRgb << QRgb(0);
        }
    }
    void resizeKeepsOneColourSurfaces()
    {
        QFETCH(bool, withPixels);
        QFETCH(QColor, backAfter);
        QFETCH(QSize, grownTo);
        QFETCH(QRgb, oldArea);
        QFETCH(QRgb, newArea);
        DrawnSurface s; // shown: a hidden widget hears of its new size only when shown
        s.setAttribute(Qt::WA_DontShowOnScreen);
        s.show();
        s.resize(4, 3);
        s.setSurfaceBackColor(QColor(kRedRgb));
        s.Cls();
        if (withPixels)
            s.surface().fill(0xFFFF0000);
        s.setSurfaceBackColor(backAfter); // not cleared: the pixels stay red
        s.resize(grownTo);
        QCOMPARE(s.pixelAt(2, 1), oldArea);
        QCOMPARE(s.pixelAt(6, 5), newArea);
        QCOMPARE(s.surface().size(), grownTo);
        QCOMPARE(s.surface().pixel(2, 1) & 0xFFFFFF, oldArea);
        // What is painted on screen is what is read.
        const QImage shown = s.grab().toImage();
        QCOMPARE(shown.pixel(2, 1) & 0xFFFFFF, oldArea);
        if (newArea)
            QCOMPARE(shown.pixel(6, 5) & 0xFFFFFF, newArea);
    }

    // Out of sight, passes wait and fold into one; showing, painting or reading runs it; in
    // sight, a pass runs at once.
    void passRunsWhenNeeded()
    {
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        auto *c = new Counted;
        c->setParent(&window);
        c->resize(4, 4);
        c->redraw();
        c->redraw();
        QCOMPARE(c->passes, 0);
        window.show();
        QCOMPARE(c->passes, 1);
        c->redraw();
        QCOMPARE(c->passes, 2);

        c->hide();
        c->redraw();
        c->redraw();
        QCOMPARE(c->passes, 2);
        QCOMPARE(c->pixelAt(1, 1), kBlueRgb);
        QCOMPARE(c->passes, 3);
        c->show();
        QCOMPARE(c->passes, 3); // nothing waited any more

        Counted never; // never shown: a grab paints it
        never.resize(4, 4);
        never.redraw();
        QCOMPARE(never.grab().toImage().pixel(0, 0) & 0xFFFFFF, kBlueRgb);
        QCOMPARE(never.passes, 1);
    }

    // Cls() drops a pass that waits, as running it first would have cleared it away.
    void clearDropsWaitingPass()
    {
        Counted c;
        c.resize(4, 4);
        c.setSurfaceBackColor(QColor(kRedRgb));
        c.redraw();
        c.Cls();
        QVERIFY(!c.drawWaits());
        QCOMPARE(c.pixelAt(0, 0), kRedRgb);
        QCOMPARE(c.passes, 0);
    }

    // Drawing on a picture box from outside waits while it is out of sight and runs in order;
    // clearing the box drops what waits.
    void pictureBoxDrawingWaitsInOrder()
    {
        PictureBox box;
        box.resize(4, 4);
        box.setBackColor(QColor(kRedRgb));
        QStringList order;
        box.drawWhenSeen([&] { order << "dropped"; });
        box.setBackColor(QColor(kBlueRgb));
        box.drawWhenSeen([&] {
            order << "first";
            box.surface().setPixel(0, 0, 0xFF00FF00);
        });
        box.drawWhenSeen([&] {
            order << "second";
            box.surface().setPixel(0, 0, 0xFFFFFFFF);
        });
        QVERIFY(order.isEmpty());
        QCOMPARE(box.pixelAt(0, 0), QRgb(0xFFFFFF));
        QCOMPARE(box.pixelAt(3, 3), kBlueRgb);
        QCOMPARE(order, QStringList({"first", "second"}));
        box.drawWhenSeen([&] { order << "third"; });
        QCOMPARE(box.pixelAt(0, 0), QRgb(0xFFFFFF)); // a later pass draws over, not afresh
        QCOMPARE(order, QStringList({"first", "second", "third"}));
    }
};

QTEST_MAIN(TestSurface)
#include "tst_surface.moc"
