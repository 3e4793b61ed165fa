// The picture clip: cells numbered row by row, each at the cell's size, cut in the picture's
// own pixels when it is drawn for a higher device pixel ratio; and which drawing of a picture
// a screen's ratio picks.

#include "platform/pictureclip.h"
#include "platform/pictures.h"

#include <QTemporaryDir>
#include <QTest>

class tst_pictureclip : public QObject
{
    Q_OBJECT

private slots:
    void cellsRowByRow_data();
    void cellsRowByRow();
    void indexOutsideTheGrid();
    void pictureForTheRatio_data();
    void pictureForTheRatio();
    void labelPictureForTheScreen_data();
    void labelPictureForTheScreen();
};

void tst_pictureclip::cellsRowByRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("ratio");
    QTest::newRow("1 x 5, like the button faces") << 1 << 5 << 1;
    QTest::newRow("12 x 1, like the check box") << 12 << 1 << 1;
    QTest::newRow("2 x 3") << 2 << 3 << 1;
    QTest::newRow("1 x 5 drawn at 2x") << 1 << 5 << 2;
    QTest::newRow("2 x 3 drawn at 2x") << 2 << 3 << 2;
}

void tst_pictureclip::cellsRowByRow()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(int, ratio);
    const int cw = 4, ch = 3; // logical pixels
    // Each cell filled with its own number as its colour, read by row; the picture has
    // `ratio` pixels for each logical one.
    QImage picture(cols * cw * ratio, rows * ch * ratio, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((y / (ch * ratio)) * cols + x / (cw * ratio), 0, 0));
    picture.setDevicePixelRatio(ratio);
    const platform::PictureClip pc(picture, rows, cols);
    QCOMPARE(pc.CellWidth(), cw);
    QCOMPARE(pc.CellHeight(), ch);
    for (int i = 0; i < rows * cols; ++i) {
        const QImage cell = pc.GraphicCell(i);
        QCOMPARE(cell.size(), QSize(cw, ch) * ratio);
        QCOMPARE(cell.devicePixelRatio(), qreal(ratio));
        QCOMPARE(qRed(cell.pixel(0, 0)), i);
        QCOMPARE(qRed(cell.pixel(cw * ratio - 1, ch * ratio - 1)), i);
    }
}

void tst_pictureclip::indexOutsideTheGrid()
{
    const platform::PictureClip pc(QImage(10, 4, QImage::Format_RGB32), 1, 5);
    QVERIFY(pc.GraphicCell(-1).isNull());
    QVERIFY(pc.GraphicCell(5).isNull());
    QVERIFY(!pc.GraphicCell(4).isNull());
}

// The drawing for the next whole ratio up, or the largest one below it, as Qt picks icons.
void tst_pictureclip::pictureForTheRatio_data()
{
    QTest::addColumn<QStringList>("drawn"); // the variants beside the picture
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("picked"); // 1 for the picture itself
    QTest::newRow("ratio 1") << QStringList{"@2x"} << 1.0 << 1;
    QTest::newRow("ratio 1.5 takes 2x") << QStringList{"@2x"} << 1.5 << 2;
    QTest::newRow("ratio 2") << QStringList{"@2x"} << 2.0 << 2;
    QTest::newRow("ratio 3, only 2x drawn") << QStringList{"@2x"} << 3.0 << 2;
    QTest::newRow("ratio 2, none drawn") << QStringList{} << 2.0 << 1;
}

void tst_pictureclip::pictureForTheRatio()
{
    QFETCH(QStringList, drawn);
    QFETCH(qreal, ratio);
    QFETCH(int, picked);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString &suffix, int scale) {
        QImage img(QSize(6, 4) * scale, QImage::Format_RGB32);
        img.fill(qRgb(scale, 0, 0));
        QVERIFY(img.save(dir.filePath(QStringLiteral("face%1.png").arg(suffix))));
    };
    write(QString(), 1);
    for (const QString &suffix : drawn)
        write(suffix, suffix.mid(1, 1).toInt());
    const QImage loaded = platform::LoadPicture(dir.filePath(QStringLiteral("face.png")), ratio);
    QCOMPARE(qRed(loaded.pixel(0, 0)), picked);
    QCOMPARE(loaded.devicePixelRatio(), qreal(picked));
    QCOMPARE(loaded.deviceIndependentSize(), QSizeF(6, 4));
}

// A picture a label shows unscaled: a drawing for ratio 2 is scaled smoothly to a screen of
// 1.5 or 1, and left alone on its own ratio; a drawing for ratio 1 is left alone on a screen of
// 2, where each of its pixels becomes four.
void tst_pictureclip::labelPictureForTheScreen_data()
{
    QTest::addColumn<int>("drawnFor");
    QTest::addColumn<qreal>("screen");
    QTest::addColumn<QSize>("size");
    QTest::newRow("2 on 1.5") << 2 << 1.5 << QSize(12, 6);
    QTest::newRow("2 on 1") << 2 << 1.0 << QSize(8, 4);
    QTest::newRow("2 on 2") << 2 << 2.0 << QSize(16, 8);
    QTest::newRow("1 on 2") << 1 << 2.0 << QSize(8, 4);
}

void tst_pictureclip::labelPictureForTheScreen()
{
    QFETCH(int, drawnFor);
    QFETCH(qreal, screen);
    QFETCH(QSize, size);
    QImage drawn(QSize(8, 4) * drawnFor, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    drawn.setDevicePixelRatio(drawnFor);
    const QImage shown = platform::PictureForScreen(drawn, screen);
    QCOMPARE(shown.size(), size);
    QCOMPARE(shown.deviceIndependentSize(), QSizeF(8, 4));
    QCOMPARE(shown.pixel(size.width() - 1, size.height() - 1), qRgb(255, 255, 255));
}

QTEST_MAIN(tst_pictureclip)
#include "tst_pictureclip.moc"
