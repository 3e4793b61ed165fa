// The picture clip: cells numbered row by row, each at the cell's size.

#include "pictureclip.h"

#include <QTest>

class tst_pictureclip : public QObject
{
    Q_OBJECT

private slots:
    void cellsRowByRow_data();
    void cellsRowByRow();
    void indexOutsideTheGrid();
};

void tst_pictureclip::cellsRowByRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("1 x 5, like the button faces") << 1 << 5;
    QTest::newRow("12 x 1, like the check box") << 12 << 1;
    QTest::newRow("2 x 3") << 2 << 3;
}

void tst_pictureclip::cellsRowByRow()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    const int cw = 4, ch = 3;
    // Each cell filled with its own number as its colour, read by row.
    QImage picture(cols * cw, rows * ch, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((y / ch) * cols + x / cw, 0, 0));
    const platform::PictureClip pc(picture, rows, cols);
    QCOMPARE(pc.CellWidth(), cw);
    QCOMPARE(pc.CellHeight(), ch);
    for (int i = 0; i < rows * cols; ++i) {
        const QImage cell = pc.GraphicCell(i);
        QCOMPARE(cell.size(), QSize(cw, ch));
        QCOMPARE(qRed(cell.pixel(0, 0)), i);
        QCOMPARE(qRed(cell.pixel(cw - 1, ch - 1)), i);
    }
}

void tst_pictureclip::indexOutsideTheGrid()
{
    const platform::PictureClip pc(QImage(10, 4, QImage::Format_RGB32), 1, 5);
    QVERIFY(pc.GraphicCell(-1).isNull());
    QVERIFY(pc.GraphicCell(5).isNull());
    QVERIFY(!pc.GraphicCell(4).isNull());
}

QTEST_MAIN(tst_pictureclip)
#include "tst_pictureclip.moc"
