// The program as started from the command line.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TstProgram : public QObject
{
    Q_OBJECT

    static QString program()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath("pelvarin");
    }

    static int run(const QStringList &args, QByteArray *output = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(program(), args);
        if (!p.waitForFinished(30000))
            return -1;
        if (output)
            *output = p.readAllStandardOutput() + p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

private slots:
    void screenshotOfTheMainWindow()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("main.png");
        QCOMPARE(run({"--screenshot", file}), 0);
        const QImage shot(file);
        QCOMPARE(shot.size(), QSize(466, 409));
    }

    void helpListsTheOptions()
    {
        QByteArray out;
        QCOMPARE(run({"--help"}, &out), 0);
        for (const char *option :
             {"--friend-host", "--dating-host", "--status-host1", "--status-host2", "--partner-url",
              "--sponsor-url", "--screenshot"})
            QVERIFY2(out.contains(option), option);
    }

    void badAddressesAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("host with a path") << QStringList{"--friend-host", "a.test/x"};
        QTest::newRow("host with a query") << QStringList{"--dating-host", "a.test?x=1"};
        QTest::newRow("host with user") << QStringList{"--status-host1", "u@a.test"};
        QTest::newRow("empty host") << QStringList{"--status-host2", ""};
        QTest::newRow("partner not http") << QStringList{"--partner-url", "file:///etc/passwd"};
        QTest::newRow("sponsor without host") << QStringList{"--sponsor-url", "http://"};
    }
    void badAddressesAreRefused()
    {
        QFETCH(QStringList, args);
        QByteArray out;
        QCOMPARE(run(args + QStringList{"--screenshot", "/dev/null"}, &out), 2);
        QVERIFY(out.contains("not a valid"));
    }

    void goodAddressesAreTaken()
    {
        QTemporaryDir dir;
        QCOMPARE(
            run({"--friend-host", "127.0.0.1:8080", "--dating-host", "dating.test", "--partner-url",
                 "https://partner.test/entry", "--screenshot", dir.filePath("x.png")}),
            0);
    }
};

QTEST_GUILESS_MAIN(TstProgram)
#include "tst_program.moc"
