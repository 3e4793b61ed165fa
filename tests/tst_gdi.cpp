// The drawing routines on surfaces with a device pixel ratio: pictures drawn for that ratio
// are copied pixel for pixel, a piece scaled to a ratio that is not whole takes nothing from
// its neighbours in the picture, and the focus rectangle inverts whole logical pixels.

#include "platform/gdi.h"

#include <QTest>

namespace {

constexpr QRgb kA = 0xFF2040A0;
constexpr QRgb kB = 0xFFE0C020;
constexpr QRgb kBack = 0xFF000000;

// 4 x 2 logical pixels at a ratio: the left half kA, the right half kB.
QImage halves(int ratio)
{
    QImage img(QSize(4, 2) * ratio, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, x < 2 * ratio ? kA : kB);
    img.setDevicePixelRatio(ratio);
    return img;
}

QImage surface(QSize logical, qreal ratio)
{
    QImage img((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(kBack);
    return img;
}

// A picture or surface drawn as text, one character a logical pixel: '.' the background, 't'
// transparent, any other character a colour of its own.
QRgb colourOf(char c)
{
    if (c == '.')
        return kBack;
    if (c == 't')
        return 0;
    return qRgb(c * 7 % 256, c * 13 % 256, c * 29 % 256);
}

QImage picture(const QStringList &rows, int ratio)
{
    QImage img(QSize(int(rows[0].size()), int(rows.size())) * ratio, QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, colourOf(rows[y / ratio].at(x / ratio).toLatin1()));
    img.setDevicePixelRatio(ratio);
    return img;
}

} // namespace

class tst_gdi : public QObject
{
    Q_OBJECT

private slots:
    // The right half copied to the top-left corner, stretched to 3 x 3 logical pixels: every
    // device pixel of the target is kB, and nothing outside the target changes.
    void stretchCopyTakesOnlyItsPiece_data()
    {
        QTest::addColumn<int>("pictureRatio");
        QTest::addColumn<qreal>("surfaceRatio");
        QTest::newRow("1 on 1") << 1 << 1.0;
        QTest::newRow("2 on 2") << 2 << 2.0;
        QTest::newRow("2 on 1.5") << 2 << 1.5;
        QTest::newRow("1 on 2") << 1 << 2.0;
        QTest::newRow("1 on 1.5") << 1 << 1.5;
        QTest::newRow("2 on 1") << 2 << 1.0;
    }
    void stretchCopyTakesOnlyItsPiece()
    {
        QFETCH(int, pictureRatio);
        QFETCH(qreal, surfaceRatio);
        QImage s = surface(QSize(6, 6), surfaceRatio);
        platform::StretchCopy(s, QRect(0, 0, 3, 3), halves(pictureRatio), QRect(2, 0, 2, 2));
        const int inside = int(3 * surfaceRatio); // whole device pixels inside the target
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                const QRgb p = s.pixel(x, y);
                if (x < inside && y < inside)
                    QVERIFY2(p == kB,
                             qPrintable(QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(p, 0, 16)));
                else if (x >= 3 * surfaceRatio + 1 || y >= 3 * surfaceRatio + 1)
                    QCOMPARE(p, kBack);
            }
        }
    }

    // Nine slices of a 6 x 6 picture with 2-pixel corners onto 8 x 6 at (1, 1): corners kept,
    // edges stretched along, the centre both ways; thin edges take the outermost lines only,
    // and the overlay keeps the surface under transparent pixels.
    void nineSliceCopy_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<int>("edgeWidth");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<QStringList>("expected");
        const QStringList whole{"..........", ".t1222233.", ".11xxxx33.", ".4x5555x6.",
                                ".4x5555x6.", ".77xxxx99.", ".77888899.", ".........."};
        const QStringList thin{"..........", "..1222233.", ".11....33.", ".4......6.",
                               ".4......6.", ".77....99.", ".77888899.", ".........."};
        for (int ratio : {1, 2}) {
            const QByteArray r = QByteArray::number(ratio);
            QTest::newRow("copy at " + r) << ratio << -1 << true << false << whole;
            QTest::newRow("thin overlay at " + r) << ratio << 1 << false << true << thin;
        }
    }
    void nineSliceCopy()
    {
        QFETCH(int, ratio);
        QFETCH(int, edgeWidth);
        QFETCH(bool, centre);
        QFETCH(bool, overlay);
        QFETCH(QStringList, expected);
        const QImage source =
            picture({"t12233", "11xx33", "4x55x6", "4x55x6", "77xx99", "778899"}, ratio);
        QImage s = surface(QSize(10, 8), ratio);
        platform::NineSliceCopy(s, QRect(1, 1, 8, 6), source, platform::PictureRect(source),
                                {{2, 2, 2, 2}, edgeWidth, centre, overlay});
        const QImage got = s.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x)
                QVERIFY2(got.pixel(x, y) == colourOf(expected[y / ratio].at(x / ratio).toLatin1()),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // Two-pixel side slices and no top or bottom ones: the frame's title, its middle stretched.
    void threeSlicesAcross()
    {
        const QImage source = picture({"11x22", "11x22"}, 2);
        QImage s = surface(QSize(8, 2), 2);
        platform::NineSliceCopy(s, QRect(0, 0, 8, 2), source, platform::PictureRect(source),
                                {{2, 0, 2, 0}});
        QCOMPARE(s.convertToFormat(QImage::Format_ARGB32), picture({"11xxxx22", "11xxxx22"}, 2));
    }

    // A picture drawn at the surface's ratio keeps each of its pixels.
    void stretchCopyAtTheSameRatioIsExact()
    {
        QImage picture(QSize(4, 2) * 2, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 30, y * 60, 7));
        picture.setDevicePixelRatio(2);
        QImage s = surface(QSize(4, 2), 2);
        platform::StretchCopy(s, platform::PictureRect(picture), picture,
                              platform::PictureRect(picture));
        QCOMPARE(platform::PictureSize(picture), QSize(4, 2));
        QCOMPARE(s.convertToFormat(QImage::Format_ARGB32), picture);
    }

    // A picture drawn for ratio 2 on a surface of ratio 1 (or 1.5) is scaled smoothly: a column
    // of the surface shows the mean of the picture's black and white columns, not one of them.
    void pictureForAnotherRatioIsScaledSmoothly_data()
    {
        QTest::addColumn<qreal>("surfaceRatio");
        QTest::newRow("on 1") << 1.0;
        QTest::newRow("on 1.5") << 1.5;
    }
    void pictureForAnotherRatioIsScaledSmoothly()
    {
        QFETCH(qreal, surfaceRatio);
        QImage stripes(8, 8, QImage::Format_ARGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                stripes.setPixel(x, y, x % 2 ? 0xFFFFFFFF : 0xFF000000);
        stripes.setDevicePixelRatio(2);
        QImage s = surface(QSize(4, 4), surfaceRatio);
        platform::StretchCopy(s, QRect(0, 0, 4, 4), stripes, QRect(0, 0, 4, 4));
        const int grey = qRed(s.pixel(1, 1));
        QVERIFY2(grey > 60 && grey < 195, qPrintable(QString::number(grey)));
    }

    // At ratio 2 each dotted pixel of the outline is a 2 x 2 block: the line stays one logical
    // pixel wide and the dots keep their logical spacing.
    void focusRectInvertsWholeLogicalPixels()
    {
        QImage s = surface(QSize(6, 6), 2);
        platform::DrawFocusRect(s, platform::RECT{0, 0, 4, 4});
        const auto inverted = [&](int x, int y) {
            return (s.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        };
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const int lx = x / 2, ly = y / 2;
                const bool outline = lx < 4 && ly < 4 && (lx == 0 || ly == 0 || lx == 3 || ly == 3);
                QCOMPARE(inverted(x, y), outline && (lx + ly) % 2 == 0);
            }
        }
        platform::DrawFocusRect(s, platform::RECT{0, 0, 4, 4}); // a second call restores
        QCOMPARE(s.pixel(0, 0), kBack);
    }
};

QTEST_MAIN(tst_gdi)
#include "tst_gdi.moc"
