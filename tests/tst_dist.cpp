// The files that put the program on a desktop: the manual page, the desktop entry, the
// AppStream metainfo and the icons; checked with the validators desktops and software
// centres use, and against the program they describe.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

const QString kAppId = QStringLiteral(PELVARIN_APP_ID);
const QDir kDist(QStringLiteral(PELVARIN_SOURCE_DIR "/dist"));

QString distFile(const QString &name)
{
    return kDist.filePath(name);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Run
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QString &program, const QStringList &args)
{
    Run r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QString binFile(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

QList<int> iconSizes()
{
    QList<int> sizes;
    for (const QString &s : QStringLiteral(PELVARIN_ICON_SIZES).split(QLatin1Char(',')))
        sizes << s.toInt();
    return sizes;
}

QString iconPath(const QDir &theme, int size)
{
    return theme.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
}

// Where two pictures differ by more than one step in a channel, or an empty string. Qt picks
// its pixel routines by the processor: turning the drawn premultiplied pixels into a PNG's
// straight ones rounds a half-transparent edge pixel one step apart on some processors.
QString differenceBeyondRounding(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            for (int shift : {0, 8, 16, 24}) {
                if (std::abs(int((p[col] >> shift) & 0xff) - int((q[col] >> shift) & 0xff)) > 1)
                    return QStringLiteral("pixel %1,%2: %3 against %4")
                        .arg(col)
                        .arg(row)
                        .arg(p[col], 8, 16, QLatin1Char('0'))
                        .arg(q[col], 8, 16, QLatin1Char('0'));
            }
        }
    }
    return {};
}

} // namespace

class TstDist : public QObject
{
    Q_OBJECT

private slots:
    // The validators that desktops, software centres and man itself apply; each must accept
    // its file without a warning.
    void validatorsAcceptTheFiles_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("pageOnStdout"); // else anything printed is a complaint
        QTest::newRow("desktop entry")
            << "desktop-file-validate" << QStringList{distFile(kAppId + ".desktop")} << false;
        // appstreamcli prints its notes and fails on warnings and errors, not on notes.
        QTest::newRow("metainfo") << "appstreamcli"
                                  << QStringList{"validate", "--pedantic", "--no-net",
                                                 distFile(kAppId + ".metainfo.xml")}
                                  << true;
        // The other validator of software centres (GNOME's): stricter about icons.
        QTest::newRow("metainfo, appstream-util")
            << "appstream-util"
            << QStringList{"validate-relax", "--nonet", distFile(kAppId + ".metainfo.xml")} << true;
        QTest::newRow("manual page")
            << "man" << QStringList{"--warnings", "-E", "UTF-8", "-l", distFile("pelvarin.1")}
            << true;
    }
    void validatorsAcceptTheFiles()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QFETCH(bool, pageOnStdout);
        const QString program = QStandardPaths::findExecutable(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool + " is not installed (scripts/setup.sh)"));
        const Run r = run(program, args);
        QVERIFY2(r.code == 0, r.out + r.err);
        QVERIFY2(r.err.trimmed().isEmpty(), r.err);
        if (!pageOnStdout)
            QVERIFY2(r.out.trimmed().isEmpty(), r.out);
    }

    // Every option that --help lists has its entry in the manual page, and the page explains
    // the exit codes the program uses.
    void manualPageCoversTheProgram()
    {
        const Run r = run(binFile("pelvarin"), {"--help"});
        QCOMPARE(r.code, 0);
        const QString help = QString::fromUtf8(r.out);
        const QString page = QString::fromUtf8(readFile(distFile("pelvarin.1")));
        QVERIFY(!page.isEmpty());

        QStringList options;
        static const QRegularExpression option(QStringLiteral("^\\s+(-[^\\s,]+(?:, -[^\\s,]+)*)"),
                                               QRegularExpression::MultilineOption);
        for (auto it = option.globalMatch(help); it.hasNext();)
            options << it.next().captured(1).split(QStringLiteral(", "));
        QVERIFY2(options.size() >= 10, qPrintable(help));
        for (const QString &o : options) {
            QString escaped = o;
            escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            QVERIFY2(page.contains(escaped), qPrintable(o + " is missing from pelvarin.1"));
        }

        // The built-in address of each option, as --help gives it from the program's table of
        // services, stands in the option's entry.
        static const QRegularExpression builtIn(
            QStringLiteral("^\\s+(--[a-z0-9-]+) \\S+\\s+.*\\n\\s+Built in: (\\S+)$"),
            QRegularExpression::MultilineOption);
        int addresses = 0;
        for (auto it = builtIn.globalMatch(help); it.hasNext(); ++addresses) {
            const QRegularExpressionMatch m = it.next();
            QString option = m.captured(1), address = m.captured(2);
            option.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            address.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            const qsizetype entry = page.indexOf(QStringLiteral(".BI ") + option);
            QVERIFY2(entry >= 0, qPrintable(option));
            const QString text =
                page.mid(entry, page.indexOf(QStringLiteral(".TP"), entry) - entry);
            QVERIFY2(
                text.contains(QStringLiteral("Default:\n.BR ") + address + QStringLiteral(" .\n")),
                qPrintable(option + " does not give its built-in " + address));
        }
        QCOMPARE(addresses, 6);

        const qsizetype exitSection = page.indexOf(QStringLiteral(".SH EXIT STATUS"));
        QVERIFY(exitSection >= 0);
        const QString exits =
            page.mid(exitSection, page.indexOf(".SH", exitSection + 3) - exitSection);
        for (const char *code : {"0", "1", "2"})
            QVERIFY2(exits.contains(QStringLiteral(".B %1\n").arg(QLatin1String(code))), code);
    }

    // The names that tie the files together: the desktop entry's icon, the metainfo's id and
    // launchable, the release, all as the build installs them.
    void filesReferToEachOther()
    {
        const QByteArray desktop = readFile(distFile(kAppId + ".desktop"));
        QVERIFY(desktop.contains("\nIcon=" + kAppId.toUtf8() + "\n"));
        QVERIFY(desktop.contains("\nExec=pelvarin\n"));
        const QByteArray meta = readFile(distFile(kAppId + ".metainfo.xml"));
        QVERIFY(meta.contains("<id>" + kAppId.toUtf8() + "</id>"));
        QVERIFY(meta.contains("<launchable type=\"desktop-id\">" + kAppId.toUtf8() +
                              ".desktop</launchable>"));
        QVERIFY(meta.contains("<release version=\"" PELVARIN_VERSION "\""));
        QVERIFY(readFile(distFile("pelvarin.1")).contains("\"Pelvarin " PELVARIN_VERSION "\""));
        // The window class both programs' windows carry (platform/identity.cpp), and launch
        // feedback: the program ends the startup sequence when its first window shows.
        QVERIFY(desktop.contains("\nStartupWMClass=" PELVARIN_APP_NAME "\n"));
        QVERIFY(desktop.contains("\nStartupNotify=true\n"));
        QVERIFY(meta.contains("<binary>pelvarin</binary>"));
        // One licence everywhere: the program's (LICENSE, the package's copyright) and the
        // metainfo's own, which the copyright file names apart.
        QVERIFY(
            readFile(QStringLiteral(PELVARIN_SOURCE_DIR "/LICENSE")).startsWith("MIT License\n"));
        QVERIFY(meta.contains("<project_license>MIT</project_license>"));
        QVERIFY(meta.contains("<metadata_license>CC0-1.0</metadata_license>"));
        const QByteArray copyright =
            readFile(QStringLiteral(PELVARIN_SOURCE_DIR "/debian/copyright"));
        QVERIFY(copyright.contains(
            "Files: *\nCopyright: 2026 The Pelvarin developers\nLicense: Expat\n"));
        QVERIFY(copyright.contains(
            "Files: dist/" + kAppId.toUtf8() +
            ".metainfo.xml\nCopyright: 2026 The Pelvarin developers\nLicense: CC0-1.0\n"));
    }

    // One picture per size of the theme, each exactly its size and each as the artwork
    // generator draws it today.
    void iconsAreDrawnAtEverySize()
    {
        QTemporaryDir out;
        const Run r = run(binFile("artgen"), {out.path()});
        QVERIFY2(r.code == 0, r.err);
        const QDir generated(out.filePath(QStringLiteral("dist/icons")));
        const QDir checkedIn(distFile(QStringLiteral("icons")));
        const QList<int> sizes = iconSizes();
        QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
        for (int size : sizes) {
            const QImage fresh(iconPath(generated, size));
            const QImage kept(iconPath(checkedIn, size));
            QCOMPARE(kept.size(), QSize(size, size));
            QVERIFY2(kept.hasAlphaChannel(), qPrintable(iconPath(checkedIn, size)));
            const QString difference = differenceBeyondRounding(fresh, kept);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(iconPath(checkedIn, size) + " is out of date (" + difference +
                                "): run artgen"));
        }
    }
};

QTEST_GUILESS_MAIN(TstDist)
#include "tst_dist.moc"
