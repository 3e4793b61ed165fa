// The main window on a screen with twice the pixel density: every control keeps its designed
// place and size, and the window's pixels are the controls' own, sharp and unblended.

#include "app/windowdefinition.h"
#include "controls/xpcheckbox.h"
#include "controls/xpgroupbox.h"
#include "controls/xpparts.h"
#include "controls/xpradiobutton.h"
#include "platform/gdi.h"
#include "platform/pictures.h"
#include "platform/surface.h"
#include "platform/twips.h"
#include "skin/xptopbuttons.h"
#include "tests/support/form1fixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

constexpr int kRatio = 2;

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
}

} // namespace

class TstHiDpi : public QObject
{
    Q_OBJECT

private slots:
    void sizedInDevicePixels()
    {
        Form1Fixture f;
        QCOMPARE(f.form->devicePixelRatioF(), qreal(kRatio));
        QCOMPARE(f.form->size(), QSize(466, 409));
        const QImage shot = f.form->grab().toImage();
        QCOMPARE(shot.size(), QSize(466, 409) * kRatio);
        const QImage &face =
            f.form->findChild<xptopbuttons *>(QStringLiteral("xptopbuttons1"))->surface();
        QCOMPARE(face.size(), QSize(21, 21) * kRatio);
        QCOMPARE(face.devicePixelRatio(), qreal(kRatio));
    }

    // The title-bar buttons take the sprites drawn at twice the size, not the designed ones
    // enlarged: the drawing has more colours along its rounded edge than a doubled picture.
    void spritesDrawnForTheRatio()
    {
        Form1Fixture f;
        const xptopbuttons *close =
            f.form->findChild<xptopbuttons *>(QStringLiteral("xptopbuttons1"));
        const QImage &strip = close->strip().Picture();
        QCOMPARE(strip.devicePixelRatio(), qreal(kRatio));
        QCOMPARE(strip.size(), QSize(84, 21) * kRatio);
        QCOMPARE(close->strip().CellWidth(), 21);
        const QImage designed =
            platform::LoadPicture(QStringLiteral(":/skin/close.png"), 1.0).copy(0, 0, 21, 21);
        const QImage doubled = designed.scaled(designed.size() * kRatio);
        QVERIFY(coloursOf(close->strip().GraphicCell(0)) != coloursOf(doubled));
    }

    // Each control's pixels stand in the window at twice its designed place, each surface
    // pixel as one block of device pixels of its own colour; where the close button's glyph
    // meets its face there are only the sprite's own colours, no blend with a neighbour.
    void everyControlAtTwiceItsPlace()
    {
        Form1Fixture f;
        const QImage shot = f.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int checked = 0;
        for (const ControlDefinition &d : form1Definition()) {
            QWidget *w = f.form->ui().control(QLatin1String(d.name));
            QVERIFY2(w, d.name);
            const QRect place = platform::twipsToPixels(d.left, d.top, d.width, d.height);
            if (w != f.form->ui().frame().pages[1])
                QCOMPARE(w->geometry(), place);
            auto *drawn = qobject_cast<platform::DrawnSurface *>(w);
            if (!drawn || !w->isVisible())
                continue;
            const QPoint origin = w->mapTo(f.form.get(), QPoint(0, 0));
            const QImage &surface = drawn->surface();
            for (int y = 0; y < w->height(); ++y) {
                for (int x = 0; x < w->width(); ++x) {
                    if (f.form->childAt(origin + QPoint(x, y)) != w)
                        continue; // covered by another control
                    for (int dy = 0; dy < kRatio; ++dy) {
                        for (int dx = 0; dx < kRatio; ++dx) {
                            const QPoint in(x * kRatio + dx, y * kRatio + dy);
                            const QPoint out = origin * kRatio + in;
                            if ((shot.pixel(out) & 0xFFFFFF) != (surface.pixel(in) & 0xFFFFFF))
                                QFAIL(qPrintable(QStringLiteral("%1 at %2,%3")
                                                     .arg(QLatin1String(d.name))
                                                     .arg(x)
                                                     .arg(y)));
                        }
                    }
                }
            }
            ++checked;
        }
        QVERIFY(checked >= 10);

        const xptopbuttons *close =
            f.form->findChild<xptopbuttons *>(QStringLiteral("xptopbuttons1"));
        const QPoint at = close->mapTo(f.form.get(), QPoint(0, 0)) * kRatio;
        const QImage shown = shot.copy(QRect(at, close->size() * kRatio));
        const QSet<QRgb> own = coloursOf(close->strip().GraphicCell(close->FaceCell()));
        const QSet<QRgb> seen = coloursOf(shown);
        QVERIFY(seen.contains(0xFFFFFF)); // the glyph
        QVERIFY2(own.contains(seen), "a colour the sprite does not have");
    }

    // The check box and the radio button, which the main window does not place: each shows
    // its face drawn for ratio 2, every opaque pixel of it in the window's pixels.
    void optionControlsShowTheirDrawings()
    {
        QWidget host;
        host.resize(200, 60);
        xpcheckbox box(&host);
        box.setGeometry(10, 10, 120, 17);
        box.setValue(1);
        xpradiobutton radio(&host);
        radio.setGeometry(10, 32, 120, 17);
        radio.setValue(-1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QImage shot = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        for (const xp::OptionControl *c :
             {static_cast<xp::OptionControl *>(&box), static_cast<xp::OptionControl *>(&radio)}) {
            const QImage face = c->findChild<xp::PictureView *>(QStringLiteral("p"))
                                    ->picture()
                                    .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(face.devicePixelRatio(), qreal(kRatio));
            const QPoint at =
                c->findChild<xp::PictureView *>(QStringLiteral("p"))->mapTo(&host, QPoint(0, 0)) *
                kRatio;
            int opaque = 0;
            for (int y = 0; y < face.height(); ++y) {
                for (int x = 0; x < face.width(); ++x) {
                    if (qAlpha(face.pixel(x, y)) != 255)
                        continue;
                    QCOMPARE(shot.pixel(at + QPoint(x, y)), face.pixel(x, y));
                    ++opaque;
                }
            }
            QVERIFY(opaque > 100);
        }
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kRatio));
    QApplication app(argc, argv);
    TstHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
