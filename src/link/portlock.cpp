#include "link/portlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Where serial programs put their locks, in the order QSerialPort looks.
QStringList lockFolders()
{
    return {QStringLiteral("/var/lock"),
            QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"),
            QStringLiteral("/run/lock"),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

// "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_4" for /dev/pts/4, as QSerialPort names it.
QString lockName(const QString &device)
{
    QString name = device.startsWith(u"/dev/") ? device.mid(5) : device;
    return QStringLiteral("LCK..") + name.replace(u'/', u'_');
}

#ifdef Q_OS_UNIX

struct LockFile
{
    enum class Kind {
        Missing,
        Unreadable, // not a regular file, or not readable: it says nothing of its holder
        Read,
    };
    Kind kind = Kind::Missing;
    QByteArray contents;
    qint64 age = 0; // seconds since it was written
};

// A lock file's first bytes, read only from a regular file and without waiting, never by a link.
LockFile readLockFile(const QString &path)
{
    using Kind = LockFile::Kind;
    const QByteArray name = QFile::encodeName(path);
    struct stat entry
    {};
    if (::lstat(name.constData(), &entry) != 0)
        return {errno == ENOENT ? Kind::Missing : Kind::Unreadable, {}, 0};
    if (!S_ISREG(entry.st_mode))
        return {Kind::Unreadable, {}, 0};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? Kind::Missing : Kind::Unreadable, {}, 0};
    LockFile file {Kind::Unreadable, {}, 0};
    struct stat opened
    {};
    char buffer[256]; // a lock holds a line or three
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
        if (const ssize_t size = ::read(fd, buffer, sizeof buffer); size >= 0)
            file = {Kind::Read, QByteArray(buffer, qsizetype(size)), qint64(::time(nullptr) - opened.st_mtime)};
    }
    ::close(fd);
    return file;
}

bool processLives(qint64 process)
{
    // kill() with 0 or a negative number would ask after whole process groups.
    if (process <= 0 || process != qint64(pid_t(process)))
        return false;
    return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

// The name the system gives a running process; empty where it does not say.
QString programOf(qint64 process)
{
    QFile command(QStringLiteral("/proc/%1/comm").arg(process));
    return command.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(command.readLine(256).trimmed()) : QString();
}

// Whether a lock that could be read may be taken over: its process has gone, or it names none
// and has been lying there for a while.
bool isStale(const LockFile &file)
{
    if (const std::optional<PortSlots::Holder> holder = PortLock::parse(file.contents))
        return !processLives(holder->process);
    return file.age >= PortLock::GarbageAge;
}

#endif

} // namespace

std::optional<PortSlots::Holder> PortLock::parse(const QByteArray &contents)
{
    // Text: the process id first, then the program on the same line or the next one.
    const QList<QByteArray> lines = contents.split('\n');
    const QList<QByteArray> words = lines.first().simplified().split(' ');
    bool isNumber = false;
    const qint64 process = words.first().toLongLong(&isNumber);
    if (isNumber && process > 0) {
        const QByteArray program = words.size() > 1 ? words.at(1) : lines.value(1).trimmed();
        return PortSlots::Holder {QString::fromLocal8Bit(program), process};
    }
    // UUCP's binary format: a native int, nothing else.
    if (contents.size() == sizeof(qint32)) {
        qint32 binary = 0;
        std::memcpy(&binary, contents.constData(), sizeof binary);
        if (binary > 0)
            return PortSlots::Holder {{}, binary};
    }
    return std::nullopt;
}

QString PortLock::heldError()
{
    return QCoreApplication::translate("QSerialPort", "Permission error while locking the device");
}

QString PortLock::pathOf(const QString &device)
{
    // The first folder that can be read where the lock exists or could be made.
    const QString name = u'/' + lockName(device);
    for (const QString &folder : lockFolders()) {
        const QFileInfo info(folder);
        if (info.isReadable() && (QFileInfo::exists(folder + name) || info.isWritable()))
            return folder + name;
    }
    return {};
}

PortLock::State PortLock::of(const QString &device)
{
    State state;
#ifdef Q_OS_UNIX
    const QString name = u'/' + lockName(device);
    const QString own = pathOf(device);
    const QString ownFolder = QFileInfo(QFileInfo(own).path()).canonicalFilePath();
    QStringList seen; // /var/lock is often /run/lock
    for (const QString &folder : lockFolders()) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen << real;
        const LockFile file = readLockFile(folder + name);
        if (file.kind == LockFile::Kind::Missing)
            continue;
        if (file.kind == LockFile::Kind::Unreadable)
            return {State::Kind::Held, std::nullopt, {}};
        if (!isStale(file)) {
            std::optional<PortSlots::Holder> holder = parse(file.contents);
            if (holder)
                if (const QString program = programOf(holder->process); !program.isEmpty())
                    holder->program = program;
            return {State::Kind::Held, holder, {}};
        }
        if (real == ownFolder)
            state = {State::Kind::Stale, std::nullopt, folder + name};
    }
#else
    Q_UNUSED(device);
#endif
    return state;
}

bool PortLock::takeOver(const State &state)
{
    if (state.kind != State::Kind::Stale)
        return state.kind == State::Kind::Free;
#ifdef Q_OS_UNIX
    // Read again: a program may have taken the port since.
    const LockFile file = readLockFile(state.path);
    if (file.kind == LockFile::Kind::Missing)
        return true;
    if (file.kind != LockFile::Kind::Read || !isStale(file))
        return false;
    return ::unlink(QFile::encodeName(state.path).constData()) == 0 || errno == ENOENT;
#else
    return true;
#endif
}
