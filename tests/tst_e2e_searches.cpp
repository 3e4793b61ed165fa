// End to end: the real main window, real browser windows of the web engine in their own
// processes, and a real HTTP server on 127.0.0.1. Needs an X display (Xvfb).

#include "app/form1.h"
#include "app/options.h"
#include "browser/client/webbrowser.h"
#include "browser/engine/engine.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "tests/support/httprecorder.h"
#include "tests/support/processes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

// Clicks at (5, 5) inside the named button, with the left button and no modifiers, so that the
// press lands on the control rather than on its edge.
void click(Form1 &form, const char *name)
{
    QTest::mouseClick(form.ui().control<xpcmdbutton>(QLatin1String(name)), Qt::LeftButton, {},
                      QPoint(5, 5));
}

void choose(Form1 &form, const char *list, const QString &text)
{
    // findText() gives -1 when no entry matches exactly, and setCurrentIndex(-1) then clears the
    // selection, so a misspelt choice shows up later as a wrong request body.
    QComboBox *c = form.ui().control<QComboBox>(QLatin1String(list));
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly));
}

void useServer(const HttpRecorder &server)
{
    const QByteArray host = server.hostPort().toUtf8();
    // Every service, the partner address included, points at the one recorder, so each request the
    // form makes lands there; the quick-link test expects this host in the opened address.
    const Options options =
        parseOptions({"--friend-host", host, "--dating-host", host, "--status-host1", host,
                      "--status-host2", host, "--partner-url", "http://" + host + "/partner"});
    QCOMPARE(options.action, Options::Action::Run);
    // services() is assigned through its reference, and initTestCase does this before it builds
    // the form.
    search::services() = options.services;
}

// Child mode: a main window that searches for 123 and then ends at once, as the close button
// ends it.
int searchThenQuit(const QString &host)
{
    // Child mode of this same binary, reached from main with "--search-then-quit" and the
    // recorder's host and port.
    search::services() = parseOptions({"--friend-host", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().frame().tabs->setSelectedTab(1);
    QTest::keyClicks(form.ui().simple().number, QStringLiteral("123"));
    click(form, "Command6(0)");
    // Queued with zero delay, the exit runs as soon as exec() starts its loop, so the program ends
    // right after the click was handled and exec() returns 0.
    QTimer::singleShot(0, [] { QApplication::exit(0); });
    return QApplication::exec();
}

} // namespace

class TstE2eSearches : public QObject
{
    Q_OBJECT

    QByteArray m_tag;
    // One recorder serves every test in this class, so request counts grow from test to test; most
    // tests read their own request at the index taken before they click.
    HttpRecorder m_server;
    std::unique_ptr<Form1> m_form;
    // Addresses that QDesktopServices hands to openUrl while the handler set in
    // quickLinkReachesTheShell is installed.
    QStringList m_opened;

public slots:
    // Public slot because setUrlHandler calls it by its name with the QUrl.
    void openUrl(const QUrl &url) { m_opened << url.toString(); }

private slots:
    void initTestCase()
    {
        m_tag = testprocesses::tagThisProcess();
        QVERIFY(m_server.listen());
        useServer(m_server);
        m_form = std::make_unique<Form1>();
        m_form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanupTestCase()
    {
        // The form goes first; the browser processes are then ended, with any message box they
        // cause answered by the empty handler.
        m_form.reset();
        QDesktopServices::unsetUrlHandler("http");
        // The browser may be ended before the last window has shown: the program then says so
        // in a message box, answered here so that nothing waits for a click.
        platform::setMsgBoxHandler([](const QString &, const QString &) {});
        QVERIFY2(testprocesses::endTagged(m_tag), "browser processes left running");
    }

    // Start-up does not pay for the web engine: its libraries are loaded with the first check.
    void engineNotLoadedAtStart()
    {
        // QtTest runs the slots in the order they are declared, so this runs before any test has
        // opened a browser window.
        QVERIFY(!testprocesses::libraryLoaded("libQt6WebEngineCore"));
        QVERIFY(!browser::WebBrowser::engineLoaded());
    }

    void typedQqNumberArrivesAsPost()
    {
        m_form->ui().frame().tabs->setSelectedTab(1);
        // The field drops the letter: typing "12a3" leaves "123".
        QTest::keyClicks(m_form->ui().simple().number, QStringLiteral("12a3"));
        QCOMPARE(m_form->ui().simple().number->text(), QStringLiteral("123"));
        click(*m_form, "Command6(0)");
        QVERIFY(m_server.waitForRequests(1));
        const HttpRecorder::Request &r = m_server.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/oicq_find"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.body, QByteArray("oicq_no=123"));
    }

    void chineseNicknameArrivesInGbk()
    {
        // Chinese arrives through the input method, as a committed string.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("中文"));
        QCoreApplication::sendEvent(m_form->ui().simple().nickname, &typed);
        QCOMPARE(m_form->ui().simple().nickname->text(), QStringLiteral("中文"));
        click(*m_form, "Command7(1)");
        // The total is 2 because the previous test sent exactly one request, so this one's request
        // sits at index 1.
        QVERIFY(m_server.waitForRequests(2));
        const HttpRecorder::Request &r = m_server.requests().at(1);
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/nick_find"));
        QCOMPARE(r.body, QByteArray("nickname=%D6%D0%CE%C4&mov=0&begnum=0"));
    }

    // A megabyte of pasted text with control characters and emoji reaches the server whole.
    void megabyteOfTextArrivesWhole()
    {
        const qsizetype before = m_server.requests().size();
        const QString chunk = QStringLiteral("中a😀\t&");
        // The chunk is 6 UTF-16 units, the emoji being a surrogate pair: 1048576 / 6 gives 174762
        // copies, 1048572 units in all.
        const QString text = chunk.repeated(1024 * 1024 / chunk.size());
        m_form->ui().simple().email->setText(text);
        click(*m_form, "Command8(2)");
        QVERIFY(m_server.waitForRequests(int(before) + 1, 60000));
        // In the expected body the emoji arrives as '?', and tab and '&' are percent-encoded as
        // %09 and %26.
        const QByteArray expected =
            "semail=" + QByteArray("%D6%D0a?%09%26").repeated(text.size() / chunk.size()) +
            "&mov=0&begnum=0";
        // Sizes are compared first, so that a mismatch reports two lengths; the bodies are then
        // compared with QVERIFY, not QCOMPARE, so no megabyte is printed.
        QCOMPARE(m_server.requests().at(before).body.size(), expected.size());
        QVERIFY(m_server.requests().at(before).body == expected);
        m_form->ui().simple().email->clear();
    }

    void emptyFieldShowsMessageAndSendsNothing()
    {
        const qsizetype before = m_server.requests().size();
        QString seen;
        // click() blocks while the message box runs its own loop, so this zero-delay timer fires
        // inside that loop. It waits up to 10 s for the box, records its title and text, and
        // presses its only button.
        QTimer::singleShot(0, this, [&seen] {
            if (!QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; },
                                 10000))
                return;
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen = box->windowTitle() + QLatin1Char('|') + box->text();
                QCOMPARE(box->icon(), QMessageBox::NoIcon);
                QCOMPARE(box->buttons().size(), 1);
                box->button(QMessageBox::Ok)->click();
            }
        });
        click(*m_form, "Command8(2)");
        // seen stays empty if no box came up within the wait.
        QCOMPARE(seen, QStringLiteral("提示:|请输入电子邮件！"));
        // Gives any stray request 1.5 s to arrive before the count is compared.
        QTest::qWait(1500);
        QCOMPARE(m_server.requests().size(), before);
    }

    void advancedSearchArrivesWithItsBody()
    {
        const qsizetype before = m_server.requests().size();
        m_form->ui().frame().tabs->setSelectedTab(2);
        choose(*m_form, "Combo1", QStringLiteral("北京市"));
        choose(*m_form, "Combo2", QStringLiteral("女"));
        QTest::keyClicks(m_form->ui().advanced().nickname, QStringLiteral("a b"));
        click(*m_form, "Command10(5)");
        QVERIFY(m_server.waitForRequests(int(before) + 1));
        const HttpRecorder::Request &r = m_server.requests().at(before);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/fast_search"));
        QCOMPARE(r.body, QByteArray("area=2&education=127&gender=1&vocation=127&age=ALL&"
                                    "constellation=127&postcode=&blood=127&add=&shengxiao=127&"
                                    "email=&marital=127&nick=a+b&employment=127&college=&"
                                    "SearchClass=1&mov2=0&begnum2=0"));
    }

    void datingSearchArrivesWithItsBody()
    {
        const qsizetype before = m_server.requests().size();
        m_form->ui().frame().tabs->setSelectedTab(4);
        choose(*m_form, "Combo12", QStringLiteral("女士"));
        choose(*m_form, "Combo11", QStringLiteral("北京市"));
        click(*m_form, "Command13(0)");
        QVERIFY(m_server.waitForRequests(int(before) + 1));
        const HttpRecorder::Request &r = m_server.requests().at(before);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/qlove_find_concise"));
        QCOMPARE(r.body, QByteArray("sex=1&agefrom=15&ageto=45&place=0000&havephoto=1"));
    }

    void quickLinkReachesTheShell()
    {
        // From here on, http addresses opened through QDesktopServices reach openUrl instead of a
        // real browser; cleanupTestCase removes the handler.
        QDesktopServices::setUrlHandler("http", this, "openUrl");
        click(*m_form, "xpcmdbutton2");
        QCOMPARE(m_opened, QStringList{"http://" + m_server.hostPort() + "/daemon/0.htm"});
    }

    // The status check loads both sites' pages inside the window; the label ends "完成".
    void statusCheckLoadsInTheEmbeddedBrowser()
    {
        m_form->ui().frame().tabs->setSelectedTab(3);
        QTest::keyClicks(m_form->ui().status().number, QStringLiteral("123"));
        const struct
        {
            int site;
            QByteArray target;
        } checks[] = {{0, "/qqol/qqol.php?s=12&qq=123"}, {1, "/qq2000/qqol.php?style=08&qq=123"}};
        for (const auto &check : checks) {
            const qsizetype before = m_server.requests().size();
            m_form->ui().status().sites->setCurrentIndex(check.site);
            // The label is cleared so that the wait below sees this round's "完成", not the one left
            // by the previous round.
            m_form->ui().status().progress->clear();
            click(*m_form, "Command11(3)");
            QVERIFY(m_server.waitForRequests(int(before) + 1));
            const HttpRecorder::Request &r = m_server.requests().at(before);
            QCOMPARE(r.method, QByteArray("GET"));
            QCOMPARE(r.target, check.target);
            QTRY_COMPARE_WITH_TIMEOUT(m_form->ui().status().progress->text(),
                                      QStringLiteral("完成"), 30000);
        }
        // The library is loaded now, where engineNotLoadedAtStart found it absent.
        QVERIFY(testprocesses::libraryLoaded("libQt6WebEngineCore"));
    }

    // A search window is a process of its own: it opens and stays open when the main program
    // ends right after the search.
    void searchWindowOutlivesTheProgram()
    {
        HttpRecorder server;
        QVERIFY(server.listen());
        QProcess child;
        // The child's output goes straight into this test's log.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--search-then-quit", server.hostPort()});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.requests().at(0).body, QByteArray("oicq_no=123"));
        // Processes carrying this test's tag; the search window opened by the child must be among
        // them.
        const QList<int> browsers = testprocesses::tagged(m_tag);
        QVERIFY(!browsers.isEmpty());
        QTest::qWait(1000);
        // Signal 0 only tests that the process still exists: kill() returns 0 while it does.
        for (int pid : browsers)
            QVERIFY2(::kill(pid, 0) == 0, "a browser window ended with the program");
    }
};

int main(int argc, char *argv[])
{
    // Called before QApplication is built, for both the test and the child mode.
    browser::configureEngineSandbox();
    QApplication app(argc, argv);
    // Exactly the mode flag and a host select the child mode; any other arguments go to QtTest.
    if (argc == 3 && qstrcmp(argv[1], "--search-then-quit") == 0)
        return searchThenQuit(QString::fromLocal8Bit(argv[2]));
    TstE2eSearches test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_searches.moc"
