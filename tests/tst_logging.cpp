// The messages both programs show: the web engine's start-up report and the QML engine's notes
// on value types are off, unless QT_LOGGING_RULES asks for them; the programs' own stay on.

#include "platform/logging.h"

#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

// Child mode: sets up messages as the programs do and says which categories would show.
int printEnabled()
{
    platform::installMessageOutput();
    const QLoggingCategory context("qt.webenginecontext");
    const QLoggingCategory types("qt.qml.typeregistration");
    std::printf("%d %d %d\n", context.isInfoEnabled(), types.isWarningEnabled(),
                platform::lcPlatform().isInfoEnabled());
    return 0;
}

} // namespace

class TstLogging : public QObject
{
    Q_OBJECT

private slots:
    void engineReportsAreOffByDefault_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("default") << QString() << QByteArray("0 0 1\n");
        QTest::newRow("asked for") << QStringLiteral("qt.webenginecontext.info=true;"
                                                     "qt.qml.typeregistration.warning=true")
                                   << QByteArray("1 1 1\n");
    }
    void engineReportsAreOffByDefault()
    {
        QFETCH(QString, rules);
        QFETCH(QByteArray, shown);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!rules.isEmpty())
            env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--print-enabled"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.readAllStandardOutput(), shown);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--print-enabled") == 0)
        return printEnabled();
    QCoreApplication app(argc, argv);
    TstLogging test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logging.moc"
