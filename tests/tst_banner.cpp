// The banner: its state table tick by tick, a full cycle's intervals, and the main window's
// banner (pictures, pointer, first tick, click to the sponsor's site).

#include "app/banner.h"
#include "app/frmlogo.h"
#include "search/services.h"
#include "skin/xp_canvas.h"
#include "tests/support/form1fixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <numeric>

namespace {

// Seven pictures as designed: 0 to 4 visible, 5 and 6 hidden; and the timer.
struct Pictures
{
    QWidget parent;
    QList<QWidget *> pictures;
    QTimer timer;
    Pictures()
    {
        for (int i = 0; i < 7; ++i) {
            auto *w = new QWidget(&parent);
            w->setVisible(i < 5);
            pictures << w;
        }
        timer.setInterval(1000);
    }
    QList<int> visible() const
    {
        QList<int> out;
        for (int i = 0; i < pictures.size(); ++i)
            if (pictures.at(i)->isVisibleTo(&parent))
                out << i;
        return out;
    }
};

// The main window's banner timer, found by its object name.
QTimer *Timer1(Form1 &form)
{
    return form.findChild<QTimer *>(QStringLiteral("Timer1"), Qt::FindDirectChildrenOnly);
}

// Runs one tick of the main window's timer now.
void tick(Form1 &form)
{
    QVERIFY(QMetaObject::invokeMethod(Timer1(form), "timeout"));
}

} // namespace

class TstBanner : public QObject
{
    Q_OBJECT

private slots:
    void oneTick_data()
    {
        QTest::addColumn<short>("state");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("interval");
        QTest::addColumn<short>("next");
        QTest::newRow("0") << short(0) << 0 << 800 << short(1);
        QTest::newRow("1") << short(1) << 1 << 800 << short(2);
        QTest::newRow("2") << short(2) << 2 << 800 << short(3);
        QTest::newRow("3") << short(3) << 3 << 1000 << short(4);
        QTest::newRow("4") << short(4) << 4 << 2000 << short(5);
        QTest::newRow("5") << short(5) << 5 << 4000 << short(6);
        QTest::newRow("6") << short(6) << 6 << 2500 << short(7);
        QTest::newRow("7 shows picture 6 again") << short(7) << 6 << 800 << short(0);
    }
    void oneTick()
    {
        QFETCH(short, state);
        QFETCH(int, shown);
        QFETCH(int, interval);
        QFETCH(short, next);
        Pictures p;
        short s = state;
        QVERIFY(banner::Tick(s, p.pictures, p.timer));
        QCOMPARE(p.visible(), QList<int>{shown});
        QCOMPARE(p.timer.interval(), interval);
        QCOMPARE(s, next);
    }

    void unknownStateChangesNothing_data()
    {
        QTest::addColumn<short>("state");
        QTest::newRow("8") << short(8);
        QTest::newRow("-1") << short(-1);
        QTest::newRow("32767") << short(32767);
    }
    void unknownStateChangesNothing()
    {
        QFETCH(short, state);
        Pictures p;
        short s = state;
        QVERIFY(!banner::Tick(s, p.pictures, p.timer));
        QCOMPARE(s, state);
        QCOMPARE(p.visible(), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(p.timer.interval(), 1000);
    }

    // Two cycles from state 0: one picture at every tick, picture 6 through two ticks.
    void fullCycle()
    {
        Pictures p;
        short s = 0;
        QList<int> intervals, shown;
        for (int i = 0; i < 16; ++i) {
            banner::Tick(s, p.pictures, p.timer);
            QCOMPARE(p.visible().size(), 1);
            intervals << p.timer.interval();
            shown << p.visible().first();
        }
        const QList<int> cycle{800, 800, 800, 1000, 2000, 4000, 2500, 800};
        QCOMPARE(intervals.mid(0, 8), cycle);
        QCOMPARE(intervals.mid(8), cycle);
        QCOMPARE(shown.mid(0, 8), (QList<int>{0, 1, 2, 3, 4, 5, 6, 6}));
        QCOMPARE(std::accumulate(cycle.begin(), cycle.end(), 0), 12700);
        QCOMPARE(s, short(0));
    }

    // Nothing of the text crosses a picture's lower edge: the row just inside the border is
    // the plain light background in every picture (the address once rose from below it and
    // showed cut off).
    void textInsideThePictures()
    {
        for (int i = 0; i < banner::kPictures; ++i) {
            const QImage img = banner::picture(i);
            QCOMPARE(img.size(), QSize(banner::kWidth, banner::kHeight));
            for (int x = 1; x < banner::kWidth - 1; ++x) {
                const QColor c = img.pixelColor(x, banner::kHeight - 2);
                QVERIFY2(c.red() > 230 && c.green() > 160,
                         qPrintable(QStringLiteral("picture %1 at x %2").arg(i).arg(x)));
            }
        }
    }

    // The window's other pictures: its icon, the frame's title-bar icon and the splash picture.
    void windowPictures()
    {
        QCOMPARE(windowPicture(QStringLiteral("logo.png")).size(), QSize(350, 200));
        Form1Fixture f;
        QVERIFY(!f.form->windowIcon().isNull());
        const auto *frame = f.form->findChild<xp_canvas *>(QStringLiteral("xpform1"));
        QCOMPARE(frame->Icon(), windowPicture(QStringLiteral("icon16.png")));
        QVERIFY(frame->Icon() != xp_canvas::defaultIcon());

        // A splash window that is shown shows the splash picture.
        frmlogo splash({});
        splash.Show();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("imgLogo"))
                     ->pixmap()
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32),
                 windowPicture(QStringLiteral("logo.png")).convertToFormat(QImage::Format_ARGB32));
    }

    void mainWindowBanner()
    {
        Form1Fixture f;
        Form1 &form = *f.form;
        QCOMPARE(Timer1(form)->interval(), 1000);
        QVERIFY(Timer1(form)->isActive());
        QCOMPARE(Timer1(form)->timerType(), Qt::PreciseTimer);
        QCOMPARE(form.bannerState(), short(0));
        for (int i = 0; i < 7; ++i) {
            QLabel *image = form.ui().frame().banner[i];
            QCOMPARE(image->size(), QSize(425, 50));
            QCOMPARE(image->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(image->isVisibleTo(&form), i < 5);
        }
        // Before the first tick the window shows the picture on top of the five.
        const auto shows = [&form](int picture) {
            QLabel *image = form.ui().frame().banner[picture];
            const QImage seen =
                form.grab(QRect(image->mapTo(&form, QPoint()), image->size())).toImage();
            return seen.convertToFormat(QImage::Format_RGB32) ==
                   banner::picture(picture).convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(shows(4));

        // The first tick, a designed second after creation.
        QTRY_COMPARE_WITH_TIMEOUT(form.bannerState(), short(1), 3000);
        QCOMPARE(Timer1(form)->interval(), 800);
        QVERIFY(form.ui().frame().banner[0]->isVisible());
        for (int i = 1; i < 7; ++i)
            QVERIFY(!form.ui().frame().banner[i]->isVisible());
        QVERIFY(shows(0));

        // A click on whichever picture is shown opens the sponsor's site.
        QTest::mouseClick(form.ui().frame().banner[0], Qt::LeftButton, {}, QPoint(100, 20));
        Timer1(form)->stop();
        form.setBannerState(5);
        tick(form);
        QVERIFY(form.ui().frame().banner[5]->isVisible());
        QCOMPARE(Timer1(form)->interval(), 4000);
        QTest::mouseClick(form.ui().frame().banner[5], Qt::LeftButton, {}, QPoint(400, 45));
        QTest::mouseClick(form.ui().frame().banner[5], Qt::RightButton, {}, QPoint(400, 45));
        QCOMPARE(f.opened, QStringList(2, search::services().sponsorUrl));

        // Each tick of a cycle shows its own picture, not one picture seven times.
        for (short state = 0; state < 8; ++state) {
            form.setBannerState(state);
            tick(form);
            QVERIFY2(shows(banner::pictureShownAt(state)), qPrintable(QString::number(state)));
        }
        QVERIFY(banner::picture(0) != banner::picture(6));
        QVERIFY(f.opened.first().startsWith(QLatin1String("http://")));
    }
};

QTEST_MAIN(TstBanner)
#include "tst_banner.moc"
