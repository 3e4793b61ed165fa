// End to end through assistive technology: the real program on the virtual display with its
// accessibility bridge on an AT-SPI bus, a real AT-SPI client (pyatspi) that finds the window's
// buttons by name and runs a simple search, a real browser window and a real HTTP server on
// 127.0.0.1. Runs under tests/support/atspi-session.sh, which provides the buses.

#include "tests/support/httprecorder.h"
#include "tests/support/processes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

class TstE2eAtspi : public QObject
{
    Q_OBJECT

    QByteArray m_tag;

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"),
                 "run under tests/support/atspi-session.sh");
        m_tag = testprocesses::tagThisProcess();
    }

    void cleanupTestCase() { QVERIFY2(testprocesses::endTagged(m_tag), "processes left running"); }

    void screenReaderRunsASimpleSearch()
    {
        HttpRecorder server;
        QVERIFY(server.listen());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/pelvarin"),
                      {QStringLiteral("--friend-host"), server.hostPort()});
        QVERIFY(program.waitForStarted());

        QProcess client;
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(PELVARIN_ATSPI_CLIENT)});
        QVERIFY(client.waitForFinished(90000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);

        QVERIFY(server.waitForRequests(1, 60000));
        const HttpRecorder::Request &r = server.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/oicq_find"));
        QCOMPARE(r.body, QByteArray("oicq_no=123"));

        program.terminate();
        QVERIFY(program.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TstE2eAtspi)
#include "tst_e2e_atspi.moc"
