#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's own small files: "parameter" (and its preset beside the program), "port-device"
// and "recent-files.ini" in the user's configuration folder, read at start-up and written back
// later. Only a regular file (after following links) is taken for one: a FIFO or a terminal
// would keep the window from ever showing (and a terminal would lose a line typed into another
// program), a device such as /dev/zero never ends. Anything else counts as missing: it is not
// opened to read, and nothing is written into it.
namespace ConfigFile {

// A regular file, after following links.
bool isRegular(const QString &path);
// Nothing there, or a regular file: what may be created or written.
bool mayWrite(const QString &path);

// Up to most bytes from the start of a regular file; empty for anything else, or when it cannot
// be read.
QByteArray read(const QString &path, qint64 most);

// No device path is longer; a larger file is no device's name.
inline constexpr qint64 PortDeviceMaxSize = 4096;

// The lines of a port-device file, each without blanks around it: the device on the first, what
// is known of its adapter on the others (PortIdentity). None when the file is missing or not a
// regular file, larger than PortDeviceMaxSize or holds a NUL.
QStringList readPortDeviceLines(const QString &path);
// How a message shows a device such a file named: its control characters escaped, at most
// ShownDeviceLength characters, so that it fits on the screen beside the message's words.
inline constexpr qsizetype ShownDeviceLength = 120;
QString shownDevice(const QString &device);
// Writes the lines whole, each with its line end, making the folder; false, writing nothing, when
// the path names something other than a regular file or it cannot be written.
bool writePortDeviceLines(const QString &path, const QStringList &lines);

} // namespace ConfigFile
