// The package on a clean Debian 12 system, as a new user gets it: a minimal root made by
// mmdebstrap receives only the package (apt pulls in its Depends), then autopkgtest and what the
// package's tests (debian/tests) need. There autopkgtest runs those tests on the installed
// package as an ordinary user, with the source package this build made: the screenshot, a search
// and an online check against a server on 127.0.0.1. What autopkgtest cannot show stays here:
// that the package installs on a bare system before any test tool is there. Needs root
// (mmdebstrap, chroot) and apt's sources; slow (label cleanroom).

#include "tests/support/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kScript = QStringLiteral(PELVARIN_SOURCE_DIR "/tests/support/cleanroom.sh");

QSet<QString> lines(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> out;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (!line.isEmpty())
            out << QString::fromUtf8(line);
    return out;
}

// What the package's tests depend on, besides the package itself ("@").
QStringList testDepends()
{
    QFile control(QStringLiteral(PELVARIN_SOURCE_DIR "/debian/tests/control"));
    if (!control.open(QIODevice::ReadOnly))
        return {};
    QStringList packages;
    for (const QByteArray &line : control.readAll().split('\n'))
        if (line.startsWith("Depends:"))
            for (const QByteArray &p : line.mid(8).split(','))
                if (p.trimmed() != "@")
                    packages << QString::fromUtf8(p.trimmed());
    return packages;
}

} // namespace

class TstCleanroom : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work{QDir::temp().filePath(QStringLiteral("pelvarin-cleanroom-XXXXXX"))};
    QString m_root;
    QString m_deb;
    QByteArray m_tag;

    QString inRoot(const QString &path) const { return m_root + path; }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("needs root: mmdebstrap and chroot");
        QVERIFY(m_work.isValid());
        m_tag = testprocesses::tagThisProcess();
        m_root = m_work.filePath(QStringLiteral("root"));
        m_deb = qEnvironmentVariable("PELVARIN_DEB");
        if (m_deb.isEmpty()) {
            const QDir build(QStringLiteral(PELVARIN_BUILD_DIR "/deb"));
            const QStringList debs = build.entryList(
                {QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION "_*.deb")}, QDir::Files);
            QVERIFY2(debs.size() == 1, "no package: the test package_build makes it");
            m_deb = build.filePath(debs.first());
        }
        // autopkgtest unpacks the source package in the test bed with dpkg-source.
        const QStringList tools = QStringList{"autopkgtest", "dpkg-dev"} + testDepends();
        QVERIFY2(tools.size() > 2, "debian/tests/control names no Depends");

        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(kScript, QStringList{"make", m_root, m_deb} + tools);
        QVERIFY(make.waitForFinished(30 * 60 * 1000));
        QVERIFY2(make.exitCode() == 0, make.readAll().right(4000).constData());
    }

    void cleanupTestCase()
    {
        if (!m_tag.isEmpty())
            QVERIFY2(testprocesses::endTagged(m_tag), "processes left running in the root");
    }

    // The package went in alone, with what its Depends bring; the test tools came after.
    void packageInstallsBeforeAnyTool()
    {
        const QSet<QString> withProgram = lines(inRoot("/var/tmp/with-program"));
        const QSet<QString> withTools = lines(inRoot("/var/tmp/with-tools"));
        QVERIFY(withProgram.contains(QStringLiteral("pelvarin")));
        QVERIFY(withTools.contains(withProgram));
        for (const QString &tool : QStringList{"autopkgtest", "xvfb", "python3-pyatspi"}) {
            QVERIFY2(withTools.contains(tool), qPrintable(tool));
            QVERIFY2(!withProgram.contains(tool), qPrintable(tool));
        }
    }

    // autopkgtest (the null server: the root is the test bed) runs the package's tests as the
    // root's ordinary user, from the source package that the build made beside the package.
    void autopkgtestPasses()
    {
        const QDir built = QFileInfo(m_deb).dir();
        const QStringList source =
            built.entryList({QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION ".dsc"),
                             QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION ".debian.tar.*"),
                             QStringLiteral("pelvarin_*.orig.tar.*")},
                            QDir::Files);
        QVERIFY2(source.size() == 3, qPrintable(source.join(QLatin1Char(' '))));
        QVERIFY(QDir().mkpath(inRoot("/tmp/source")));
        for (const QString &file : source)
            QVERIFY(QFile::copy(built.filePath(file), inRoot("/tmp/source/" + file)));

        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(kScript,
                  {"run", m_root, "0", "autopkgtest", "--user=user",
                   "--output-dir=/tmp/autopkgtest", "--no-built-binaries",
                   "/tmp/source/pelvarin_" PELVARIN_DEB_FILE_VERSION ".dsc", "--", "null"});
        QVERIFY(QTest::qWaitFor([&run] { return run.state() == QProcess::NotRunning; },
                                20 * 60 * 1000));
        const QByteArray out = run.readAll();
        QFile summary(inRoot("/tmp/autopkgtest/summary"));
        QVERIFY2(summary.open(QIODevice::ReadOnly), out.right(4000).constData());
        const QByteArray said = summary.readAll();
        qInfo("autopkgtest: %s", said.trimmed().constData());
        QVERIFY2(run.exitCode() == 0, out.right(6000).constData());
        QVERIFY2(said.contains("installed-program    PASS"), said.constData());
    }
};

QTEST_GUILESS_MAIN(TstCleanroom)

#include "tst_cleanroom.moc"
