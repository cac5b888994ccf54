#pragma once

#include "storage/filefailure.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Files written whole or not at all.
namespace WholeFile {

// Writes bytes to a temporary file beside path which then replaces it, keeping its permissions:
// an existing file is either replaced whole or left untouched, also when the disk fills up.
Written write(const QString &path, const QByteArray &bytes);

// Writes bytes into what path names as a shell's ">" does, without replacing it: for a character
// device or a FIFO, which a file put in its place through write() would replace.
Written writeInto(const QString &path, const QByteArray &bytes);

// Writes bytes whole under the first of the names nameOf(1), nameOf(2), … that no file has:
// the bytes go to a temporary file in the folder, which is then linked under the name, and
// linking fails rather than replace a file, even one another process put there a moment before.
// The name taken is in path; nothing is written when failure says why (NamesTaken when the
// first 1,000 names are all taken).
struct NewFile
{
    QString path;
    Written written;
};
NewFile writeNew(const std::function<QString(int attempt)> &nameOf, const QByteArray &bytes);

} // namespace WholeFile
