/*
 * Reads and writes the program's small files only after checking what their paths name: reading
 * takes only a regular file, writing only a missing path or a regular file. read stops at its
 * caller's bound, and port-device lines are read through it and written whole through WholeFile.
 */
#include "storage/configfile.h"

#include "image/textconversions.h"
#include "storage/inputfile.h"
#include "storage/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ConfigFile {

bool isRegular(const QString &path)
{
    return InputFile::kindOf(path) == InputFile::Kind::Regular;
}

bool mayWrite(const QString &path)
{
    const InputFile::Kind kind = InputFile::kindOf(path);
    return kind == InputFile::Kind::Missing || kind == InputFile::Kind::Regular;
}

QByteArray read(const QString &path, qint64 most)
{
    if (!isRegular(path))
        return {};
#ifdef Q_OS_UNIX
    // Opened without waiting and without taking a terminal as the controlling one, then looked
    // at again: a file replaced by a FIFO or a terminal after the look above is not read either.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status;
    QByteArray bytes;
    // Looked at again on the open descriptor; reading then stops at end of file, at an error or at
    // the bound, keeping what it got, and a read cut by a signal is retried.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(most);
        qint64 got = 0;
        while (got < most) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(most - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
#else
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(most) : QByteArray();
#endif
}

QStringList readPortDeviceLines(const QString &path)
{
    // One byte past the bound tells a file that is too large: 4097 bytes read means more than
    // 4096, and no lines are given.
    const QByteArray bytes = read(path, PortDeviceMaxSize + 1);
    if (bytes.size() > PortDeviceMaxSize || bytes.contains('\0'))
        return {};
    QStringList lines;
    for (const QByteArray &line : bytes.split('\n'))
        lines << QString::fromUtf8(line).trimmed();
    // A closing line end leaves split an empty last item, which goes: two lines, each ending in a
    // line end, give two lines, not three.
    if (bytes.endsWith('\n'))
        lines.removeLast();
    return lines;
}

QString shownDevice(const QString &device)
{
    return excerptOf(device, Escapes::Controls, ShownDeviceLength);
}

bool writePortDeviceLines(const QString &path, const QStringList &lines)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !mayWrite(path))
        return false;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    return bool(WholeFile::write(path, bytes));
}

} // namespace ConfigFile
