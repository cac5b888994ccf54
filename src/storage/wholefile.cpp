#include "storage/wholefile.h"

#include <QSaveFile>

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

} // namespace WholeFile
