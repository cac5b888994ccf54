#pragma once

#include <QFile>
#include <QString>
#include <chrono>
#include <cstdio>

// The files qv540-cli reads, as its arguments name them: "-" is standard input.
namespace CliInput {

// How messages name an input: "standard input" for "-", else the path as given.
QString nameOf(const QString &path);

// How long opening a pipe may wait for a program to write to it before the tool says it waits.
inline constexpr std::chrono::milliseconds NoticeAfter {1000};

// Opens an input to read: standard input for "-", else the file. A pipe (FIFO) that no program
// writes to yet keeps the open waiting until one does; after NoticeAfter of that, one line on
// err says so ("qv540-cli: waiting for data on PATH, a pipe") and the wait goes on. False when
// it cannot be opened; file says why.
bool open(const QString &path, QFile &file, std::FILE *err);

} // namespace CliInput
