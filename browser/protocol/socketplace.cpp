#include "browser/protocol/socketplace.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace browser::handover {

namespace {

// Why dir cannot hold the socket, or empty when it can: it must be a directory of this user's
// that nobody else may enter (a socket's own permissions are not honoured everywhere).
QString unfitDirectory(const QByteArray &dir)
{
    struct stat st
    {
    };
    if (::lstat(dir.constData(), &st) != 0)
        return QStringLiteral("%1 does not exist").arg(QFile::decodeName(dir));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("%1 is not a directory").arg(QFile::decodeName(dir));
    if (st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(QFile::decodeName(dir));
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("%1 is open to other users").arg(QFile::decodeName(dir));
    return {};
}

// Why path cannot be the socket, or empty when it can: it fits a socket address and holds
// nothing but, perhaps, the socket of an earlier browser.
QString unfitSocket(const QByteArray &path)
{
    if (size_t(path.size()) >= sizeof(sockaddr_un::sun_path))
        return QStringLiteral("%1 is too long for a socket").arg(QFile::decodeName(path));
    struct stat st
    {
    };
    if (::lstat(path.constData(), &st) == 0 && !S_ISSOCK(st.st_mode))
        return QStringLiteral("%1 is taken by something else").arg(QFile::decodeName(path));
    return {};
}

// The socket address of path; false when path does not fit one.
bool socketAddress(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

QString displayKey()
{
    // A browser started from the same environment makes the same choice of window system and
    // display as the main program, so the variables that make that choice name the display.
    QStringList parts;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").split(';').first().split(':').first();
    if (!platform.isEmpty())
        parts << QString::fromLocal8Bit(platform);
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        parts << QLatin1Char('w') + qEnvironmentVariable("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("DISPLAY"))
        parts << QLatin1Char('x') + qEnvironmentVariable("DISPLAY");
    QString key = parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char('-'));
    for (QChar &c : key) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
        if (!plain)
            c = u'_';
    }
    // A long name is cut short; what was cut still tells two displays apart.
    if (key.size() > 24) {
        const QByteArray hash = QCryptographicHash::hash(parts.join(QLatin1Char('\n')).toUtf8(),
                                                         QCryptographicHash::Sha1)
                                    .toHex()
                                    .left(8);
        key = key.left(15) + QLatin1Char('.') + QString::fromLatin1(hash);
    }
    return key;
}

namespace {

QString socketName()
{
    return QStringLiteral("pelvarin-browser.") + displayKey();
}

} // namespace

SocketPlace privatePlace(const QByteArray &parent, const QStringList &why)
{
    const QByteArray name = QFile::encodeName(socketName());
    const QByteArray stem = parent + "/pelvarin-" + QByteArray::number(::geteuid()) + '.';
    SocketPlace place;
    QString firstUnfit;
    qint64 passed = 0;
    auto said = [&] {
        QStringList all = why;
        if (passed > 0)
            all << (passed == 1
                        ? firstUnfit
                        : QStringLiteral("%1; %2 names passed over").arg(firstUnfit).arg(passed));
        return all.join(QStringLiteral("; "));
    };
    // Another user may have taken any number of these names first: each one taken only moves
    // the place on by one, so that the main program and the browser still meet at the first
    // name that is the user's own. Nobody else can make anything inside it.
    for (qint64 i = 0;; ++i) {
        const QByteArray dir = stem + QByteArray::number(i);
        const QByteArray path = dir + '/' + name;
        if (size_t(path.size()) >= sizeof(sockaddr_un::sun_path)) {
            // Every later name is longer still.
            if (firstUnfit.isEmpty())
                firstUnfit =
                    QStringLiteral("%1 is too long for a socket").arg(QFile::decodeName(path));
            ++passed;
            break;
        }
        struct stat st
        {
        };
        if (::lstat(dir.constData(), &st) != 0 && ::mkdir(dir.constData(), S_IRWXU) != 0 &&
            errno != EEXIST) {
            // Nothing there and nothing can be made: no later name can be made either.
            if (firstUnfit.isEmpty())
                firstUnfit =
                    QStringLiteral("cannot make %1: %2")
                        .arg(QFile::decodeName(dir), QString::fromLocal8Bit(std::strerror(errno)));
            ++passed;
            break;
        }
        QString unfit = unfitDirectory(dir);
        if (unfit.isEmpty())
            unfit = unfitSocket(path);
        if (unfit.isEmpty()) {
            place.path = QFile::decodeName(path);
            place.detour = said();
            return place;
        }
        if (firstUnfit.isEmpty())
            firstUnfit = unfit;
        ++passed;
    }
    place.detour = said();
    return place;
}

SocketPlace socketPlace()
{
    const QString name = socketName();
    SocketPlace place;
    QStringList why;
    auto tryDirectory = [&](const QByteArray &dir) {
        QString unfit = unfitDirectory(dir);
        const QByteArray path = dir + '/' + QFile::encodeName(name);
        if (unfit.isEmpty())
            unfit = unfitSocket(path);
        if (!unfit.isEmpty()) {
            why << unfit;
            return false;
        }
        place.path = QFile::decodeName(path);
        return true;
    };

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        ::mkdir(runtime.constData(), S_IRWXU); // made when missing, as Qt makes it
        if (tryDirectory(runtime))
            return place;
    } else {
        why << QStringLiteral("XDG_RUNTIME_DIR is not set");
        if (tryDirectory("/run/user/" + QByteArray::number(::geteuid())))
            return place;
    }
    return privatePlace("/tmp", why);
}

QString socketPath()
{
    return socketPlace().path;
}

qint64 peerProcess(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 ||
        len != sizeof cred)
        return 0;
    return cred.pid;
}

bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // "pid (name) state ...": the name may hold anything, so read after its last parenthesis.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'T' && state != 't' && state != 'Z' && state != 'X';
}

bool peerIsSameUser(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return len == sizeof cred && cred.uid == geteuid();
}

// The main program speaks to the browser through a bare Unix socket rather than QLocalSocket,
// for three reasons: the program links no Qt Network (its start-up maps and relocates that
// library for one socket otherwise); a full listen queue must be told apart from nobody
// listening (EAGAIN against ECONNREFUSED), which QLocalSocket hides behind retries of its own;
// and the peer's credentials (SO_PEERCRED) are checked on the descriptor before a byte is sent.
Reached connectToBrowser(const QString &path)
{
    Reached reached;
    sockaddr_un address;
    if (!socketAddress(QFile::encodeName(path), address))
        return reached;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return reached;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EAGAIN)
            reached.kind = Reached::QueueFull;
        return reached;
    }
    if (!peerIsSameUser(fd)) {
        ::close(fd);
        return reached;
    }
    reached.kind = Reached::Connected;
    reached.fd = fd;
    reached.peer = peerProcess(fd);
    return reached;
}

Listener claimSocket(const QString &path)
{
    Listener listener;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address;
    if (!socketAddress(name, address))
        return listener;
    const auto *where = reinterpret_cast<const sockaddr *>(&address);

    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(2000)) {
        listener.failure = QStringLiteral("%1 is locked, not serving").arg(path);
        return listener;
    }
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return listener;
    const bool connected = ::connect(probe, where, sizeof address) == 0;
    const bool live = connected ? processRuns(peerProcess(probe)) : errno == EAGAIN;
    ::close(probe);
    if (live)
        return listener;
    // Nobody answers: what is left is the socket file of a browser that ended without removing
    // it (socketPlace() has made sure that nothing else is there), or of one that has stopped
    // and would keep every later search waiting; this process takes its place.
    ::unlink(name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return listener;
    // Only this user may connect, whatever the directory allows.
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    const bool bound = ::bind(fd, where, sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(fd, 64) != 0) {
        listener.failure = QStringLiteral("cannot listen at %1: %2")
                               .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fd);
        return listener;
    }
    struct stat st
    {
    };
    if (::stat(name.constData(), &st) == 0) {
        listener.device = st.st_dev;
        listener.inode = st.st_ino;
    }
    listener.fd = fd;
    listener.path = name;
    return listener;
}

void releaseSocket(Listener &listener)
{
    if (listener.fd < 0)
        return;
    ::close(listener.fd);
    listener.fd = -1;
    struct stat st
    {
    };
    if (::stat(listener.path.constData(), &st) == 0 && st.st_dev == listener.device &&
        st.st_ino == listener.inode)
        ::unlink(listener.path.constData());
}

} // namespace browser::handover
