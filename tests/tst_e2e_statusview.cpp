// End to end: the online check's page inside the real main window on the X display, served by
// a real HTTP server on 127.0.0.1. Needs an X display (Xvfb).

#include "ctlTabs.h"
#include "engine.h"
#include "form1.h"
#include "httprecorder.h"
#include "options.h"
#include "processes.h"
#include "webbrowser.h"
#include "xpcmdbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

constexpr QRgb kPageColour = 0x1f8f3a;

// Whether the real display shows the page's colour over most of the area (global pixels).
bool displayShowsPage(const QRect &area)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    int hits = 0, total = 0;
    for (int y = area.top() + 4; y < area.bottom() - 4; y += 6) {
        for (int x = area.left() + 4; x < area.right() - 4; x += 6) {
            const QColor c = screen.pixelColor(x, y);
            const QColor want = QColor::fromRgb(kPageColour);
            ++total;
            if (qAbs(c.red() - want.red()) < 8 && qAbs(c.green() - want.green()) < 8 &&
                qAbs(c.blue() - want.blue()) < 8)
                ++hits;
        }
    }
    return total > 0 && hits * 10 >= total * 9;
}

QRect globalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void saveShot(const QString &name)
{
    const QString dir = qEnvironmentVariable("PELVARIN_SHOTS");
    if (!dir.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name));
}

// Counts the native window changes of a widget.
struct WinIdChanges : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WinIdChange)
            ++count;
        return false;
    }
};

} // namespace

class TstE2eStatusView : public QObject
{
    Q_OBJECT

    QByteArray m_tag;
    HttpRecorder m_server;
    std::unique_ptr<Form1> m_form;

    void check(const QString &number)
    {
        m_form->ctlTabs1()->setSelectedTab(3);
        m_form->txt1(9)->setText(number);
        QTest::mouseClick(m_form->button(QStringLiteral("Command11(3)")), Qt::LeftButton, {},
                          QPoint(5, 5));
    }

private slots:
    void initTestCase()
    {
        m_tag = testprocesses::tagThisProcess();
        QVERIFY(m_server.listen());
        m_server.setPage(QByteArray("<html><body style='margin:0;background:#") +
                         QByteArray::number(kPageColour, 16).rightJustified(6, '0') +
                         "'></body></html>");
        const QString host = m_server.hostPort();
        QVERIFY(parseOptions({"pelvarin", "--status-host1", host, "--status-host2", host})
                    .error.isEmpty());
        m_form = std::make_unique<Form1>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanupTestCase()
    {
        m_form.reset();
        QVERIFY2(testprocesses::endTagged(m_tag), "engine processes left running");
    }

    // The first check paints the page into the window the program started with: the same
    // native window, the page's colour at the browser area's place on the display; the
    // control raises progress and then completion with the page's address.
    void firstCheckKeepsTheWindowAndShowsThePage()
    {
        for (const char *library : {"libQt6WebEngineCore", "libQt6Quick", "libQt6Qml"})
            QVERIFY2(!testprocesses::libraryLoaded(library), library);

        QWindow *const window = m_form->windowHandle();
        const WId before = m_form->winId();
        WinIdChanges changes;
        m_form->installEventFilter(&changes);
        QSignalSpy progress(m_form->WebBrowser1(), &platform::WebBrowser::ProgressChange);
        QSignalSpy complete(m_form->WebBrowser1(), &platform::WebBrowser::DocumentComplete);
        QStringList order;
        connect(m_form->WebBrowser1(), &platform::WebBrowser::ProgressChange, this,
                [&order](int p, int max) {
                    order << QStringLiteral("progress %1/%2").arg(p).arg(max);
                });
        connect(m_form->WebBrowser1(), &platform::WebBrowser::DocumentComplete, this,
                [&order](const QString &) { order << QStringLiteral("complete"); });

        check(QStringLiteral("123"));
        QVERIFY(m_server.waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(m_form->lblinfo(21)->text(), QStringLiteral("完成"), 30000);
        QVERIFY(testprocesses::libraryLoaded("libQt6WebEngineCore"));

        QCOMPARE(m_form->windowHandle(), window);
        QCOMPARE(m_form->winId(), before);
        QCOMPARE(changes.count, 0);

        const QRect area = globalRect(m_form->WebBrowser1());
        QVERIFY(area.width() > 20 && area.height() > 20);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 10000);
        saveShot(QStringLiteral("statusview.png"));

        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.at(0).at(0).toString(),
                 "http://" + m_server.hostPort() + "/qqol/qqol.php?s=12&qq=123");
        QVERIFY(!progress.isEmpty());
        for (const QList<QVariant> &args : progress)
            QCOMPARE(args.at(1).toInt(), 100);
        QVERIFY2(order.contains(QStringLiteral("progress 100/100")), qPrintable(order.join(", ")));
        QVERIFY2(order.first().startsWith(QLatin1String("progress")), qPrintable(order.join(", ")));
        QCOMPARE(order.last(), QStringLiteral("complete"));
    }

    // The page's native window goes with its tab: another page shows no trace of it, and it
    // is back with its tab.
    void pageFollowsItsTab()
    {
        const QRect area = globalRect(m_form->WebBrowser1());
        m_form->ctlTabs1()->setSelectedTab(1);
        QTRY_VERIFY_WITH_TIMEOUT(!displayShowsPage(area), 5000);
        QTest::qWait(300);
        QVERIFY(!displayShowsPage(area));
        m_form->ctlTabs1()->setSelectedTab(3);
        QTRY_VERIFY_WITH_TIMEOUT(displayShowsPage(area), 5000);
    }
};

int main(int argc, char *argv[])
{
    platform::configureEngineSandbox();
    QApplication app(argc, argv);
    TstE2eStatusView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_statusview.moc"
