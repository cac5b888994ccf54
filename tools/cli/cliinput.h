#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>

// The files qv540-cli reads, as its arguments name them: "-" is standard input.
namespace CliInput {

// How messages name a file: "standard input" for "-", else the path as given, its control
// characters escaped as diff escapes those of texts ("\x1B"), so that a name cannot act on the
// terminal.
QString nameOf(const QString &path);

// Called first in main: a standard descriptor the program was started without (the shell's <&-
// or >&-) is held open on /dev/null the other way round, so that no file the program opens takes
// its number, and reading or writing it fails as on the closed one.
void holdClosedStandardDescriptors();
// Whether the program was started with standard input closed.
bool standardInputClosed();

// How long opening a pipe may wait for a program to write to it before the tool says it waits.
inline constexpr std::chrono::milliseconds NoticeAfter {1000};

// Opens an input to read: standard input for "-", else the file. A pipe (FIFO) that no program
// writes to yet keeps the open waiting until one does; after NoticeAfter of that, one line on
// err says so ("qv540-cli: waiting for data on PATH, a pipe") and the wait goes on. False when
// it cannot be opened; file says why.
bool open(const QString &path, QFile &file, std::FILE *err);

} // namespace CliInput
