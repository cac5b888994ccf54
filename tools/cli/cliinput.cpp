#include "cliinput.h"

#include "image/textconversions.h"
#include "storage/inputfile.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Writes a line on err when it has lived longer than a time, unless it goes before: a watch
// beside a call that blocks. Nothing is polled: its thread sleeps until the time or its end.
class WaitNotice
{
public:
    WaitNotice(std::FILE *err, const QString &line, std::chrono::milliseconds after)
        : m_thread([this, err, text = line.toUtf8(), after] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, after, [this] { return m_over; }))
                return;
            std::fputs(text.constData(), err);
            std::fflush(err);
        })
    {}

    ~WaitNotice()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_over = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

    WaitNotice(const WaitNotice &) = delete;
    WaitNotice &operator=(const WaitNotice &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_over = false;
    std::thread m_thread; // last: it starts once the members it uses are there
};

bool inputClosed = false;

} // namespace

namespace CliInput {

QString nameOf(const QString &path)
{
    return path == u"-" ? QStringLiteral("standard input") : escapedText(path, Escapes::Controls);
}

void holdClosedStandardDescriptors()
{
#ifdef Q_OS_UNIX
    for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (descriptor == STDIN_FILENO)
            inputClosed = true;
        // open() takes the lowest free number, which is this one: the ones below it are open.
        ::open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
#endif
}

bool standardInputClosed()
{
    return inputClosed;
}

bool open(const QString &path, QFile &file, std::FILE *err)
{
    if (path == u"-")
        return file.open(fileno(stdin), QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
    file.setFileName(path);
    if (InputFile::kindOf(path) != InputFile::Kind::Pipe)
        return file.open(QIODevice::ReadOnly);
    // A FIFO is opened as any file is, blocking until a writer comes, while a watch says so after
    // a while. Opened without blocking (O_NONBLOCK) it would not wait at all: Linux lets the open
    // succeed with no writer, read() then gives 0 bytes as of an empty file, and what poll() says
    // of a FIFO that never had a writer differs from one system to the next.
    // Ctrl+C ends the wait: no command installs its interrupt handling before its files are read
    // (only a session does), so SIGINT takes its default action and ends the program at once,
    // which the shell sees as status 130. A handler would have the open restarted (SA_RESTART,
    // and Qt retries an open on EINTR), and Ctrl+C would do nothing.
    const WaitNotice notice(err, QStringLiteral("qv540-cli: waiting for data on %1, a pipe\n").arg(nameOf(path)),
                            NoticeAfter);
    return file.open(QIODevice::ReadOnly);
}

} // namespace CliInput
