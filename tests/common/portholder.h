#pragma once

// Another program holding a serial port, as serial programs say so: a living process (sleep,
// standing for a terminal program) named in the port's lock file, the file dated a minute back,
// past the 30 s after which QLockFile would take it for stale. The lock goes with the holder.

#include <QDateTime>
#include <QFile>
#include <QProcess>

// Writes a lock file dated a minute back; false when it cannot.
inline bool writeOldLock(const QString &path, const QByteArray &contents)
{
    QFile lock(path);
    return lock.open(QIODevice::WriteOnly) && lock.write(contents) == contents.size() && lock.flush()
        && lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
}

class PortHolder
{
public:
    PortHolder()
    {
        m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
        m_process.waitForStarted();
    }
    ~PortHolder()
    {
        if (!m_lock.isEmpty())
            QFile::remove(m_lock);
        m_process.kill();
        m_process.waitForFinished();
    }
    PortHolder(const PortHolder &) = delete;
    PortHolder &operator=(const PortHolder &) = delete;

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 process() const { return m_process.processId(); }

    // Writes the holder's lock at path: contents made of the process id by format, such as a
    // line "      1234 minicom alice".
    bool lock(const QString &path, const QByteArray &contents)
    {
        m_lock = path;
        return writeOldLock(path, contents);
    }

private:
    QProcess m_process;
    QString m_lock;
};
