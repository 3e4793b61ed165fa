#include "tests/support/processes.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace testprocesses {

namespace {
constexpr char kVariable[] = "PELVARIN_TEST_TAG";

QString runtimeDir(const QByteArray &tag)
{
    return QDir::temp().filePath(QStringLiteral("pelvarin-test-") + QString::fromLatin1(tag));
}
} // namespace

QByteArray tagThisProcess()
{
    const QByteArray tag = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv(kVariable, tag);
    const QByteArray runtime = QFile::encodeName(runtimeDir(tag));
    if (::mkdir(runtime.constData(), 0700) == 0)
        qputenv("XDG_RUNTIME_DIR", runtime);
    return tag;
}

QList<int> tagged(const QByteArray &tag)
{
    QList<int> out;
    const QByteArray entry = QByteArray(kVariable) + '=' + tag;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &name : entries) {
        bool ok = false;
        const int pid = name.toInt(&ok);
        if (!ok || pid == getpid())
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(entry))
            out << pid;
    }
    return out;
}

namespace {
// The parent of a process, or 0.
int parentOf(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold anything, so read after its last parenthesis.
    return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toInt();
}
} // namespace

QList<int> browsers(const QByteArray &tag)
{
    QList<int> candidates;
    for (int pid : tagged(tag)) {
        const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (exe.endsWith(QLatin1String("/pelvarin-browser")))
            candidates << pid;
    }
    // A browser program started for a search stays until its detached child's window shows, to
    // say so to its starter: that one is the browser, not the process that waits for it.
    QList<int> parents;
    for (int pid : std::as_const(candidates))
        parents << parentOf(pid);
    QList<int> out;
    for (int pid : std::as_const(candidates)) {
        if (!parents.contains(pid))
            out << pid;
    }
    return out;
}

bool endTagged(const QByteArray &tag)
{
    for (int pid : tagged(tag))
        ::kill(pid, SIGTERM);
    bool ended = QTest::qWaitFor([&] { return tagged(tag).isEmpty(); }, 5000);
    if (!ended) {
        for (int pid : tagged(tag))
            ::kill(pid, SIGKILL);
        ended = QTest::qWaitFor([&] { return tagged(tag).isEmpty(); }, 5000);
    }
    QDir(runtimeDir(tag)).removeRecursively();
    return ended;
}

bool libraryLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(name);
}

} // namespace testprocesses
