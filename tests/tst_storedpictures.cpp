// The artwork the program keeps decoded: every PNG of the window's, the frame's and the
// controls' resources is stored, and loading a stored picture gives exactly the image its PNG
// decodes to (format, size, resolution, pixels), at both drawn sizes; what is drawn into a
// loaded picture never reaches the stored pixels.

#include "platform/pictures.h"

#include <QColorSpace>
#include <QDirIterator>
#include <QTest>

namespace {

// The PNG files of the program's artwork in its resources, by resource path.
QStringList artwork()
{
    QStringList paths;
    for (const char *root : {":/skin", ":/controls", ":/pelvarin"}) {
        QDirIterator it(QLatin1String(root), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
    }
    paths.sort();
    return paths;
}

} // namespace

class tst_storedpictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPictureIsStored();
    void sameAsDecoded_data();
    void sameAsDecoded();
    void drawingIntoALoadedPictureLeavesTheStoredOne();
};

void tst_storedpictures::initTestCase()
{
    Q_INIT_RESOURCE(skin);
    Q_INIT_RESOURCE(app);
    // Both drawn sizes of the skin, the window and the controls: some 70 files.
    QVERIFY2(artwork().size() > 60, qPrintable(artwork().join(QLatin1Char(' '))));
}

void tst_storedpictures::everyPictureIsStored()
{
    QStringList missing;
    for (const QString &path : artwork()) {
        if (!platform::FindStoredPicture(path))
            missing << path;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

void tst_storedpictures::sameAsDecoded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    for (const QString &path : artwork()) {
        if (path.contains(QLatin1String("@2x")))
            continue;
        QTest::newRow(qPrintable(path)) << path << qreal(1);
        QTest::newRow(qPrintable(path + QLatin1String(" at ratio 2"))) << path << qreal(2);
    }
}

void tst_storedpictures::sameAsDecoded()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    QString file = path;
    if (ratio > 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    const QImage decoded(file);
    QVERIFY(!decoded.isNull());

    const QImage loaded = platform::LoadPicture(path, ratio);
    QCOMPARE(loaded.format(), decoded.format());
    QCOMPARE(loaded.size(), decoded.size());
    QCOMPARE(loaded.devicePixelRatio(), ratio);
    QCOMPARE(loaded.dotsPerMeterX(), decoded.dotsPerMeterX());
    QCOMPARE(loaded.dotsPerMeterY(), decoded.dotsPerMeterY());
    QCOMPARE(loaded.colorSpace(), decoded.colorSpace());
    QCOMPARE(loaded.textKeys(), decoded.textKeys());
    for (int y = 0; y < decoded.height(); ++y) {
        QVERIFY2(memcmp(loaded.constScanLine(y), decoded.constScanLine(y),
                        size_t(decoded.width() * decoded.depth() / 8)) == 0,
                 qPrintable(QStringLiteral("row %1 differs").arg(y)));
    }
}

void tst_storedpictures::drawingIntoALoadedPictureLeavesTheStoredOne()
{
    const QString path = QStringLiteral(":/skin/close.png");
    QImage first = platform::LoadPicture(path, 1);
    first.fill(Qt::red);
    first.setPixel(0, 0, qRgb(0, 0, 255));
    QCOMPARE(platform::LoadPicture(path, 1), QImage(path));
}

QTEST_GUILESS_MAIN(tst_storedpictures)
#include "tst_storedpictures.moc"
