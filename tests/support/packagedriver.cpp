/*
 * Drives the real main window from a child test process, one scenario per mode: childMode picks
 * searchFromHere or checkFromHere from the first argument. Each mode sets the desktop identity and
 * points search::services() at the test host through parseOptions before building Form1. It then
 * types the number 123 and clicks a search button as a user would. searchFromHere records where
 * the browser program and web view module were found and quits on the next event-loop turn.
 * checkFromHere waits for the status label, then for the page colour to appear in a grab of the
 * primary screen, tested by displayShows.
 */
#include "tests/support/packagedriver.h"

#include "app/form1.h"
#include "app/options.h"
#include "browser/client/browserwindow.h"
#include "browser/client/webbrowser.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "platform/identity.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace packagedriver {

namespace {

// Whether the real display shows `colour` over nine tenths of the area (global pixels).
bool displayShows(const QRect &area, QRgb colour)
{
    // Window id 0 grabs the whole primary screen, so `area` has to be in that screen's global
    // coordinates.
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QColor want = QColor::fromRgb(colour);
    int hits = 0, total = 0;
    // Samples every sixth pixel, starting 4 pixels in from each edge so borders are skipped; an
    // area 9 pixels tall or wide, or less, yields no samples at all.
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 6) {
        for (int x = area.left() + 4; x < area.right() - 4; x += 6) {
            const QColor c = screen.pixelColor(x, y);
            ++total;
            // A sample matches when each channel is within 7 of the wanted one.
            if (qAbs(c.red() - want.red()) < 8 && qAbs(c.green() - want.green()) < 8 &&
                qAbs(c.blue() - want.blue()) < 8)
                ++hits;
        }
    }
    // Nine in ten samples must match, e.g. 90 of 100; an area with no samples counts as not shown.
    return total > 0 && hits * 10 >= total * 9;
}

} // namespace

int searchFromHere(const QString &host, const QString &found)
{
    // Returns 1 without opening any window when the report file can't be written.
    QFile out(found);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write("browser: " + browser::InternetExplorer::browserProgram().toUtf8() +
              "\nmodule: " + browser::WebBrowser::moduleFile().toUtf8() + "\n");
    out.close();
    platform::applyDesktopIdentity();
    // The services parsed from a friend-host option replace the search services before Form1 is
    // built.
    search::services() = parseOptions({"--friend-host", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().frame().tabs->setSelectedTab(1);
    QTest::keyClicks(form.ui().simple().number, QStringLiteral("123"));
    QTest::mouseClick(form.ui().simple().numberSearch, Qt::LeftButton, {}, QPoint(5, 5));
    // Queued for the next event-loop turn, so exec() delivers what the click posted and then
    // returns 0 at once; the search's outcome is not awaited.
    QTimer::singleShot(0, [] { QApplication::exit(0); });
    return QApplication::exec();
}

QByteArray colourPage(QRgb colour)
{
    // Alpha is masked off and the hex padded to six digits: 0xff00ff00 gives 00ff00 rather than
    // ff00.
    return "<html><body style='margin:0;background:#" +
           QByteArray::number(colour & 0xffffff, 16).rightJustified(6, '0') + "'></body></html>";
}

int checkFromHere(const QString &host, const QString &shot)
{
    platform::applyDesktopIdentity();
    search::services() =
        parseOptions({"--status-host1", host.toUtf8(), "--status-host2", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    // The tabs are switched and keys sent only once the window is exposed; otherwise returns 1
    // with a message.
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("the main window was never shown\n", stderr);
        return 1;
    }
    form.ui().frame().tabs->setSelectedTab(3);
    QTest::keyClicks(form.ui().status().number, QStringLiteral("123"));
    QTest::mouseClick(form.ui().status().check, Qt::LeftButton, {}, QPoint(5, 5));
    QLabel *status = form.ui().status().progress;
    // Polls for up to 60 seconds; on timeout the label's last text goes to standard error.
    if (!QTest::qWaitFor([status] { return status->text() == QStringLiteral("完成"); }, 60000)) {
        std::fprintf(stderr, "status label: %s\n", qPrintable(status->text()));
        return 1;
    }
    auto *browser = form.ui().control<QWidget>(QStringLiteral("WebBrowser1"));
    // The browser's rectangle in global coordinates, matching the full-screen grab that
    // displayShows samples.
    const QRect area(browser->mapToGlobal(QPoint(0, 0)), browser->size());
    // Waits up to 20 seconds for the page to be painted; the screen is saved either way, so a
    // failure can be inspected.
    const bool painted = QTest::qWaitFor([&] { return displayShows(area, kPageColour); }, 20000);
    QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    if (!painted) {
        std::fputs("the page's colour is not on the display (see the screen shot)\n", stderr);
        return 1;
    }
    return 0;
}

int childMode(int argc, char *argv[])
{
    // Each mode needs exactly three arguments after the program name; any other count, or an
    // unknown mode, gives -1.
    if (argc == 4 && qstrcmp(argv[1], "--search-from-here") == 0)
        return searchFromHere(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--check-from-here") == 0)
        return checkFromHere(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return -1;
}

} // namespace packagedriver
