// The package on a clean Debian 12 system, as a new user gets it: a minimal root made by
// mmdebstrap receives only the package (apt pulls in its Depends) and then this test's tools
// (Xvfb and the test library of Qt). Inside it an ordinary user starts an X server and runs
// the installed program against servers on 127.0.0.1: the screenshot, a simple search and an
// online check. Needs root (mmdebstrap, chroot) and apt's sources; slow (label cleanroom).

#include "engine.h"
#include "httprecorder.h"
#include "packagedriver.h"
#include "processes.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <unistd.h>

namespace {

const QString kScript = QStringLiteral(PELVARIN_SOURCE_DIR "/tests/support/cleanroom.sh");
constexpr char kUid[] = "1000";
// The driver: this program, copied next to the installed `pelvarin`.
const QString kDriver = QStringLiteral("/usr/bin/tst_cleanroom");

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

} // namespace

class TstCleanroom : public QObject
{
    Q_OBJECT

    QTemporaryDir m_work{QDir::temp().filePath(QStringLiteral("pelvarin-cleanroom-XXXXXX"))};
    QString m_root;
    QByteArray m_tag;
    QProcess m_x;
    QString m_display;
    HttpRecorder m_server;

    QString inRoot(const QString &path) const { return m_root + path; }

    // Starts a command inside the root as the user, on the root's X display.
    void startInside(QProcess &p, const QStringList &command)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        p.setProcessEnvironment(env);
        p.start(kScript, QStringList{"run", m_root, kUid} + command);
    }

    // Runs a command inside the root while this test's server answers; its exit code, or -1.
    int runInside(const QStringList &command, QByteArray *err = nullptr, int timeoutMs = 180000)
    {
        QProcess p;
        startInside(p, command);
        const bool ended =
            QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, timeoutMs);
        if (err)
            *err = p.readAllStandardError();
        if (!ended) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        if (geteuid() != 0)
            QSKIP("needs root: mmdebstrap and chroot");
        QVERIFY(m_work.isValid());
        m_tag = testprocesses::tagThisProcess();
        m_root = m_work.filePath(QStringLiteral("root"));
        QString deb = qEnvironmentVariable("PELVARIN_DEB");
        if (deb.isEmpty()) {
            const QDir build(QStringLiteral(PELVARIN_BUILD_DIR "/deb"));
            const QStringList debs = build.entryList(
                {QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION "_*.deb")}, QDir::Files);
            QVERIFY2(debs.size() == 1, "no package: the test package_build makes it");
            deb = build.filePath(debs.first());
        }

        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(kScript, {"make", m_root, deb, "xvfb", "libqt6test6"});
        QVERIFY(make.waitForFinished(30 * 60 * 1000));
        QVERIFY2(make.exitCode() == 0, make.readAll().right(4000).constData());

        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), inRoot(kDriver)));
        QVERIFY(QFile::setPermissions(inRoot(kDriver), QFile::ReadOwner | QFile::ExeOwner |
                                                           QFile::ReadOther | QFile::ExeOther));

        // The root's own X server. The root shares this machine's network, and with it the
        // abstract X sockets: the display must be free here as well as in the root. Taken
        // below the displays that xvfb-run -a hands out (99 and up).
        QFile unixSockets(QStringLiteral("/proc/net/unix"));
        QVERIFY(unixSockets.open(QIODevice::ReadOnly));
        const QByteArray sockets = unixSockets.readAll();
        int display = 20;
        while (display < 99 &&
               (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)) ||
                sockets.contains("@/tmp/.X11-unix/X" + QByteArray::number(display) + "\n")))
            ++display;
        QVERIFY(display < 99);
        m_display = QStringLiteral(":%1").arg(display);
        m_x.setProcessChannelMode(QProcess::ForwardedChannels);
        // -noreset: a server that resets when its last client leaves refuses the next one
        // that comes meanwhile, as a program started right after another ended.
        m_x.start(kScript, {"run", m_root, kUid, "Xvfb", m_display, "-nolisten", "tcp", "-noreset",
                            "-screen", "0", "1024x768x24"});
        QVERIFY(QTest::qWaitFor(
            [&] {
                return QFile::exists(inRoot(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)));
            },
            30000));
        QVERIFY(m_server.listen());
    }

    void cleanupTestCase()
    {
        if (m_tag.isEmpty())
            return;
        QVERIFY2(testprocesses::endTagged(m_tag), "processes left running in the root");
        m_x.waitForFinished();
    }

    // The test's tools add nothing that the program might use unnoticed: they come after the
    // package, and no package they brought in is mapped by the program's processes (checked
    // after the searches below).
    void toolsComeAfterTheProgram()
    {
        const QSet<QString> withProgram = lines(inRoot("/var/tmp/with-program"));
        const QSet<QString> withTools = lines(inRoot("/var/tmp/with-tools"));
        QVERIFY(withProgram.contains(QStringLiteral("pelvarin")));
        QVERIFY(withTools.contains(withProgram));
        QVERIFY(withTools.contains(QStringLiteral("xvfb")));
        QVERIFY(!withProgram.contains(QStringLiteral("libqt6test6")));
    }

    void screenshotOfTheMainWindow()
    {
        QByteArray err;
        QCOMPARE(runInside({"pelvarin", "--screenshot", "/tmp/main.png"}, &err), 0);
        QCOMPARE(QImage(inRoot("/tmp/main.png")).size(), QSize(466, 409));
    }

    // The installed browser program posts the search, exactly as the service expects it.
    void simpleSearchReachesTheServer()
    {
        QByteArray err;
        QCOMPARE(
            runInside({kDriver, "--search-from-here", m_server.hostPort(), "/tmp/found.txt"}, &err),
            0);
        QVERIFY2(m_server.waitForRequests(1, 120000), err.constData());
        const HttpRecorder::Request &r = m_server.requests().at(0);
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.target, QByteArray("/cgi-bin/friend/oicq_find"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.body, QByteArray("oicq_no=123"));
        QVERIFY(lines(inRoot("/tmp/found.txt"))
                    .contains(QStringLiteral("browser: /usr/libexec/pelvarin/pelvarin-browser")));
    }

    // The web view's QML modules are all there: the page is painted on the display and the
    // status label says the load completed.
    void onlineCheckShowsThePage()
    {
        m_server.setPage(packagedriver::colourPage(packagedriver::kPageColour));
        QByteArray err;
        const int code =
            runInside({kDriver, "--check-from-here", m_server.hostPort(), "/tmp/check.png"}, &err);
        const QString shots = qEnvironmentVariable("PELVARIN_SHOTS");
        if (!shots.isEmpty())
            QFile::copy(inRoot("/tmp/check.png"), QDir(shots).filePath("cleanroom-check.png"));
        QVERIFY2(code == 0, err.constData());
    }

    // What the running program maps comes from its own Depends, none of it from a package
    // that only the tools brought in.
    void programUsesNothingOfTheTools()
    {
        const QSet<QString> toolsOnly =
            lines(inRoot("/var/tmp/with-tools")).subtract(lines(inRoot("/var/tmp/with-program")));
        QSet<QString> mapped;
        for (int pid : testprocesses::tagged(m_tag)) {
            const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
            if (!exe.startsWith(m_root) || exe.endsWith(kDriver) || exe.endsWith("/Xvfb"))
                continue;
            QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
            if (!maps.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : maps.readAll().split('\n')) {
                const qsizetype slash = line.indexOf(" /");
                if (slash > 0 && !line.endsWith("(deleted)"))
                    mapped << QString::fromUtf8(line.mid(slash + 1));
            }
        }
        QVERIFY2(mapped.size() > 20, "no browser process of the search is running");
        QProcess dpkg;
        dpkg.start(QStringLiteral("chroot"),
                   QStringList{m_root, "dpkg-query", "-S"} + mapped.values());
        QVERIFY(dpkg.waitForFinished(60000));
        QStringList used;
        for (const QByteArray &line : dpkg.readAllStandardOutput().split('\n')) {
            const QString package = QString::fromUtf8(line.left(line.indexOf(':')));
            if (toolsOnly.contains(package))
                used << QString::fromUtf8(line);
        }
        QVERIFY2(used.isEmpty(), qPrintable(used.join(QStringLiteral("; "))));
    }

    // What the program wrote in the user's home folder: only the cache its manual page names
    // (the shaders that the OpenGL driver compiles for the page); no compiled QML.
    void writesOnlyItsCaches()
    {
        static const QStringList caches{"/.cache/mesa_shader_cache/"};
        const QString home = inRoot("/home/user");
        QStringList written;
        for (QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next().mid(home.size());
            if (std::none_of(caches.begin(), caches.end(),
                             [&file](const QString &c) { return file.startsWith(c); }))
                written << file;
        }
        QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
        QVERIFY(!QDir(home + "/.cache/" PELVARIN_APP_ID "/qmlcache").exists());
    }
};

int main(int argc, char *argv[])
{
    browser::prepareForWebEngine();
    QApplication app(argc, argv);
    if (const int code = packagedriver::childMode(argc, argv); code >= 0)
        return code;
    TstCleanroom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cleanroom.moc"
