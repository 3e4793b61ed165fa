// End to end by the keyboard alone: the real main window on the virtual display, keys delivered
// to its window as the window system delivers them, a real browser window and a real HTTP server
// on 127.0.0.1.

#include "app/form1.h"
#include "app/options.h"
#include "browser/engine/engine.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "controls/xpgroupbox.h"
#include "platform/picturebox.h"
#include "platform/seams.h"
#include "tests/support/httprecorder.h"
#include "tests/support/processes.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TstE2eKeyboard : public QObject
{
    Q_OBJECT

    QByteArray m_tag;

    static QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

private slots:
    void initTestCase() { m_tag = testprocesses::tagThisProcess(); }
    void cleanupTestCase()
    {
        // The browser may be ended before its window has shown: the program then says so in a
        // message box, answered here so that nothing waits for a click.
        platform::setMsgBoxHandler([](const QString &, const QString &) {});
        QVERIFY2(testprocesses::endTagged(m_tag), "browser processes left running");
    }

    // From start: the tab strip has the focus; Left shows the simple search, Tab reaches the QQ
    // number, typing fills it, Tab reaches its button and Space sends the search.
    void simpleSearchByKeys()
    {
        HttpRecorder server;
        QVERIFY(server.listen());
        const Options options = parseOptions({"--friend-host", server.hostPort().toUtf8()});
        QCOMPARE(options.action, Options::Action::Run);
        search::services() = options.services;
        Form1 form;
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QWindow *window = form.windowHandle();

        QCOMPARE(focusName(), QStringLiteral("ctlTabs1"));
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(int(form.ui().frame().tabs->SelectedTab()), 1);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("txt1(1)"));
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
            QTest::keyClick(window, key);
        QCOMPARE(form.ui().simple().number->text(), QStringLiteral("123"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("Command6(0)"));
        QTest::keyClick(window, Qt::Key_Space);

        QVERIFY(server.waitForRequests(1));
        const HttpRecorder::Request &r = server.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/oicq_find"));
        QCOMPARE(r.body, QByteArray("oicq_no=123"));
    }
};

int main(int argc, char *argv[])
{
    browser::prepareForWebEngine();
    QApplication app(argc, argv);
    TstE2eKeyboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_keyboard.moc"
