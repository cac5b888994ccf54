#include "storage/wholefile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace WholeFile {

Written write(const QString &path, const QByteArray &bytes)
{
    // On failure the temporary file goes with the uncommitted QSaveFile.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {FileFailure {FileFailure::Kind::CannotWrite, path, file.errorString()}};
    // A disk that fills up (or a file size limit) takes part of the bytes, and the file often
    // reports no error for it; committing would then put a cut file in place of the target. The
    // flush and the size of the temporary file tell, before anything is replaced.
    const bool complete = file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
    if (!complete)
        return {FileFailure {FileFailure::Kind::Incomplete, path, {}, bytes.size()}};
    if (!file.commit())
        return {FileFailure {FileFailure::Kind::CannotReplace, path, file.errorString()}};
    return {};
}

Written writeInto(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {FileFailure {FileFailure::Kind::CannotWrite, path, file.errorString()}};
    if (file.write(bytes) != bytes.size() || !file.flush())
        return {FileFailure {FileFailure::Kind::CannotWrite, path, file.errorString()}};
    return {};
}

namespace {

constexpr int MostAttempts = 1000;

// Creates path with bytes only if no file has that name: for folders where files cannot be
// linked (some removable and network file systems). A cut write takes its file away again.
Written createExclusively(const QString &path, const QByteArray &bytes, bool &taken)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        taken = QFileInfo::exists(path);
        return {FileFailure {FileFailure::Kind::CannotWrite, path, file.errorString()}};
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.remove();
        return {FileFailure {FileFailure::Kind::Incomplete, path, {}, bytes.size()}};
    }
    return {};
}

} // namespace

NewFile writeNew(const std::function<QString(int attempt)> &nameOf, const QByteArray &bytes)
{
    const QString first = nameOf(1);
    QTemporaryFile temporary(QFileInfo(first).absolutePath() + QStringLiteral("/.qv540-XXXXXX"));
    if (!temporary.open())
        return {first, {FileFailure {FileFailure::Kind::CannotWrite, first, temporary.errorString()}}};
    // Readable by others as a file written in place would be (a temporary file is the owner's only).
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (temporary.write(bytes) != bytes.size() || !temporary.flush() || temporary.size() != bytes.size())
        return {first, {FileFailure {FileFailure::Kind::Incomplete, first, {}, bytes.size()}}};
    for (int attempt = 1; attempt <= MostAttempts; ++attempt) {
        const QString path = nameOf(attempt);
        if (::link(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) == 0)
            return {path, {}};
        if (errno == EEXIST)
            continue;
        // No hard links here: an exclusive create does the same, if not whole on a full disk.
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
            bool taken = false;
            Written written = createExclusively(path, bytes, taken);
            if (taken)
                continue;
            return {path, std::move(written)};
        }
        return {path,
                {FileFailure {FileFailure::Kind::CannotReplace, path, QString::fromLocal8Bit(std::strerror(errno))}}};
    }
    return {first, {FileFailure {FileFailure::Kind::NamesTaken, first, {}, MostAttempts}}};
}

} // namespace WholeFile
