// The drawn group box: its frame picture, the frame drawn round the caption's line, the
// caption, BackColor reaching the controls inside, mouse events, and persisted properties.

#include "controls/xpgroupbox.h"
#include "controls/xpparts.h"
#include "platform/fonts.h"
#include "tests/xpinput.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using platform::RGB;

namespace {

constexpr QRgb kOutline = 0xD0D0BF; // RGB(208, 208, 191)
constexpr QRgb kShade = 0xD3D3C5;   // RGB(211, 211, 197)
constexpr QColor kBack{240, 232, 216};
// kBack as a bare RGB value, for comparing with pixelAt, which returns no alpha.
constexpr QRgb kBackRgb = 0xF0E8D8;

// The caption part, found by its object name.
const xp::CaptionLabel *lbl(const xpgroupbox *box)
{
    return box->findChild<xp::CaptionLabel *>(QStringLiteral("lbl"), Qt::FindDirectChildrenOnly);
}

// A caption font whose label is exactly `height` pixels high, or none.
platform::FontRef fontWithLabelHeight(QWidget *host, int height)
{
    // A scratch box parented to the host. It is destroyed when the function returns; the font it
    // found lives on in the returned FontRef.
    xpgroupbox probe(host);
    // Tries 4 to 20 pt in quarter-point steps (quarter 16 gives 4.0 and 80 gives 20.0), and
    // returns the first size whose caption label is exactly the height asked for.
    for (int quarter = 16; quarter <= 80; ++quarter) {
        auto font = platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), quarter / 4.0));
        probe.letFont(font);
        if (lbl(&probe)->height() == height)
            return font;
    }
    // No size matched. The empty FontRef makes frameRoundTheCaptionLine skip the row.
    return {};
}

// A control placed inside the group box that follows its ambient BackColor.
class AmbientChild : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QStringList changes;
    QColor seenBackColor;
public slots:
    // The group box calls this slot with the name of the ambient property that changed. The test
    // checks it receives only BackColor.
    void AmbientChanged(const QString &name)
    {
        changes << name;
        // BackColor is read by name through the property system, so the box must expose it as a
        // property, not only as a method.
        seenBackColor = parentWidget()->property("BackColor").value<QColor>();
    }
};

} // namespace

class tst_xpgroupbox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void framePicture();
    void frameRoundTheCaptionLine_data();
    void frameRoundTheCaptionLine();
    void tooSmallForTheFrame_data();
    void tooSmallForTheFrame();
    void caption();
    void madeWithItsFont();
    void disablingGreysCaptionOnly();
    void backColorReachesChildren();
    void changesAreReportedBeforeTheyShow();
    void mouseEvents();
    void persistence();

private:
    QWidget *m_host = nullptr;
    xpgroupbox *m_box = nullptr;
};

void tst_xpgroupbox::init()
{
    m_host = new QWidget;
    m_host->resize(300, 200);
    // Every test starts from a 100 x 60 box at (10, 10) painted in kBack; cleanup deletes it with
    // the host.
    m_box = new xpgroupbox(m_host);
    m_box->setObjectName(QStringLiteral("xpframe3"));
    m_box->setGeometry(10, 10, 100, 60);
    m_box->setBackColor(kBack);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
}

void tst_xpgroupbox::cleanup()
{
    delete m_host;
}

void tst_xpgroupbox::framePicture()
{
    // Converting to ARGB32 lets pixel() return alpha, so transparent corner pixels can be told
    // apart from coloured ones.
    const QImage img = QImage(QStringLiteral(":/controls/art/xpgroupbox_frame.png"))
                           .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), QSize(22, 20));
    // Maps each pixel of the 22 x 20 picture to outline, shade or transparent. Rows 0 and 19 are
    // outline from x = 2 to 19, rows 1 and 18 are outline at 1, 2 and 20 with shade at 19, rows 2
    // and 17 are outline at 0 and 1 with shade at 20 and 21, and other rows are outline only at 0
    // and 21.
    const auto kind = [](int x, int y) {
        if (y == 0 || y == 19)
            return x >= 2 && x <= 19 ? 'o' : ' ';
        if (y == 1 || y == 18)
            return x == 1 || x == 2 || x == 20 ? 'o' : x == 19 ? 's' : ' ';
        if (y == 2 || y == 17)
            return x <= 1 ? 'o' : x >= 20 ? 's' : ' ';
        return x == 0 || x == 21 ? 'o' : ' ';
    };
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 22; ++x) {
            const QRgb p = img.pixel(x, y);
            const char k = kind(x, y);
            const QString where = QStringLiteral("(%1, %2)").arg(x).arg(y);
            if (k == ' ') {
                QVERIFY2(qAlpha(p) == 0, qPrintable(where));
                continue;
            }
            QVERIFY2(qAlpha(p) == 255, qPrintable(where));
            QVERIFY2((p & 0xFFFFFF) == (k == 'o' ? kOutline : kShade), qPrintable(where));
        }
    }
}

void tst_xpgroupbox::frameRoundTheCaptionLine_data()
{
    QTest::addColumn<int>("labelHeight");
    QTest::newRow("12-pixel caption") << 12;
    // 0 means using 20 pt whatever height its label measures, so the frame is checked at a caption
    // height that is not 12.
    QTest::newRow("larger caption font") << 0; // whatever 20 pt measures
}

void tst_xpgroupbox::frameRoundTheCaptionLine()
{
    QFETCH(int, labelHeight);
    platform::FontRef font =
        labelHeight ? fontWithLabelHeight(m_host, labelHeight)
                    : platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 20));
    if (!font)
        QSKIP("no installed font size gives a caption of that height");
    m_box->letFont(font);
    // The top line runs through the middle of the caption label, so a 12-pixel label puts it at y
    // = 6.
    const int half = lbl(m_box)->height() / 2;
    if (labelHeight == 12)
        QCOMPARE(half, 6);
    const int w = m_box->width(), h = m_box->height();
    QCOMPARE(w, 100);
    QCOMPARE(h, 60);

    // Top line from x = 3 to x = 96 at y = half, bottom line at y = 59, both one pixel thick.
    for (int x = 3; x <= w - 4; ++x) {
        QCOMPARE(m_box->pixelAt(x, half), kOutline);
        QCOMPARE(m_box->pixelAt(x, half - 1), kBackRgb);
        QCOMPARE(m_box->pixelAt(x, half + 1), kBackRgb);
        QCOMPARE(m_box->pixelAt(x, h - 1), kOutline);
        QCOMPARE(m_box->pixelAt(x, h - 2), kBackRgb);
    }
    // Side edges from y = half + 3 to y = h - 4.
    for (int y = half + 3; y <= h - 4; ++y) {
        QCOMPARE(m_box->pixelAt(0, y), kOutline);
        QCOMPARE(m_box->pixelAt(1, y), kBackRgb);
        QCOMPARE(m_box->pixelAt(w - 1, y), kOutline);
        QCOMPARE(m_box->pixelAt(w - 2, y), kBackRgb);
    }
    // Corners copied unscaled; their transparent pixels show the background.
    QCOMPARE(m_box->pixelAt(0, half), kBackRgb);
    QCOMPARE(m_box->pixelAt(2, half), kOutline);
    QCOMPARE(m_box->pixelAt(1, half + 1), kOutline);
    QCOMPARE(m_box->pixelAt(0, half + 2), kOutline);
    QCOMPARE(m_box->pixelAt(w - 3, half + 1), kShade);
    QCOMPARE(m_box->pixelAt(w - 1, half + 2), kShade);
    QCOMPARE(m_box->pixelAt(w - 1, half), kBackRgb);
    QCOMPARE(m_box->pixelAt(w - 3, h - 2), kShade);
    QCOMPARE(m_box->pixelAt(0, h - 1), kBackRgb);
    // Above the top line only the background.
    for (int y = 0; y < half; ++y)
        QCOMPARE(m_box->pixelAt(50, y), kBackRgb);
}

void tst_xpgroupbox::tooSmallForTheFrame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("framed");
    // A box 5 wide gets no frame and one 6 wide gets one. For heights, 0 stands for 6 + half and
    // -1 for 5 + half.
    QTest::newRow("5 wide") << QSize(5, 60) << false;
    QTest::newRow("6 wide") << QSize(6, 60) << true;
    QTest::newRow("lower than 6 + half") << QSize(100, -1) << false;
    QTest::newRow("6 + half high") << QSize(100, 0) << true;
}

void tst_xpgroupbox::tooSmallForTheFrame()
{
    QFETCH(QSize, size);
    QFETCH(bool, framed);
    const int half = lbl(m_box)->height() / 2;
    // Turns the relative height into a real one: with half = 6, the rows ask for 12 and 11.
    if (size.height() <= 0)
        size.setHeight(6 + half + size.height());
    m_box->resize(size);
    int outline = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            outline += m_box->pixelAt(x, y) != kBackRgb;
    QCOMPARE(outline > 0, framed);
    if (framed) // the top-left corner's first outline pixel
        QCOMPARE(m_box->pixelAt(2, half), kOutline);
}

void tst_xpgroupbox::caption()
{
    const xp::CaptionLabel *caption = lbl(m_box);
    xpgroupbox fresh(m_host);
    // A box just made, before InitProperties, has the caption Label1.
    QCOMPARE(fresh.Caption(), QStringLiteral("Label1"));

    QSignalSpy changed(m_box, &xpgroupbox::PropertyChanged);
    m_box->setCaption(QStringLiteral("查询结果"));
    QCOMPARE(keysOf(changed), QStringList{QStringLiteral("Caption")});
    // The caption label sits at (15, 0) in the enabled blue (0, 70, 213).
    QCOMPARE(caption->pos(), QPoint(15, 0));
    QCOMPARE(caption->textColor(), QColor(0, 70, 213));
    // Opaque in BackColor, so it hides the top line where it lies (blank text: no glyphs).
    m_box->setCaption(QStringLiteral("    "));
    QImage shown = m_box->grab().toImage();
    QCOMPARE(shown.pixel(16, lbl(m_box)->height() / 2) & 0xFFFFFF, kBackRgb);
    QCOMPARE(shown.pixel(5, lbl(m_box)->height() / 2) & 0xFFFFFF, kOutline);
}

// A box made with its font is the box given that font after it was made: the same font
// object, caption measured in it, frame drawn round it; also inside a container of another font.
void tst_xpgroupbox::madeWithItsFont()
{
    // The host uses 20 pt, so a box that took the container's font instead of its own would
    // measure and paint differently.
    m_host->setFont(platform::makeFont(QStringLiteral("宋体"), 20));
    const platform::FontRef font =
        platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 9));
    auto *given = new xpgroupbox(m_host);
    given->letFont(font);
    auto *made = new xpgroupbox(font, m_host);
    // The box made with the font keeps that same FontRef object, not a copy of equal value.
    QCOMPARE(made->Font(), font);
    QCOMPARE(lbl(made)->size(), lbl(given)->size());
    for (xpgroupbox *box : {given, made}) {
        box->setCaption(QStringLiteral("查询结果"));
        box->setBackColor(kBack);
        box->setGeometry(10, 80, 100, 60);
    }
    QCOMPARE(made->font(), given->font());
    QCOMPARE(lbl(made)->font(), lbl(given)->font());
    QCOMPARE(lbl(made)->size(), lbl(given)->size());
    given->show();
    made->show();
    // Both boxes must paint the same pixels, caption and frame included.
    QCOMPARE(made->grab().toImage(), given->grab().toImage());

    // A font set later on the container does not reach a box that holds its own.
    m_host->setFont(platform::makeFont(QStringLiteral("宋体"), 15));
    QCOMPARE(lbl(made)->size(), lbl(given)->size());
    QCOMPARE(*made->Font(), platform::StdFont(QStringLiteral("宋体"), 9));
}

void tst_xpgroupbox::disablingGreysCaptionOnly()
{
    const QImage before = m_box->surface();
    QSignalSpy changed(m_box, &xpgroupbox::PropertyChanged);
    m_box->setEnabled(false);
    QCOMPARE(lbl(m_box)->textColor(), QColor(161, 161, 146));
    QVERIFY(!m_box->isEnabled());
    // Disabling greys only the caption; the frame surface stays pixel for pixel the same.
    QCOMPARE(m_box->surface(), before);
    m_box->setEnabled(true);
    QCOMPARE(lbl(m_box)->textColor(), QColor(0, 70, 213));
    QCOMPARE(keysOf(changed), (QStringList{QStringLiteral("Enabled"), QStringLiteral("Enabled")}));
}

void tst_xpgroupbox::backColorReachesChildren()
{
    // The box must call AmbientChanged on the child. The plain QWidget beside it has no such slot
    // and must not break the broadcast or record anything.
    auto *child = new AmbientChild(m_box);
    auto *plain = new QWidget(m_box);
    Q_UNUSED(plain);
    QSignalSpy changed(m_box, &xpgroupbox::PropertyChanged);
    m_box->setBackColor(QColor(255, 255, 255));
    QCOMPARE(keysOf(changed), QStringList{QStringLiteral("BackColor")});
    QCOMPARE(child->changes, QStringList{QStringLiteral("BackColor")});
    QCOMPARE(child->seenBackColor, QColor(255, 255, 255));
    // (50, 30) lies inside the frame, on plain background, so it shows BackColor.
    QCOMPARE(m_box->pixelAt(50, 30), 0xFFFFFFu);
    // The property works by name too, as the controls inside read it.
    m_box->setProperty("BackColor", kBack);
    QCOMPARE(m_box->BackColor(), kBack);
    QCOMPARE(m_box->pixelAt(50, 30), kBackRgb);
}

// Enabled and BackColor report their change before it shows: a host's handler of the report
// still sees the old caption colour and the old background.
void tst_xpgroupbox::changesAreReportedBeforeTheyShow()
{
    QStringList seen;
    connect(m_box, &xpgroupbox::PropertyChanged, this, [&](const QString &key) {
        // The pixel is written as six zero-padded hex digits, so it compares directly with names
        // like f0e8d8.
        seen << QStringLiteral("%1 %2 %3")
                    .arg(key)
                    .arg(lbl(m_box)->textColor().name())
                    .arg(m_box->pixelAt(50, 30), 6, 16, QLatin1Char('0'));
    });
    m_box->setEnabled(false);
    m_box->setBackColor(QColor(255, 255, 255));
    // Trace: Enabled is reported while the caption is still blue #0046d5. BackColor is reported
    // after the caption has turned grey #a1a192, but while the background is still f0e8d8.
    QCOMPARE(seen, (QStringList{QStringLiteral("Enabled #0046d5 f0e8d8"),
                                QStringLiteral("BackColor #a1a192 f0e8d8")}));
    QCOMPARE(m_box->pixelAt(50, 30), QRgb(0xFFFFFF));
}

void tst_xpgroupbox::mouseEvents()
{
    m_box->setCaption(QStringLiteral("查询结果"));
    QStringList events;
    // Builds one recording lambda per signal. It captures events by reference and the name pointer
    // by value, which points at a string literal that outlives every call.
    auto record = [&](const char *name) {
        return [&events, name](short &button, short &, float &x, float &y) {
            events
                << QStringLiteral("%1 %2 %3,%4").arg(QLatin1String(name)).arg(button).arg(x).arg(y);
        };
    };
    connect(m_box, &xpgroupbox::MouseDown, this, record("MouseDown"));
    connect(m_box, &xpgroupbox::MouseUp, this, record("MouseUp"));
    connect(m_box, &xpgroupbox::Click, this, [&] { events << QStringLiteral("Click"); });
    connect(m_box, &xpgroupbox::DblClick, this, [&] { events << QStringLiteral("DblClick"); });

    // The frame area: mouse events but no Click.
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(events,
             (QStringList{QStringLiteral("MouseDown 1 50,40"), QStringLiteral("MouseUp 1 50,40")}));
    // The caption: its own coordinates, and a Click.
    events.clear();
    auto *caption = m_box->findChild<xp::CaptionLabel *>(QStringLiteral("lbl"));
    // A click on the caption reports the label's own coordinates, (4, 3), and adds a Click.
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(4, 3));
    QCOMPARE(events, (QStringList{QStringLiteral("MouseDown 1 4,3"),
                                  QStringLiteral("MouseUp 1 4,3"), QStringLiteral("Click")}));
    // A double click: its second press raises DblClick on the caption, nothing on the frame
    // area, and neither raises MouseDown or a second Click.
    events.clear();
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(4, 3));
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(4, 3));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, QPoint(4, 3));
    QCOMPARE(events, (QStringList{QStringLiteral("MouseDown 1 4,3"),
                                  QStringLiteral("MouseUp 1 4,3"), QStringLiteral("Click"),
                                  QStringLiteral("DblClick"), QStringLiteral("MouseUp 1 4,3")}));
    events.clear();
    // On the frame area the double click adds only the final release's MouseUp, with no DblClick.
    QTest::mouseClick(m_box, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseDClick(m_box, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseRelease(m_box, Qt::LeftButton, {}, QPoint(50, 40));
    QCOMPARE(events,
             (QStringList{QStringLiteral("MouseDown 1 50,40"), QStringLiteral("MouseUp 1 50,40"),
                          QStringLiteral("MouseUp 1 50,40")}));

    // A control inside the box keeps its events: what it lets through is not the box's.
    events.clear();
    // The inner label receives all of these clicks itself, so the box must record none of them,
    // not even the right-button or double clicks.
    auto *inner = new QLabel(QStringLiteral("inner"), m_box);
    inner->setGeometry(20, 30, 40, 15);
    inner->show();
    QTest::mouseClick(inner, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(inner, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseDClick(inner, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY2(events.isEmpty(), qPrintable(events.join(QLatin1String("; "))));
}

void tst_xpgroupbox::persistence()
{
    // InitProperties sets the caption to the object name and BackColor to (255, 255, 0). Those are
    // the defaults, so the bag stays empty.
    m_box->InitProperties();
    QCOMPARE(m_box->Caption(), QStringLiteral("xpframe3"));
    QCOMPARE(m_box->BackColor(), QColor(255, 255, 0));
    platform::PropertyBag bag;
    m_box->WriteProperties(bag);
    QCOMPARE(bag.count(), 0);

    m_box->setCaption(QStringLiteral("查询结果"));
    m_box->setBackColor(kBack);
    m_box->letFont(platform::makeFontRef(platform::StdFont(QStringLiteral("宋体"), 9)));
    m_box->setEnabled(false);
    // The same bag is reused; the four changed properties are written into it.
    m_box->WriteProperties(bag);
    QCOMPARE(bag.count(), 4);

    xpgroupbox copy(m_host);
    copy.setObjectName(QStringLiteral("xpframe4"));
    QSignalSpy changed(&copy, &xpgroupbox::PropertyChanged);
    copy.ReadProperties(bag);
    // The box reads Enabled, Font, BackColor and Caption in that order, and reports each one as it
    // is read.
    QCOMPARE(keysOf(changed),
             (QStringList{QStringLiteral("Enabled"), QStringLiteral("Font"),
                          QStringLiteral("BackColor"), QStringLiteral("Caption")}));
    QCOMPARE(copy.Caption(), QStringLiteral("查询结果"));
    QCOMPARE(copy.BackColor(), kBack);
    QCOMPARE(*copy.Font(), platform::StdFont(QStringLiteral("宋体"), 9));
    QVERIFY(!copy.isEnabled());
    // (50, 20) lies below the top line, so it shows the BackColor read from the bag.
    QCOMPARE(copy.pixelAt(50, 20), kBackRgb);

    xpgroupbox fresh(m_host);
    fresh.setObjectName(QStringLiteral("xpframe5"));
    QSignalSpy initChanged(&fresh, &xpgroupbox::PropertyChanged);
    fresh.InitProperties();
    // InitProperties reports Caption, Enabled, Font and BackColor, an order that differs from the
    // reading order above.
    QCOMPARE(keysOf(initChanged),
             (QStringList{QStringLiteral("Caption"), QStringLiteral("Enabled"),
                          QStringLiteral("Font"), QStringLiteral("BackColor")}));
}

QTEST_MAIN(tst_xpgroupbox)
#include "tst_xpgroupbox.moc"
