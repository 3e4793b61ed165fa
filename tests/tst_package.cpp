// The Debian package as a user gets it: built with cpack from this build, its contents and
// control fields read with dpkg-deb, unpacked into a temporary root and run from there on the
// X display - the window, and a search whose window is the unpacked browser program posting to
// a server on 127.0.0.1.

#include "browserwindow.h"
#include "ctlTabs.h"
#include "engine.h"
#include "form1.h"
#include "httprecorder.h"
#include "options.h"
#include "picturebox.h"
#include "processes.h"
#include "webbrowser.h"
#include "xpcmdbutton.h"
#include "xpgroupbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kAppId = QStringLiteral(PELVARIN_APP_ID);

struct Run
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &args, int timeoutMs = 120000)
{
    Run r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        r.err = p.readAllStandardError();
        return r;
    }
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The files the package must hold, no more: the program, its two parts, the desktop
// integration and the manual page; no tests, no tools, no static libraries.
QSet<QString> expectedFiles()
{
    const QString bin = QStringLiteral("./usr/" PELVARIN_INSTALL_BINDIR "/");
    const QString share = QStringLiteral("./usr/" PELVARIN_INSTALL_DATAROOTDIR "/");
    QSet<QString> files{
        bin + "pelvarin",
        QStringLiteral("./usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser"),
        QStringLiteral("./usr/" PELVARIN_MODULE_DIR "/libpelvarin_webview.so"),
        share + "applications/" + kAppId + ".desktop",
        share + "metainfo/" + kAppId + ".metainfo.xml",
        QStringLiteral("./usr/" PELVARIN_INSTALL_MANDIR "/man1/pelvarin.1.gz"),
    };
    for (const QString &size : QStringLiteral(PELVARIN_ICON_SIZES).split(QLatin1Char(',')))
        files << share + QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size, kAppId);
    return files;
}

// Child mode, run from a copy of this program inside the unpacked tree: writes where the
// program finds its parts to `found`, then searches for the QQ number 123 and ends at once.
int searchFromHere(const QString &host, const QString &found)
{
    QFile out(found);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    out.write("browser: " + platform::InternetExplorer::browserProgram().toUtf8() +
              "\nmodule: " + platform::WebBrowser::moduleFile().toUtf8() + "\n");
    out.close();
    search::services() = parseOptions({"--friend-host", host.toUtf8()}).services;
    Form1 form;
    form.Show();
    form.ui().ctlTabs1()->setSelectedTab(1);
    QTest::keyClicks(form.ui().txt1(1), QStringLiteral("123"));
    QTest::mouseClick(form.ui().button(QStringLiteral("Command6(0)")), Qt::LeftButton, {},
                      QPoint(5, 5));
    QTimer::singleShot(0, [] { QApplication::exit(0); });
    return QApplication::exec();
}

} // namespace

class TstPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work;
    QString m_deb;
    QString m_root;
    QByteArray m_tag;

    QString unpacked(const QString &path) const { return QDir(m_root).filePath(path); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        m_tag = testprocesses::tagThisProcess();
        const Run built = run(
            QStringLiteral(PELVARIN_CPACK),
            {"-G", "DEB", "--config", PELVARIN_BUILD_DIR "/CPackConfig.cmake", "-B", m_work.path()},
            300000);
        QVERIFY2(built.code == 0, built.out + built.err);
        // Named as Debian names packages: name, version, architecture.
        const QStringList debs =
            QDir(m_work.path())
                .entryList({QStringLiteral("pelvarin_" PELVARIN_DEB_VERSION "_*.deb")},
                           QDir::Files);
        QVERIFY2(debs.size() == 1, built.out.constData());
        m_deb = m_work.filePath(debs.first());
        m_root = m_work.filePath(QStringLiteral("root"));
        const Run unpack = run(QStringLiteral("dpkg-deb"), {"-x", m_deb, m_root});
        QVERIFY2(unpack.code == 0, unpack.err);
    }

    void cleanupTestCase() { QVERIFY2(testprocesses::endTagged(m_tag), "processes left"); }

    void holdsExactlyTheProgramsFiles()
    {
        const Run listing = run(QStringLiteral("dpkg-deb"), {"-c", m_deb});
        QCOMPARE(listing.code, 0);
        QSet<QString> files;
        QStringList executables;
        for (const QByteArray &line : listing.out.split('\n')) {
            if (line.isEmpty() || line.startsWith('d'))
                continue;
            const QString path = QString::fromUtf8(line.mid(line.indexOf(" ./") + 1));
            files << path;
            if (line.startsWith("-rwxr-xr-x"))
                executables << path;
            QVERIFY2(line.contains(" root/root "), line.constData());
        }
        QCOMPARE(files, expectedFiles());
        QVERIFY(executables.contains(QStringLiteral("./usr/" PELVARIN_INSTALL_BINDIR "/pelvarin")));
        QVERIFY(executables.contains(
            QStringLiteral("./usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser")));
    }

    // No maintainer scripts: nothing of the package stays behind after `apt remove`.
    void hasNoMaintainerScripts()
    {
        const QString control = m_work.filePath(QStringLiteral("control"));
        QCOMPARE(run(QStringLiteral("dpkg-deb"), {"-e", m_deb, control}).code, 0);
        QCOMPARE(QDir(control).entryList(QDir::Files), (QStringList{"control", "md5sums"}));
    }

    // The binaries link only the system's libraries, found without a run path of their own.
    void binariesHaveNoRunPath()
    {
        for (const char *file : {"usr/" PELVARIN_INSTALL_BINDIR "/pelvarin",
                                 "usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser",
                                 "usr/" PELVARIN_MODULE_DIR "/libpelvarin_webview.so"}) {
            const Run r = run(QStringLiteral("readelf"), {"-d", unpacked(QLatin1String(file))});
            QCOMPARE(r.code, 0);
            QVERIFY2(!r.out.contains("RPATH") && !r.out.contains("RUNPATH"), file);
        }
    }

    void controlFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("contains");
        QTest::newRow("Package") << "Package" << QStringList{"pelvarin"};
        QTest::newRow("Version") << "Version" << QStringList{PELVARIN_DEB_VERSION};
        QTest::newRow("Maintainer") << "Maintainer" << QStringList{"<dev@pelvarin.example>"};
        QTest::newRow("Section") << "Section" << QStringList{"net"};
        QTest::newRow("Description")
            << "Description" << QStringList{"find new QQ contacts", "\n friend-search"};
        // Libraries found by dpkg-shlibdeps in the binaries (the web engine's among them), and
        // what the program needs only at run time.
        QTest::newRow("Depends") << "Depends"
                                 << QStringList{"libqt6webenginecore6 (>=",
                                                "libqt6widgets6 (>=",
                                                "libc6 (>=",
                                                "qml6-module-qtwebengine",
                                                "qml6-module-qtquick",
                                                "fonts-wqy-zenhei | fonts-noto-cjk",
                                                "xdg-utils"};
    }
    void controlFields()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, contains);
        const Run r = run(QStringLiteral("dpkg-deb"), {"-f", m_deb, field});
        QCOMPARE(r.code, 0);
        const QString value = QString::fromUtf8(r.out).trimmed();
        if (field == QLatin1String("Package") || field == QLatin1String("Version"))
            QCOMPARE(value, contains.first());
        for (const QString &part : contains)
            QVERIFY2(value.contains(part), qPrintable(field + ": " + value));
    }

    void unpackedProgramShowsItsWindow()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "needs an X display (xvfb-run)");
        const QString shot = m_work.filePath(QStringLiteral("main.png"));
        const Run r = run(unpacked(QStringLiteral("usr/" PELVARIN_INSTALL_BINDIR "/pelvarin")),
                          {"--screenshot", shot});
        QVERIFY2(r.code == 0, r.err);
        QCOMPARE(QImage(shot).size(), QSize(466, 409));
    }

    // A program in the unpacked bin/ finds the unpacked browser program and web view module,
    // and the unpacked browser program is the one that posts the search.
    void searchFromTheUnpackedTree()
    {
        const QString bin = unpacked(QStringLiteral("usr/" PELVARIN_INSTALL_BINDIR));
        const QString copy = QDir(bin).filePath(QStringLiteral("tst_package"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner));

        HttpRecorder server;
        QVERIFY(server.listen());
        // The browser window outlives the child and writes to the child's output, so that
        // output must stay open: it goes to the test's own.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PELVARIN_BROWSER"));
        child.setProcessEnvironment(env);
        const QString foundFile = m_work.filePath(QStringLiteral("found.txt"));
        child.start(copy, {"--search-from-here", server.hostPort(), foundFile});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        QFile found(foundFile);
        QVERIFY(found.open(QIODevice::ReadOnly));
        const QString said = QString::fromUtf8(found.readAll());
        const QString browser = unpacked(
            QStringLiteral("usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser"));
        const QString module =
            unpacked(QStringLiteral("usr/" PELVARIN_MODULE_DIR "/libpelvarin_webview.so"));
        QVERIFY2(said.contains("browser: " + browser + "\n"), qPrintable(said));
        QVERIFY2(said.contains("module: " + module + "\n"), qPrintable(said));
        QVERIFY(QFileInfo(module).isFile());

        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.requests().at(0).method, QByteArray("POST"));
        QCOMPARE(server.requests().at(0).body, QByteArray("oicq_no=123"));
        QStringList running;
        for (int pid : testprocesses::tagged(m_tag))
            running << QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        QVERIFY2(running.contains(browser), qPrintable(running.join(QLatin1Char(' '))));
    }
};

int main(int argc, char *argv[])
{
    platform::prepareForWebEngine();
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--search-from-here") == 0)
        return searchFromHere(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TstPackage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_package.moc"
