#pragma once

// Files that are not regular files, put where a program expects one of its own: a FIFO, a
// terminal (the far end of a pseudo-terminal the test holds), a device, a folder. Unix only.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// A pseudo-terminal: what is typed into it waits, line by line, for a program that reads the
// terminal, as in another program's terminal window.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_path = QString::fromLocal8Bit(::ptsname(m_master));
    }
    ~PseudoTerminal()
    {
        if (m_master >= 0)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    const QString &path() const { return m_path; }
    bool type(const QByteArray &line) { return ::write(m_master, line.constData(), line.size()) == line.size(); }
    // What was typed and nobody has read yet.
    QByteArray unread() const
    {
        const int terminal = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        QByteArray bytes(256, '\0');
        const ssize_t n = terminal >= 0 ? ::read(terminal, bytes.data(), bytes.size()) : -1;
        if (terminal >= 0)
            ::close(terminal);
        return bytes.first(n > 0 ? n : 0);
    }

private:
    int m_master = -1;
    QString m_path;
};

// A FIFO with a reader that never waits, so that what a program writes into it can be seen.
class WatchedFifo
{
public:
    explicit WatchedFifo(const QString &path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
            m_reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    }
    ~WatchedFifo()
    {
        if (m_reader >= 0)
            ::close(m_reader);
    }
    WatchedFifo(const WatchedFifo &) = delete;
    WatchedFifo &operator=(const WatchedFifo &) = delete;

    bool isMade() const { return m_reader >= 0; }
    // What was written into it so far.
    QByteArray written() const
    {
        QByteArray bytes(256, '\0');
        const ssize_t n = ::read(m_reader, bytes.data(), bytes.size());
        return bytes.first(n > 0 ? n : 0);
    }

private:
    int m_reader = -1;
};

// Puts something that is no regular file at path: "FIFO", "terminal" (a link to terminal's
// path), "device" (a link to /dev/zero) or "folder". The FIFOs made are kept in fifos.
inline bool placeSpecialFile(const QString &kind, const QString &path, const PseudoTerminal &terminal,
                             std::vector<std::unique_ptr<WatchedFifo>> &fifos)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == "FIFO") {
        fifos.push_back(std::make_unique<WatchedFifo>(path));
        return fifos.back()->isMade();
    }
    if (kind == "terminal")
        return !terminal.path().isEmpty() && QFile::link(terminal.path(), path);
    if (kind == "device")
        return QFile::link("/dev/zero", path);
    return QDir().mkpath(path);
}
