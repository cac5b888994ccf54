#include "storage/inputfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace InputFile {

Kind kindOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Missing;
    if (S_ISREG(status.st_mode))
        return Kind::Regular;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISFIFO(status.st_mode))
        return Kind::Pipe;
    if (S_ISCHR(status.st_mode))
        return Kind::Device;
    return Kind::Other;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return Kind::Missing;
    return info.isDir() ? Kind::Folder : info.isFile() ? Kind::Regular : Kind::Other;
#endif
}

Contents read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Contents::Status::CannotRead, {}, file.errorString()};
    return read(file);
}

Contents read(QFileDevice &file)
{
    // One byte past the bound tells a file that is too large.
    QByteArray bytes;
    QString error;
    if (!readUpTo(file, MaxSize + 1, bytes, error))
        return {Contents::Status::CannotRead, {}, error};
    if (bytes.size() > MaxSize)
        return {Contents::Status::TooLarge, {}, {}};
    return {Contents::Status::Ok, bytes, {}};
}

bool readUpTo(QFileDevice &file, qint64 most, QByteArray &bytes, QString &error)
{
    bytes.clear();
#ifdef Q_OS_UNIX
    // The descriptor itself: QFile reads a stream on past an end of file until it has all it was
    // asked for or a read gives nothing, so that a terminal would need a second Ctrl+D.
    if (const int descriptor = file.handle(); descriptor >= 0) {
        bytes.resize(most);
        qint64 size = 0;
        while (size < most) {
            const ssize_t count = ::read(descriptor, bytes.data() + size, size_t(most - size));
            if (count == 0)
                break;
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0) {
                error = QString::fromLocal8Bit(std::strerror(errno));
                bytes.clear();
                return false;
            }
            size += count;
        }
        bytes.resize(size);
        return true;
    }
#endif
    while (bytes.size() < most) {
        const QByteArray chunk = file.read(most - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (file.error() == QFileDevice::NoError)
        return true;
    error = file.errorString();
    return false;
}

} // namespace InputFile
