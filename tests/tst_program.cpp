// The program as started from the command line.

#include "browser/protocol/handover.h"
#include "search/services.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Child mode: runs argv[0] with user namespaces refused by a system call filter, as container
// runtimes refuse them: unshare and clone asking for one fail with EPERM, and clone3 (whose
// flags a filter cannot see) with ENOSYS, so that the C library falls back to clone.
int refuseUserNamespaces(char **argv)
{
    // Filter evaluated by the kernel on each system call of this process and its descendants.
    // Calls on any architecture other than x86-64 are allowed untouched. On x86-64, clone3 fails
    // with ENOSYS; unshare jumps past the clone test straight to loading the flags; clone falls
    // through to that load too, while any other call skips three steps to the final allow. For
    // example, unshare(CLONE_NEWUSER) loads its flags, the JSET test finds the bit set, and EPERM
    // is returned; clone without that bit reaches the last allow.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unshare, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])), // flags, low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_NEWUSER, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The kernel's program length field is an unsigned short counting instructions, twelve here.
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // The kernel accepts a filter from a process without CAP_SYS_ADMIN only once no-new-privileges
    // is set, so this order is required; the flag also stays on across the exec below.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        // Statuses 125 and 126 tell a failed filter install apart from a failed exec, and both
        // differ from the program's own 0, 1 and 2.
        std::perror("seccomp");
        return 125;
    }
    // execv does not search PATH, so argv[0] must be a path to the program. The filter stays on in
    // the new image, so the program runs under it.
    execv(argv[0], argv);
    // Reached only if the exec failed.
    std::perror("execv");
    return 126;
}

} // namespace

// Runs the built programs as separate processes and checks their exit status, standard output and
// standard error.
class TstProgram : public QObject
{
    Q_OBJECT

    static QString program()
    {
        // The main program is looked for in the same directory as this test binary.
        return QDir(QCoreApplication::applicationDirPath()).filePath("pelvarin");
    }
    static QString browserProgram()
    {
        // The browser program is looked for in libexec/pelvarin, next to the directory that holds
        // this test binary.
        return QDir(QCoreApplication::applicationDirPath())
            .filePath("../libexec/pelvarin/pelvarin-browser");
    }

    // Runs the program with raw argument bytes (not every argument is UTF-8): a shell builds
    // the argument list from octal escapes. Without a display unless one is asked for.
    static int run(const QList<QByteArray> &args, QByteArray *out = nullptr,
                   QByteArray *err = nullptr, bool offscreen = false,
                   const QProcessEnvironment &extra = {})
    {
        // The script runs as sh -c script program, so $0 is the program's path; set -- starts with
        // no positional arguments, and each argument is then appended.
        QString script = QStringLiteral("set --; ");
        for (const QByteArray &a : args) {
            // Each byte becomes a three-digit octal escape, so 0xff becomes \377 and a line feed
            // \012.
            QString octal;
            for (const char ch : a)
                octal += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(ch)), 3, 8,
                                                    QLatin1Char('0'));
            // The trailing x keeps trailing line feeds, which $(...) would strip.
            script += QStringLiteral("a=$(printf '%1x'); set -- \"$@\" \"${a%x}\"; ").arg(octal);
        }
        // exec puts the program in the shell's place, so the exit status and output seen here are
        // the program's own.
        script += QStringLiteral("exec \"$0\" \"$@\"");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With every display variable removed, a run that needs a window fails unless offscreen is
        // asked for.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        if (offscreen)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        // Applied last, so a caller can put DISPLAY back, as withoutADisplay does.
        for (const QString &name : extra.keys())
            env.insert(name, extra.value(name));
        p.setProcessEnvironment(env);
        p.start("/bin/sh", {"-c", script, program()});
        // After 30 seconds the run counts as failed with -1; a crash gives -2. Neither can clash
        // with an exit status, which is never negative.
        if (!p.waitForFinished(30000))
            return -1;
        if (out)
            *out = p.readAllStandardOutput();
        if (err)
            *err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

private slots:
    void screenshotOfTheMainWindow()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("main.png");
        // Offscreen, so the window can be drawn without a display.
        QCOMPARE(run({"--screenshot", file.toUtf8()}, nullptr, nullptr, true), 0);
        const QImage shot(file);
        // Exact logical size of the main window as saved.
        QCOMPARE(shot.size(), QSize(466, 409));
    }

    // Help and version need no display.
    void helpAndVersion()
    {
        QByteArray out;
        // Each option must be named in the help text.
        QCOMPARE(run({"--help"}, &out), 0);
        for (const char *option :
             {"--help", "--version", "--friend-host", "--dating-host", "--status-host1",
              "--status-host2", "--partner-url", "--sponsor-url", "--screenshot"})
            QVERIFY2(out.contains(option), option);
        // Each service option with its built-in address, from the program's own table.
        const search::Services builtIn;
        // Every built-in address must appear on a line of its own after "Built in: ".
        for (const QString &address : {builtIn.friendHost, builtIn.datingHost, builtIn.statusHost1,
                                       builtIn.statusHost2, builtIn.partnerUrl, builtIn.sponsorUrl})
            QVERIFY2(out.contains("Built in: " + address.toUtf8() + "\n"), qPrintable(address));
        // The short -v also prints the version; out is overwritten by this run.
        QCOMPARE(run({"-v"}, &out), 0);
        QCOMPARE(out, QByteArray("pelvarin 1.3\n"));
    }

    // Every refusal: exit 2 before any display is needed, one line on standard error that
    // names what is wrong, nothing on standard output.
    void refusals_data()
    {
        QTest::addColumn<QList<QByteArray>>("args");
        QTest::addColumn<QByteArray>("says");
        // 63 bytes is the longest label taken; three such labels, a 62-byte one and three dots
        // make 189 + 62 + 3 = 254 bytes, one past the limit.
        const QByteArray label63(63, 'a');
        const QByteArray host254 =
            label63 + '.' + label63 + '.' + label63 + '.' + QByteArray(62, 'b');
        using L = QList<QByteArray>;
        QTest::newRow("unknown option") << L{"--bogus"} << QByteArray("unknown option '--bogus'");
        // Qt's own command line options are refused like any other unknown option.
        QTest::newRow("Qt's own option") << L{"-platform", "xcb"} << QByteArray("unknown option");
        QTest::newRow("missing value") << L{"--friend-host"} << QByteArray("needs a value");
        // A following argument that starts with -- is not taken as the value.
        QTest::newRow("option for a value")
            << L{"--screenshot", "--help"} << QByteArray("needs a value");
        QTest::newRow("stray argument") << L{"extra"} << QByteArray("unexpected argument 'extra'");
        QTest::newRow("given twice") << L{"--friend-host", "a.test", "--friend-host", "b.test"}
                                     << QByteArray("more than once");
        // The bad port in the first value is reported, not the repetition, so each value is
        // checked as it is read.
        QTest::newRow("given twice, second bad first")
            << L{"--dating-host=a.test:0", "--dating-host", "a.test"} << QByteArray("port");
        QTest::newRow("value to help") << L{"--help=1"} << QByteArray("takes no value");
        QTest::newRow("host with a path")
            << L{"--friend-host", "a.test/x"} << QByteArray("not a valid");
        QTest::newRow("host with a query")
            << L{"--dating-host", "a.test?x=1"} << QByteArray("not a valid");
        QTest::newRow("host with user") << L{"--status-host1", "u@a.test"} << QByteArray("user");
        QTest::newRow("empty host") << L{"--status-host2", ""} << QByteArray("empty");
        QTest::newRow("port 0") << L{"--friend-host", "a.test:0"} << QByteArray("1 to 65535");
        QTest::newRow("port 65536")
            << L{"--friend-host", "a.test:65536"} << QByteArray("1 to 65535");
        QTest::newRow("empty port") << L{"--friend-host", "a.test:"} << QByteArray("port is empty");
        QTest::newRow("IPv6 port 0") << L{"--friend-host", "[::1]:0"} << QByteArray("1 to 65535");
        QTest::newRow("host of 254")
            << L{"--friend-host", host254} << QByteArray("longer than 253");
        QTest::newRow("label of 64")
            << L{"--friend-host", QByteArray(64, 'a') + ".test"} << QByteArray("longer than 63");
        QTest::newRow("not an IPv4 address")
            << L{"--friend-host", "999.1.1.1"} << QByteArray("not an IPv4 address");
        QTest::newRow("empty label") << L{"--friend-host", "a..test"} << QByteArray("empty label");
        // 0xff never occurs in UTF-8.
        QTest::newRow("host not UTF-8") << L{"--friend-host", "a\xff.test"} << QByteArray("UTF-8");
        // 0xc3 starts a two-byte sequence that has no second byte here.
        QTest::newRow("option not UTF-8") << L{"--friend-host=a\xc3.test"} << QByteArray("UTF-8");
        QTest::newRow("partner not http")
            << L{"--partner-url", "file:///etc/passwd"} << QByteArray("http://");
        QTest::newRow("sponsor without host")
            << L{"--sponsor-url", "http://"} << QByteArray("empty");
        QTest::newRow("URL port 0")
            << L{"--partner-url", "http://a.test:0/"} << QByteArray("1 to 65535");
        QTest::newRow("URL empty port")
            << L{"--partner-url", "http://a.test:/"} << QByteArray("port");
        QTest::newRow("URL with user")
            << L{"--sponsor-url", "http://u@a.test/"} << QByteArray("user");
        QTest::newRow("URL with password")
            << L{"--sponsor-url", "https://u:p@a.test/"} << QByteArray("user or password");
        // A three-byte sequence cut off after two bytes.
        QTest::newRow("URL not UTF-8")
            << L{"--partner-url", "http://a.test/\xe4\xb8"} << QByteArray("UTF-8");
        // The line feed is reported as an escape, which keeps the message on one line.
        QTest::newRow("URL with a line break")
            << L{"--partner-url", "http://a.test/\nx"} << QByteArray("\\u000a");
        QTest::newRow("URL with a backslash")
            << L{"--partner-url", "http://a.test\\@b.test/"} << QByteArray("not allowed");
        QTest::newRow("empty file name") << L{"--screenshot="} << QByteArray("empty");
    }
    void refusals()
    {
        QFETCH(QList<QByteArray>, args);
        QFETCH(QByteArray, says);
        QByteArray out, err;
        // Status 2 is the status of a refusal; the display is never reached, since run leaves none
        // set and does not ask for offscreen.
        QCOMPARE(run(args, &out, &err), 2);
        QCOMPARE(out, QByteArray());
        // Exactly one line: one line feed, at the very end.
        QVERIFY2(err.startsWith("pelvarin: ") && err.endsWith('\n') && err.count('\n') == 1, err);
        QVERIFY2(err.contains(says), err);
    }

    // Without a display the program says so in one line and ends with status 1, whether no
    // display is named or the one named is not there.
    void withoutADisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("none named") << QString();
        // A display name that no server answers.
        QTest::newRow("not there") << QStringLiteral(":987");
    }
    void withoutADisplay()
    {
        QFETCH(QString, display);
        QProcessEnvironment extra;
        if (!display.isEmpty())
            extra.insert(QStringLiteral("DISPLAY"), display);
        QByteArray out, err;
        // Not offscreen, and only the DISPLAY given here, so the program finds no display it can
        // use.
        QCOMPARE(run({}, &out, &err, false, extra), 1);
        QCOMPARE(out, QByteArray());
        QVERIFY2(err.startsWith("pelvarin: ") && err.endsWith('\n') && err.count('\n') == 1, err);
        QVERIFY2(err.contains("display"), err);
    }

    // Without any font that holds Chinese the program says once why its captions are boxes;
    // with one it says nothing of fonts.
    void missingChineseFontIsSaidOnce()
    {
        QTemporaryDir dir;
        QFile config(dir.filePath("fonts.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Fontconfig sees only the DejaVu directory, and its cache is kept in the temporary
        // directory.
        config.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                     "<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>" +
                     dir.filePath("cache").toUtf8() + "</cachedir></fontconfig>");
        config.close();
        QProcessEnvironment latinOnly;
        latinOnly.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        const QByteArray said = "no Chinese font is installed";
        QByteArray err;
        QCOMPARE(
            run({"--screenshot", dir.filePath("a.png").toUtf8()}, nullptr, &err, true, latinOnly),
            0);
        // The notice must come exactly once in the whole run, and must name the font package.
        QVERIFY2(err.count(said) == 1, err);
        QVERIFY2(err.contains("fonts-arphic-uming"), err);
        // Run again with the system fonts; this needs a font with Chinese to be installed. err is
        // overwritten.
        QCOMPARE(run({"--screenshot", dir.filePath("b.png").toUtf8()}, nullptr, &err, true), 0);
        QVERIFY2(!err.contains(said), err);
    }

    // The web engine's sandbox as an ordinary user gets it. Where user namespaces are refused,
    // by a setting or by a system call filter (as container runtimes do), both programs that
    // host the engine say so in one line that names what is missing; where there are user
    // namespaces nothing is said. Root is told that the sandbox is off.
    void weakerSandboxIsSaid_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("said"); // empty: nothing of the sandbox
        const QString refused = QStringLiteral("pelvarin: user namespaces are refused (%1): web "
                                               "pages run without the web engine's namespace "
                                               "sandbox, under its system call filter only");
        QTest::newRow("user namespaces there") << "pelvarin"
                                               << "user" << QString();
        QTest::newRow("user.max_user_namespaces 0")
            << "pelvarin"
            << "max" << refused.arg("user.max_user_namespaces is 0");
        QTest::newRow("kernel.unprivileged_userns_clone 0")
            << "pelvarin"
            << "clone" << refused.arg("kernel.unprivileged_userns_clone is 0");
        QTest::newRow("refused by a system call filter")
            << "pelvarin"
            << "filter" << refused.arg("a new user namespace is refused: Operation not permitted");
        QTest::newRow("browser program, refused by a system call filter")
            << "pelvarin-browser"
            << "filter" << refused.arg("a new user namespace is refused: Operation not permitted");
        QTest::newRow("root") << "pelvarin"
                              << "root"
                              << "pelvarin: running as root, web engine sandbox disabled";
    }
    void weakerSandboxIsSaid()
    {
        QFETCH(QString, program);
        QFETCH(QString, setup);
        QFETCH(QString, said);
        // Changing users, mounting and writing /proc/sys all need root.
        if (::geteuid() != 0)
            QSKIP("runs the programs as another user and with other settings: needs root");
        QTemporaryDir dir;
        // In Qt's flag values this gives owner, user, group and others every permission, so the
        // unprivileged user can reach the runtime directory inside.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        const QString runtime = dir.filePath("run");
        // The runtime directory is owner-only and is then given to uid and gid 65534, who runs the
        // programs.
        QVERIFY(QDir().mkdir(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner));
        QVERIFY(::chown(QFile::encodeName(runtime).constData(), 65534, 65534) == 0);

        // As an ordinary user (nobody), with the setting made in a mount namespace of its own.
        QStringList command;
        // Every case but root drops to uid and gid 65534 with no supplementary groups.
        if (setup != QLatin1String("root"))
            command << "setpriv"
                    << "--reuid=65534"
                    << "--regid=65534"
                    << "--clear-groups"
                    << "--";
        // The test binary starts in child mode (see main): it puts the filter in place, then execs
        // the program named after it. Because setpriv comes first, the filter is installed by the
        // unprivileged user, which is why no-new-privileges is needed.
        if (setup == QLatin1String("filter"))
            command << QCoreApplication::applicationFilePath() << "--refuse-user-namespaces";
        command << (program == QLatin1String("pelvarin") ? this->program() : browserProgram());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QByteArray input;
        // The main program takes a screenshot offscreen and then ends.
        if (program == QLatin1String("pelvarin")) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            command << "--screenshot" << dir.filePath("shot.png");
        } else {
            // Its request, and no display: it says what it says of the sandbox and ends where
            // the window would open.
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            // The browser program gets a request on standard input; the xcb platform with DISPLAY
            // removed makes it stop where the window would open.
            browser::handover::Request request;
            request.url = QStringLiteral("http://127.0.0.1:9/");
            input = browser::handover::encodeRequest(request);
            command << "--no-detach";
        }
        // max binds a file that holds 0 over the sysctl; clone mounts an empty tmpfs over
        // /proc/sys/kernel and writes a fresh file with 0. Both act only inside the private mount
        // namespace made by unshare, so the host's settings stay as they were. Any other setup
        // does nothing.
        const QString setting =
            setup == QLatin1String("max")
                ? QStringLiteral("echo 0 > \"$1/zero\" && mount --bind "
                                 "\"$1/zero\" /proc/sys/user/max_user_namespaces")
            : setup == QLatin1String("clone")
                ? QStringLiteral("mount -t tmpfs tmpfs /proc/sys/kernel && echo 0 "
                                 "> /proc/sys/kernel/unprivileged_userns_clone")
                : QStringLiteral("true");
        QProcess p;
        p.setProcessEnvironment(env);
        // Inside sh -c, $0 is "sh" and $1 is the temporary directory used by the setting; shift
        // drops $1, so "$@" is exactly the command list, which then replaces the shell.
        p.start("unshare", QStringList{"--mount", "--propagation", "private", "sh", "-c",
                                       setting + QStringLiteral(" && shift && exec \"$@\""), "sh",
                                       dir.path()} +
                               command);
        // The write channel is closed, so the program reads to end of input.
        p.write(input);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        const QList<QByteArray> lines = err.split('\n');
        // Empty said means neither word may appear anywhere on standard error.
        if (said.isEmpty()) {
            QVERIFY2(!err.contains("sandbox") && !err.contains("namespace"), err);
        } else {
            // said must match one whole line exactly once.
            QVERIFY2(lines.count(said.toUtf8()) == 1, err);
        }
    }

    // Values at the edges of the rules are taken, and the program runs with them.
    void goodAddressesAreTaken()
    {
        QTemporaryDir dir;
        const QByteArray label63(63, 'a');
        const QByteArray host253 =
            label63 + '.' + label63 + '.' + label63 + '.' + QByteArray(61, 'b');
        // Edge values accepted: port 65535, a 253-byte host (63 × 3 + 61 + 3 dots), a bracketed
        // IPv6 address, a host in Chinese characters, and a scheme in capitals.
        QCOMPARE(run({"--friend-host", "127.0.0.1:8080", "--dating-host=" + host253,
                      "--status-host1", "[::1]:65535", "--status-host2", "例子.测试",
                      "--partner-url", "https://partner.test:8443/entry?a=1", "--sponsor-url",
                      "HTTP://Sponsor.test", "--screenshot", dir.filePath("x.png").toUtf8()},
                     nullptr, nullptr, true),
                 0);
    }
};

int main(int argc, char *argv[])
{
    // Child mode is checked before any Qt object exists; at least three arguments are needed so
    // that a program path follows the option.
    if (argc >= 3 && qstrcmp(argv[1], "--refuse-user-namespaces") == 0)
        return refuseUserNamespaces(argv + 2);
    // Otherwise an ordinary QTest run.
    QCoreApplication app(argc, argv);
    TstProgram test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_program.moc"
