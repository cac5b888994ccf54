/*
 * Turns SIGINT and SIGTERM into the interrupted signal on Unix, and does nothing on other systems.
 * The handler only writes a byte into a socket pair; a socket notifier on the other end reads it
 * in the event loop and emits. The socket ends and former handlers are file-static, so one watcher
 * may exist at a time; its destructor restores the handlers and frees the ends for the next one.
 */
#include "interruptwatcher.h"

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
struct sigaction formerInt
{};
struct sigaction formerTerm
{};

// Only a write to a pipe is safe inside a signal handler; the event loop reads it.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent)
{
    // The socket ends are shared by all watchers, so a second one while another lives would take
    // them over.
    Q_ASSERT(signalPipe[0] < 0);
    // If the pair cannot be made, no handler is installed and the watcher never emits; the
    // destructor sees -1 and does nothing.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        // Takes one byte per signal, so the notifier does not fire again for a signal already
        // handled.
        [[maybe_unused]] const ssize_t read = ::read(signalPipe[0], &byte, 1);
        emit interrupted();
    });
    struct sigaction action
    {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &formerInt);
    ::sigaction(SIGTERM, &action, &formerTerm);
}

InterruptWatcher::~InterruptWatcher()
{
    if (signalPipe[0] < 0)
        return;
    ::sigaction(SIGINT, &formerInt, nullptr);
    ::sigaction(SIGTERM, &formerTerm, nullptr);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    // Reset so that a later watcher, such as the one each session run makes, can be created.
    signalPipe[0] = signalPipe[1] = -1;
}

#else

InterruptWatcher::InterruptWatcher(QObject *parent) : QObject(parent) {}
InterruptWatcher::~InterruptWatcher() = default;

#endif
