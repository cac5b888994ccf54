#pragma once

#include "storage/filefailure.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Files written whole or not at all.
namespace WholeFile {

// Writes bytes to a temporary file beside path which then replaces it, keeping its permissions:
// an existing file is either replaced whole or left untouched, also when the disk fills up.
Written write(const QString &path, const QByteArray &bytes);

} // namespace WholeFile
