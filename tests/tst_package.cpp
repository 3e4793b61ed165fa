// The Debian package as a user gets it: built by dpkg-buildpackage (the test `package_build`
// makes it before this one), its contents and control fields read with dpkg-deb, checked by
// lintian, unpacked into a temporary root and run from there on the X display - the window, a
// search whose window is the unpacked browser program posting to a server on 127.0.0.1, and an
// online check. What the unpacked program opens while it runs, and every QML module its web
// view imports, must come from a package that its Depends bring in.

#include "app/form1.h"
#include "app/options.h"
#include "browser/client/browserwindow.h"
#include "browser/client/webbrowser.h"
#include "browser/engine/engine.h"
#include "controls/ctlTabs.h"
#include "controls/xpcmdbutton.h"
#include "tests/support/httprecorder.h"
#include "tests/support/packagedriver.h"
#include "tests/support/processes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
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
        share + "doc/pelvarin/copyright",
        share + "doc/pelvarin/changelog.Debian.gz",
        share + "lintian/overrides/pelvarin",
        QStringLiteral("./usr/" PELVARIN_INSTALL_MANDIR "/man1/pelvarin.1.gz"),
    };
    for (const QString &size : QStringLiteral(PELVARIN_ICON_SIZES).split(QLatin1Char(',')))
        files << share + QStringLiteral("icons/hicolor/%1x%1/apps/%2.png").arg(size, kAppId);
    return files;
}

// The packages installed on this machine: what each depends on (alternatives and virtual
// names as apt reads them) and which names each provides.
struct Installed
{
    QHash<QString, QList<QStringList>> depends; // package -> groups of alternatives
    QMultiHash<QString, QString> providers;     // virtual name -> package
    QStringList essential;                      // on every Debian system, depended on or not
};

// Packages whose files the program opens when they are there, and does well without: Qt reads
// every plugin of a kind to choose one, libc its locale aliases, X its cursor theme, Mesa its
// driver settings.
const QSet<QString> kOpenedWhenThere{
    "qt6-qpa-plugins",       // other platform plugins (VNC) and touch input, read to choose xcb
    "qt6-gtk-platformtheme", // a platform theme, taken when it is there
    "adwaita-icon-theme",    // the pointer's cursor theme; X's own cursors otherwise
    "libxcursor1",           // loaded by Qt only to read such a cursor theme
    "mesa-vulkan-drivers",   // Mesa's settings files of other drivers
    "locales",               // locale.alias
    "qt6-wayland",           // the Wayland platform plugins, read to choose xcb on X11
};

// "a (>= 1) | b:any, c" -> {{a, b}, {c}}
QList<QStringList> parseDepends(const QString &field)
{
    QList<QStringList> groups;
    for (const QString &group : field.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QStringList names;
        for (QString alternative : group.split(QLatin1Char('|'))) {
            alternative = alternative.trimmed();
            alternative = alternative.left(alternative.indexOf(QLatin1Char(' ')));
            names << alternative.left(alternative.indexOf(QLatin1Char(':')));
        }
        groups << names;
    }
    return groups;
}

Installed installedPackages()
{
    Installed in;
    const Run r = run(QStringLiteral("dpkg-query"),
                      {"-W", "-f",
                       "${db:Status-Abbrev}\t${Package}\t${Depends}, ${Pre-Depends}\t${Provides}\t"
                       "${Essential}\n"});
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != 5 || !f[0].startsWith(QLatin1String("ii")))
            continue;
        if (f[4] == QLatin1String("yes"))
            in.essential << f[1];
        in.depends.insert(f[1], parseDepends(f[2]));
        for (const QStringList &provided : parseDepends(f[3]))
            in.providers.insert(provided.first(), f[1]);
    }
    return in;
}

// Every installed package that the Depends field brings in, directly or through the packages
// it brings in. Every alternative counts: the user may have any of them.
QSet<QString> dependsClosure(const QString &depends, const Installed &in)
{
    QSet<QString> closure;
    QList<QStringList> todo = parseDepends(depends);
    for (const QString &package : in.essential)
        todo << QStringList{package};
    while (!todo.isEmpty()) {
        for (const QString &name : todo.takeFirst()) {
            QStringList packages = in.providers.values(name);
            if (in.depends.contains(name))
                packages << name;
            for (const QString &package : packages) {
                if (!closure.contains(package)) {
                    closure << package;
                    todo << in.depends.value(package);
                }
            }
        }
    }
    return closure;
}

// The package that ships each file, as dpkg knows it (files of no package are left out). The
// /usr-merged system opens /usr/lib/... where dpkg may list /lib/..., and the other way round.
QHash<QString, QString> owners(const QStringList &files)
{
    QHash<QString, QString> byPath;
    QStringList asked;
    for (const QString &file : files) {
        asked << file;
        if (file.startsWith(QLatin1String("/usr/lib/")) ||
            file.startsWith(QLatin1String("/usr/bin/")))
            asked << file.mid(4);
        else if (file.startsWith(QLatin1String("/lib/")) || file.startsWith(QLatin1String("/bin/")))
            asked << QStringLiteral("/usr") + file;
    }
    const Run r = run(QStringLiteral("dpkg-query"), QStringList{"-S"} + asked);
    for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1String(": /"));
        if (colon < 0 || line.startsWith(QLatin1String("diversion ")))
            continue;
        QString path = line.mid(colon + 2);
        const QString package = line.left(colon).split(QLatin1String(", ")).first();
        byPath.insert(path, package.left(package.indexOf(QLatin1Char(':'))));
        if (path.startsWith(QLatin1String("/usr/")))
            byPath.insert(path.mid(4), byPath.value(path));
        else
            byPath.insert(QStringLiteral("/usr") + path, byPath.value(path));
    }
    QHash<QString, QString> out;
    for (const QString &file : files)
        if (byPath.contains(file))
            out.insert(file, byPath.value(file));
    return out;
}

// The QML modules a QML file imports, and what those import in turn (the "import" lines of
// their qmldir files; "depends" lines name what tools need, not the engine). Each module is its
// folder's qmldir on disk, or, for modules built into a Qt library, ":" and its resource.
QStringList qmlModuleFiles(const QString &qmlFile, QStringList *unresolved)
{
    // The modules built into Qt Quick's libraries are readable as resources once those
    // libraries are loaded, as they are in the program's web view.
    Q_UNUSED(QQuickItem::staticMetaObject.className());
    const QString importsPath = QLibraryInfo::path(QLibraryInfo::QmlImportsPath);
    QFile qml(qmlFile);
    if (!qml.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression importLine(QStringLiteral("^\\s*import\\s+([A-Za-z][\\w.]*)"),
                                               QRegularExpression::MultilineOption);
    QStringList todo;
    for (auto it = importLine.globalMatch(QString::fromUtf8(qml.readAll())); it.hasNext();)
        todo << it.next().captured(1);
    QSet<QString> seen;
    QStringList files;
    while (!todo.isEmpty()) {
        const QString uri = todo.takeFirst();
        if (seen.contains(uri))
            continue;
        seen << uri;
        const QString folder = QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
        QFile qmldir(QDir(importsPath).filePath(folder + QStringLiteral("/qmldir")));
        QFile builtIn(QStringLiteral(":/qt-project.org/imports/") + folder +
                      QStringLiteral("/qmldir"));
        if (qmldir.open(QIODevice::ReadOnly))
            files << qmldir.fileName();
        else if (builtIn.open(QIODevice::ReadOnly))
            files << builtIn.fileName();
        else {
            *unresolved << uri;
            continue;
        }
        QFile &read = qmldir.isOpen() ? qmldir : builtIn;
        for (const QByteArray &line : read.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2 && words[0] == "import")
                todo << QString::fromUtf8(words[1]);
        }
    }
    return files;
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

    // This test program, copied into the unpacked bin/ to drive the program from there.
    QString copyDriver() const
    {
        const QString copy =
            QDir(unpacked(QStringLiteral("usr/" PELVARIN_INSTALL_BINDIR))).filePath("tst_package");
        if (!QFile::exists(copy)) {
            QFile::copy(QCoreApplication::applicationFilePath(), copy);
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::ExeOwner);
        }
        return copy;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        m_tag = testprocesses::tagThisProcess();
        // Named as Debian names packages: name, version, architecture. PELVARIN_DEB may name
        // another package file to check.
        m_deb = qEnvironmentVariable("PELVARIN_DEB");
        if (m_deb.isEmpty()) {
            const QDir out(QStringLiteral(PELVARIN_BUILD_DIR "/deb"));
            const QStringList debs = out.entryList(
                {QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION "_*.deb")}, QDir::Files);
            QVERIFY2(debs.size() == 1, "no package: the test package_build makes it");
            m_deb = out.filePath(debs.first());
        }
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

    // The binaries link only the system's libraries, found without a run path of their own;
    // they are stripped and built with Debian's hardening: read-only relocations bound at
    // start, stack protection, and fortified library calls where the code makes them.
    void binariesAreStrippedAndHardened()
    {
        for (const char *file : {"usr/" PELVARIN_INSTALL_BINDIR "/pelvarin",
                                 "usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser",
                                 "usr/" PELVARIN_MODULE_DIR "/libpelvarin_webview.so"}) {
            const Run r = run(QStringLiteral("readelf"),
                              {"-W", "-d", "-l", "-S", unpacked(QLatin1String(file))});
            QCOMPARE(r.code, 0);
            QVERIFY2(!r.out.contains("RPATH") && !r.out.contains("RUNPATH"), file);
            QVERIFY2(!r.out.contains(" .symtab ") && !r.out.contains(" .debug_info "), file);
            QVERIFY2(r.out.contains("GNU_RELRO") && r.out.contains("BIND_NOW"), file);
            const Run symbols = run(QStringLiteral("nm"), {"-D", unpacked(QLatin1String(file))});
            QVERIFY2(symbols.out.contains(" __stack_chk_fail@"), file);
        }
        const Run browser =
            run(QStringLiteral("nm"),
                {"-D", unpacked("usr/" PELVARIN_INSTALL_LIBEXECDIR "/pelvarin/pelvarin-browser")});
        QVERIFY2(browser.out.contains(" __fprintf_chk@"), "the browser's fprintf is not fortified");
    }

    // Debian's own checker finds nothing to warn about in anything the build made: the source
    // package, the package and its debug symbols, as the .changes beside the package lists
    // them. An override stands for a tag only with its reason (debian/*lintian-overrides).
    void lintianAcceptsTheBuild()
    {
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        QVERIFY2(!lintian.isEmpty(), "lintian is not installed (scripts/setup.sh)");
        const QFileInfo deb(m_deb);
        const QString changes = deb.dir().filePath(deb.fileName().replace(".deb", ".changes"));
        QVERIFY2(QFile::exists(changes), qPrintable(changes));
        QFile f(changes);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray listing = f.readAll();
        // Every file the .changes names is beside it: nothing moved away.
        static const QRegularExpression file(
            QStringLiteral("^ [0-9a-f]{32} \\d+ \\S+ \\S+ (\\S+)$"),
            QRegularExpression::MultilineOption);
        QStringList named;
        for (auto it = file.globalMatch(QString::fromUtf8(listing)); it.hasNext();)
            named << it.next().captured(1);
        const QString arch = deb.fileName().section(QLatin1Char('_'), 2).chopped(4);
        for (const QString &made :
             {QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION "_%1.deb"),
              QStringLiteral("pelvarin-dbgsym_" PELVARIN_DEB_FILE_VERSION "_%1.deb"),
              QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION "_%1.buildinfo"),
              QStringLiteral("pelvarin_" PELVARIN_DEB_FILE_VERSION ".dsc")})
            QVERIFY2(named.contains(made.arg(arch)), qPrintable(made.arg(arch)));
        for (const QString &name : named)
            QVERIFY2(deb.dir().exists(name), qPrintable(name + " is not beside " + changes));
        const Run r = run(lintian, {"-I", "-E", "--pedantic", changes}, 600000);
        QVERIFY2(r.code == 0, r.out + r.err);
        for (const QByteArray &line : r.out.split('\n'))
            QVERIFY2(!line.startsWith("E:") && !line.startsWith("W:"), r.out.constData());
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
            << "Description" << QStringList{"find new QQ contacts", "\n Pelvarin turns"};
        // Libraries found by dpkg-shlibdeps in the binaries (the web engine's among them), and
        // what the program needs only at run time.
        QTest::newRow("Depends") << "Depends" << QStringList{"libqt6webenginecore6 (>=",
                                                             "libqt6widgets6 (>=",
                                                             "libc6 (>=",
                                                             "qml6-module-qtwebengine",
                                                             "qml6-module-qtquick",
                                                             "qml6-module-qtqml-workerscript",
                                                             "fonts-arphic-uming",
                                                             "qt6-translations-l10n",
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

    // Everything the program needs at run time comes with its Depends: each QML module the
    // web view imports (and what those import in turn), and each file of the system that the
    // unpacked program opens while it checks a number online and searches.
    void runTimeNeedsComeWithDepends()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is not installed (scripts/setup.sh)");
        QStringList unresolved;
        QStringList needed = qmlModuleFiles(
            QStringLiteral(PELVARIN_SOURCE_DIR "/browser/webview/webview.qml"), &unresolved);
        QVERIFY2(unresolved.isEmpty(),
                 qPrintable("QML modules found nowhere: " + unresolved.join(QLatin1Char(' '))));
        needed.removeIf([](const QString &f) { return f.startsWith(QLatin1Char(':')); });
        QVERIFY2(needed.size() >= 3, qPrintable(needed.join(QLatin1Char(' '))));

        HttpRecorder server;
        QVERIFY(server.listen());
        server.setPage(packagedriver::colourPage(packagedriver::kPageColour));
        const QString driver = copyDriver();
        const QString trace = m_work.filePath(QStringLiteral("trace"));
        const QList<QStringList> runs{
            {"--check-from-here", server.hostPort(), m_work.filePath("check.png")},
            {"--search-from-here", server.hostPort(), m_work.filePath("found-traced.txt")}};
        for (const QStringList &args : runs) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            const qsizetype asked = server.requests().size();
            // Follows every process, the detached browser and the engine's helpers too,
            // until the last of them ends.
            child.start(strace,
                        QStringList{"-f", "-qq", "-z", "-e", "trace=open,openat,openat2,execve",
                                    "-o", trace + args.first(), driver} +
                            args);
            QVERIFY(server.waitForRequests(int(asked) + 1, 120000));
            // The check ends by itself; the search leaves its browser running.
            if (args.first() == QLatin1String("--check-from-here")) {
                QVERIFY(
                    QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000));
                QCOMPARE(child.exitCode(), 0);
            }
            QVERIFY(testprocesses::endTagged(m_tag));
            QVERIFY(QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 60000));
            QFile log(trace + args.first());
            QVERIFY(log.open(QIODevice::ReadOnly));
            static const QRegularExpression opened(
                QStringLiteral("(?:open|openat|openat2|execve)\\((?:AT_FDCWD, )?\"(/[^\"]+)\""));
            for (auto it = opened.globalMatch(QString::fromUtf8(log.readAll())); it.hasNext();)
                needed << it.next().captured(1);
        }
        // What only this test's driver needs, and the program's own files.
        needed.removeIf([this](const QString &f) {
            static const QStringList notTheSystem{"/proc/", "/sys/", "/dev/",  "/tmp/",
                                                  "/run/",  "/var/", "/home/", "/root/"};
            return f.startsWith(m_root) || f.startsWith(m_work.path()) ||
                   std::any_of(notTheSystem.begin(), notTheSystem.end(),
                               [&f](const QString &p) { return f.startsWith(p); }) ||
                   f.contains(QLatin1String("libQt6Test.so")) || QFileInfo(f).isDir();
        });
        needed.removeDuplicates();

        const Run depends = run(QStringLiteral("dpkg-deb"), {"-f", m_deb, "Depends"});
        QCOMPARE(depends.code, 0);
        const QSet<QString> closure =
            dependsClosure(QString::fromUtf8(depends.out).trimmed(), installedPackages());
        QVERIFY(closure.contains(QStringLiteral("libqt6webenginecore6")));
        const QHash<QString, QString> owner = owners(needed);
        QVERIFY2(owner.size() > 50, "dpkg knows too few of the files opened");
        QStringList missing;
        // Fontconfig reads the settings file of every font installed, needed or not.
        const auto fontSettings = [](const QString &file) {
            return file.contains(QLatin1String("/conf.avail/")) ||
                   file.contains(QLatin1String("/conf.d/"));
        };
        for (auto it = owner.cbegin(); it != owner.cend(); ++it)
            if (!closure.contains(it.value()) && !kOpenedWhenThere.contains(it.value()) &&
                !fontSettings(it.key()))
                missing << it.value() + QStringLiteral(" (") + it.key() + QLatin1Char(')');
        missing.sort();
        QVERIFY2(missing.isEmpty(),
                 qPrintable("needed but not in Depends: " + missing.join(QStringLiteral(", "))));
    }

    // A program in the unpacked bin/ finds the unpacked browser program and web view module,
    // and the unpacked browser program is the one that posts the search.
    void searchFromTheUnpackedTree()
    {
        const QString copy = copyDriver();
        QVERIFY(QFileInfo(copy).isExecutable());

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
    browser::prepareForWebEngine();
    QApplication app(argc, argv);
    if (const int code = packagedriver::childMode(argc, argv); code >= 0)
        return code;
    TstPackage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_package.moc"
