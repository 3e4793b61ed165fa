// The title-bar buttons: the face each event leaves, the glyph that Value picks, Enabled,
// the hover timer's inside test and the persisted settings.

#include "platform/seams.h"
#include "skin/skinart.h"
#include "skin/xphelp.h"
#include "skin/xptopbuttons.h"
#include "tests/xpinput.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The pointer as GetCursorPos reports it, in a button's client pixels.
struct Pointer
{
    QPoint global{-1000, -1000};
    Pointer()
    {
        platform::setCursorPosSource([this] { return global; });
    }
    ~Pointer() { platform::setCursorPosSource({}); }
    void at(const QWidget *w, QPoint client) { global = w->mapToGlobal(client); }
};

Qt::MouseButtons buttonsOf(const QString &s)
{
    Qt::MouseButtons b;
    if (s.contains(QLatin1Char('L')))
        b |= Qt::LeftButton;
    if (s.contains(QLatin1Char('R')))
        b |= Qt::RightButton;
    return b;
}

// Steps: "press L 10 10", "release L 40 40", "dclick L 10 10", "move LR 21 21" (a move may
// be at a fraction of a pixel, "move - 21.4 10"); every step first puts the pointer where the
// event is.
void run(TitleButton *b, Pointer &pointer, const QStringList &steps)
{
    for (const QString &step : steps) {
        const QStringList f = step.split(QLatin1Char(' '));
        const QPointF exact(f.at(2).toDouble(), f.at(3).toDouble());
        const QPoint at = exact.toPoint();
        pointer.at(b, at);
        const Qt::MouseButtons buttons = buttonsOf(f.at(1));
        const Qt::MouseButton button = buttons & Qt::LeftButton ? Qt::LeftButton : Qt::RightButton;
        if (f.at(0) == QLatin1String("press")) {
            QTest::mousePress(b, button, {}, at);
        } else if (f.at(0) == QLatin1String("release")) {
            QTest::mouseRelease(b, button, {}, at);
        } else if (f.at(0) == QLatin1String("dclick")) {
            QTest::mouseDClick(b, button, {}, at);
        } else {
            QMouseEvent move(QEvent::MouseMove, exact, b->mapToGlobal(exact), Qt::NoButton, buttons,
                             {});
            QCoreApplication::sendEvent(b, &move);
        }
    }
}

// A glyph's strip, as the button cuts it: 0 close, 1 maximise, 2 minimise, 3 restore.
platform::PictureClip glyphStrip(int glyph)
{
    static const char *const files[] = {"close.png", "maximize.png", "minimize.png", "restore.png"};
    return platform::PictureClip(skinPicture(files[glyph]), 1, 4);
}

// The hover timer, found by its object name.
const QTimer &Timer1(const TitleButton *b)
{
    return *b->findChild<QTimer *>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
}

std::unique_ptr<TitleButton> make(const QString &kind)
{
    if (kind == QLatin1String("help"))
        return std::make_unique<xphelp>();
    auto b = std::make_unique<xptopbuttons>();
    b->setValue(2);
    return b;
}

bool showsCell(TitleButton *b, int cell)
{
    const QImage face = b->strip().GraphicCell(cell);
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (b->pixelAt(x, y) != (face.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

} // namespace

class TstTopButtons : public QObject
{
    Q_OBJECT

private slots:
    void faceAfterEvents_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("clicks");
        const QString press = QStringLiteral("press L 10 10");
        const QString release = QStringLiteral("release L 10 10");
        const QString releaseOutside = QStringLiteral("release L 40 40");
        for (const QString &kind : {QStringLiteral("top"), QStringLiteral("help")}) {
            const bool top = kind == QLatin1String("top");
            auto row = [&](const char *name) {
                return &QTest::newRow(qPrintable(kind + QLatin1String(": ") + QLatin1String(name)));
            };
            *row("created") << kind << QStringList{} << 0 << 0;
            *row("pressed") << kind << QStringList{press} << 2 << 0;
            *row("pressed, right button") << kind << QStringList{"press R 10 10"} << 2 << 0;
            *row("clicked") << kind << QStringList{press, release} << 0 << 1;
            // The close button shows its normal face at any release; the help button only
            // at its click.
            *row("released outside")
                << kind << QStringList{press, releaseOutside} << (top ? 0 : 2) << 0;
            *row("right click") << kind << QStringList{"press R 10 10", "release R 10 10"}
                                << (top ? 0 : 2) << 0;
            *row("double click gives one Click")
                << kind << QStringList{press, release, "dclick L 10 10", release} << 0 << 1;
            *row("hover") << kind << QStringList{"move - 5 5"} << 1 << 0;
            *row("hover with the left button") << kind << QStringList{"move L 5 5"} << 2 << 0;
            *row("hover with left and right") << kind << QStringList{"move LR 5 5"} << 1 << 0;
            *row("hover with the right button") << kind << QStringList{"move R 5 5"} << 1 << 0;
            *row("hover one past the face") << kind << QStringList{"move - 21 21"} << 1 << 0;
            *row("move two past the face") << kind << QStringList{press, "move - 22 10"} << 2 << 0;
            // The inside test takes the event's X and Y as they are, fractions included.
            *row("move a fraction past the face")
                << kind << QStringList{"move - 21.4 10"} << 0 << 0;
            *row("move a fraction left of it") << kind << QStringList{"move - -0.4 10"} << 0 << 0;
        }
    }
    void faceAfterEvents()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(int, cell);
        QFETCH(int, clicks);
        Pointer pointer;
        auto b = make(kind);
        QSignalSpy click(b.get(), &TitleButton::Click);
        run(b.get(), pointer, steps);
        QCOMPARE(b->FaceCell(), cell);
        QVERIFY(showsCell(b.get(), cell));
        QCOMPARE(click.count(), clicks);
    }

    // The cell each button shows, worked out from its state alone: pressed over hover, and for
    // the caption buttons the faded cell over every look; the help button has no faded cell.
    void cellFromState_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<int>("cell");
        QTest::newRow("top: normal") << "top" << true << false << false << 0;
        QTest::newRow("top: hover") << "top" << true << false << true << 1;
        QTest::newRow("top: pressed over hover") << "top" << true << true << true << 2;
        QTest::newRow("top: disabled") << "top" << false << false << false << 3;
        QTest::newRow("top: disabled over pressed") << "top" << false << true << false << 3;
        QTest::newRow("help: normal") << "help" << true << false << false << 0;
        QTest::newRow("help: hover") << "help" << true << false << true << 1;
        QTest::newRow("help: pressed") << "help" << true << true << false << 2;
        QTest::newRow("help: disabled keeps the look") << "help" << false << false << true << 1;
    }
    void cellFromState()
    {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, down);
        QFETCH(bool, hot);
        QFETCH(int, cell);
        QCOMPARE(kind == QLatin1String("top") ? xptopbuttons::cellFor(enabled, down, hot)
                                              : xphelp::cellFor(down, hot),
                 cell);
    }

    // The hover timer counts the column and row one past the face as inside.
    void hoverTimerBound_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("out");
        QTest::newRow("last column") << QPoint(20, 10) << false;
        QTest::newRow("one past the right") << QPoint(21, 10) << false;
        QTest::newRow("one past the bottom") << QPoint(10, 21) << false;
        QTest::newRow("one past both") << QPoint(21, 21) << false;
        QTest::newRow("top-left corner") << QPoint(0, 0) << false;
        QTest::newRow("two past the right") << QPoint(22, 10) << true;
        QTest::newRow("two past the bottom") << QPoint(10, 22) << true;
        QTest::newRow("left of it") << QPoint(-1, 10) << true;
        QTest::newRow("above it") << QPoint(10, -1) << true;
    }
    void hoverTimerBound()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, out);
        QCOMPARE(TitleButton::inside(pointer, QSize(21, 21)), !out);
        for (const QString &kind : {QStringLiteral("top"), QStringLiteral("help")}) {
            Pointer p;
            auto b = make(kind);
            QSignalSpy mouseOut(b.get(), &TitleButton::MouseOut);
            QTRY_COMPARE(mouseOut.count(), 1); // the timer runs from creation
            run(b.get(), p, {QStringLiteral("move - 5 5")});
            QCOMPARE(b->FaceCell(), 1);
            QVERIFY(Timer1(b.get()).isActive());
            p.at(b.get(), pointer);
            if (out) {
                QTRY_COMPARE(mouseOut.count(), 2);
                QVERIFY(!Timer1(b.get()).isActive());
                QCOMPARE(b->FaceCell(), 0);
            } else {
                QTest::qWait(50);
                QCOMPARE(mouseOut.count(), 1);
                QVERIFY(Timer1(b.get()).isActive());
                QCOMPARE(b->FaceCell(), 1);
            }
        }
    }

    // Pressed and released outside: the help button keeps its pressed face until the timer
    // finds the pointer outside.
    void helpFaceReturnsAtTheTimer()
    {
        Pointer p;
        xphelp b;
        QSignalSpy mouseOut(&b, &TitleButton::MouseOut);
        QTRY_COMPARE(mouseOut.count(), 1);
        run(&b, p, {"press L 10 10", "move L 30 30", "release L 30 30"});
        QCOMPARE(b.FaceCell(), 2);
        QTRY_COMPARE(mouseOut.count(), 2);
        QCOMPARE(b.FaceCell(), 0);
    }

    // Moves that keep coming while the pointer is outside a pressed button do not hold the
    // hover's end back: the resting face and MouseOut come at the timer's next tick.
    void quickDragOutsideEndsAtTheNextTick_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("help") << QStringLiteral("help");
        QTest::newRow("minimise") << QStringLiteral("minimise");
    }
    void quickDragOutsideEndsAtTheNextTick()
    {
        QFETCH(QString, kind);
        FakePointer pointer;
        auto b = make(kind);
        QSignalSpy mouseOut(b.get(), &TitleButton::MouseOut);
        QTRY_COMPARE(mouseOut.count(), 1); // the timer runs from creation
        pointer.at(b.get(), QPoint(10, 10));
        QTest::mousePress(b.get(), Qt::LeftButton, {}, QPoint(10, 10));
        pointer.move(b.get(), QPoint(10, 10), Qt::LeftButton);
        QCOMPARE(b->FaceCell(), 2);
        QVERIFY(FakePointer::moveKeepsCountdown(b.get(), Timer1(b.get()), QPoint(40, 10),
                                                Qt::LeftButton));
        const int moves = pointer.dragOutsideUntil(
            b.get(), QPoint(40, 10), [&] { return mouseOut.count() == 2 && b->FaceCell() == 0; });
        QVERIFY2(moves > 0 && moves <= 10, qPrintable(QString::number(moves))); // 20 ms of moves
    }

    void valuePicksTheGlyph()
    {
        xptopbuttons b;
        QSignalSpy changed(&b, &xptopbuttons::PropertyChanged);
        QCOMPARE(b.GlyphIndex(), short(0));
        b.setValue(2);
        QCOMPARE(b.GlyphIndex(), short(2));
        QCOMPARE(b.strip().Picture(), glyphStrip(2).Picture());
        QVERIFY(showsCell(&b, 0));
        b.setValue(7); // kept, but the minimise glyph stays
        QCOMPARE(b.Value(), 7);
        QCOMPARE(b.GlyphIndex(), short(2));
        QCOMPARE(b.strip().Picture(), glyphStrip(2).Picture());
        b.setValue(-1);
        QCOMPARE(b.GlyphIndex(), short(2));
        b.setValue(3);
        QCOMPARE(b.GlyphIndex(), short(3));
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Value"));
        // Different glyphs really are different pictures.
        QVERIFY(glyphStrip(0).GraphicCell(0) != glyphStrip(2).GraphicCell(0));
    }

    void enabledShowsTheFadedFace()
    {
        Pointer p;
        xptopbuttons b;
        b.setValue(2);
        QSignalSpy changed(&b, &xptopbuttons::PropertyChanged);
        QSignalSpy click(&b, &TitleButton::Click);
        b.setEnabled(false);
        QCOMPARE(b.FaceCell(), 3);
        QVERIFY(showsCell(&b, 3));
        QVERIFY(!b.isEnabled()); // receives no mouse input
        b.setValue(0);           // a refresh keeps the faded face, now of the close strip
        QCOMPARE(b.FaceCell(), 3);
        QCOMPARE(b.strip().Picture(), glyphStrip(0).Picture());
        b.setEnabled(true);
        QCOMPARE(b.FaceCell(), 0);
        QCOMPARE(changed.count(), 1); // only the Value write
    }

    void strips()
    {
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(glyphStrip(i).Picture().size(), QSize(84, 21));
            QCOMPARE(glyphStrip(i).GraphicCell(3).size(), QSize(21, 21));
            // Normal, hover, pressed and disabled faces all differ.
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b)
                    QVERIFY(glyphStrip(i).GraphicCell(a) != glyphStrip(i).GraphicCell(b));
        }
        xphelp help;
        QCOMPARE(help.strip().Picture().size(), QSize(63, 21));
        QCOMPARE(help.strip().GraphicCell(2).size(), QSize(21, 21));
    }

    void fixedSize()
    {
        xptopbuttons top;
        xphelp help;
        top.resize(50, 40);
        help.resize(10, 10);
        QCOMPARE(top.size(), QSize(21, 21));
        QCOMPARE(help.size(), QSize(21, 21));
    }

    void persistedSettings()
    {
        xptopbuttons b;
        b.InitProperties();
        QCOMPARE(b.Value(), 0);
        QVERIFY(b.isEnabled());
        platform::PropertyBag bag;
        b.WriteProperties(bag);
        QCOMPARE(bag.count(), 0);

        b.setValue(2);
        b.setEnabled(false);
        b.WriteProperties(bag);
        QCOMPARE(bag.value(QStringLiteral("VALUE")).toInt(), 2);
        QCOMPARE(bag.value(QStringLiteral("enabled")).toBool(), false);

        // Loading keeps the old glyph until the button is shown.
        xptopbuttons loaded;
        loaded.ReadProperties(bag);
        QCOMPARE(loaded.Value(), 2);
        QVERIFY(!loaded.isEnabled());
        QCOMPARE(loaded.GlyphIndex(), short(0));
        QCOMPARE(loaded.FaceCell(), 3);
        loaded.show();
        QCOMPARE(loaded.GlyphIndex(), short(2));
        QVERIFY(showsCell(&loaded, 3));

        xphelp help;
        platform::PropertyBag helpBag;
        help.WriteProperties(helpBag);
        QCOMPARE(helpBag.count(), 0);
        helpBag.WriteProperty(QStringLiteral("Enabled"), false, true);
        help.ReadProperties(helpBag);
        QVERIFY(!help.isEnabled());
        QCOMPARE(help.FaceCell(), 0);
    }
};

QTEST_MAIN(TstTopButtons)
#include "tst_topbuttons.moc"
