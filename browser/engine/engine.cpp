#include "browser/engine/engine.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace browser {

Q_LOGGING_CATEGORY(lcBrowser, "pelvarin.browser")

namespace {

bool sysctlIsZero(const char *file)
{
    QFile f(QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "0";
}

bool writeAll(const char *file, const char *text)
{
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const size_t size = std::strlen(text);
    const bool written = ::write(fd, text, size) == ssize_t(size);
    ::close(fd);
    return written;
}

struct Maps
{
    char uid[32];
    char gid[32];
};

// In the probe child, inside its new user namespace: maps this user there, as the engine's
// sandbox does. It shares the parent's memory (which waits): system calls only.
int mapUser(void *maps)
{
    const auto *m = static_cast<const Maps *>(maps);
    const bool mapped = writeAll("/proc/self/setgroups", "deny") &&
                        writeAll("/proc/self/uid_map", m->uid) &&
                        writeAll("/proc/self/gid_map", m->gid);
    ::_exit(mapped ? 0 : 1);
}

// Why the engine's namespace sandbox cannot be had by this process, or empty when it can: a
// setting that refuses user namespaces, or a probe child that cannot be made in a user
// namespace of its own (a filter of a container, a security module may refuse it where the
// settings allow it) or cannot map this user there.
QString namespaceSandboxMissing()
{
    if (sysctlIsZero("/proc/sys/kernel/unprivileged_userns_clone"))
        return QStringLiteral("kernel.unprivileged_userns_clone is 0");
    if (sysctlIsZero("/proc/sys/user/max_user_namespaces"))
        return QStringLiteral("user.max_user_namespaces is 0");
    Maps maps{};
    std::snprintf(maps.uid, sizeof maps.uid, "0 %u 1", unsigned(::geteuid()));
    std::snprintf(maps.gid, sizeof maps.gid, "0 %u 1", unsigned(::getegid()));
    // The child borrows this process's memory and runs while this process waits (as
    // posix_spawn does), so the probe costs no copy of the address space.
    constexpr size_t kStack = 64 * 1024;
    alignas(16) static char stack[kStack];
    const pid_t child =
        ::clone(&mapUser, stack + kStack, CLONE_NEWUSER | CLONE_VM | CLONE_VFORK | SIGCHLD, &maps);
    if (child < 0)
        return QStringLiteral("a new user namespace is refused: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("a new user namespace cannot map the user");
    return {};
}

} // namespace

void configureEngineSandbox()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return;
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qCInfo(lcBrowser, "pelvarin: running as root, web engine sandbox disabled");
        return;
    }
    // Without user namespaces the engine still starts, its renderers under its system call
    // filter alone: the user is told that the sandbox is weaker than it should be.
    const QString missing = namespaceSandboxMissing();
    if (!missing.isEmpty())
        qCInfo(lcBrowser,
               "pelvarin: user namespaces are refused (%s): web pages run without the web "
               "engine's namespace sandbox, under its system call filter only",
               qUtf8Printable(missing));
}

void quietEngineLog()
{
    if (QLoggingCategory("qt.webenginecontext").isInfoEnabled())
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.contains("--log-level"))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --log-level=3").trimmed());
}

void prepareForWebEngine()
{
    configureEngineSandbox();
    quietEngineLog();
    // A web view created later in this process needs shared GL contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The program keeps nothing on disk, compiled shaders of the pages' views included.
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
}

} // namespace browser
