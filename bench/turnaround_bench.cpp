// The program's own turnaround in a session: from the moment a reply of the radio is on the
// line to the moment the program's next frame reaches the radio, taken from the emulator's
// frame log and summed over each read and write, as a share of the session's wire time. The
// window (its progress bar and status shown) and the session driver alone (as the command-line
// tool runs it) are measured against the emulator paced at 9600 baud, through a real
// pseudo-terminal. The goal is 1 % of the wire time or less. For the floor, the same exchanges
// are played by a bare loop that waits in poll() and writes frames made beforehand, without an
// event loop: what is left there is the pseudo-terminal's delivery and the two processes waking.
// The window's sessions are also timed whole, from the command to the result, as a ratio to their
// wire time: the window opens its port as each session starts, and that is paid there.
//
// Usage: qv540-bench-turnaround [RUNS]   (run it under Xvfb to paint on a real display)

#include "app/mainwindow.h"
#include "image/codec.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "widgets/desktop.h"
#include "widgets/messagebox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <fcntl.h>
#include <numeric>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr double ByteSeconds = 10.0 / 9600.0;

struct Session
{
    double turnaround = 0; // seconds, summed over the exchanges
    int exchanges = 0;
    int wireBytes = 0;
};

// The sessions of an emulator's log, in order: each from the wake-up to the end frame.
QList<Session> sessionsOf(const QString &logPath)
{
    QFile log(logPath);
    QList<Session> sessions;
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return sessions;
    double replyOnLine = -1;
    while (!log.atEnd()) {
        // "0.123456 program 52 00 10 40"
        const QList<QByteArray> fields = log.readLine().trimmed().split(' ');
        if (fields.size() < 3)
            continue;
        const double time = fields.at(0).toDouble();
        const bool fromProgram = fields.at(1) == "program";
        const int bytes = int(fields.size()) - 2;
        if (fromProgram && fields.at(2) == "50" && bytes == 7) // "PROGRAM": a session begins
            sessions.append(Session());
        if (sessions.isEmpty())
            continue;
        Session &session = sessions.last();
        session.wireBytes += bytes;
        if (fromProgram && replyOnLine >= 0) {
            session.turnaround += time - replyOnLine;
            ++session.exchanges;
        }
        replyOnLine = fromProgram ? -1 : time;
    }
    return sessions;
}

void report(const char *name, const QList<Session> &sessions)
{
    if (sessions.isEmpty())
        return;
    double turnaround = 0;
    double wire = 0;
    int exchanges = 0;
    for (const Session &session : sessions) {
        turnaround += session.turnaround;
        wire += session.wireBytes * ByteSeconds;
        exchanges += session.exchanges;
    }
    const qsizetype runs = sessions.size();
    std::printf("%-24s wire %.3f s  turnaround %6.2f ms  %5.3f ms an exchange  %.2f %% of the wire time  (%lld runs)\n",
                name, wire / runs, 1000 * turnaround / runs, 1000 * turnaround / exchanges, 100 * turnaround / wire,
                qlonglong(runs));
}

// Runs the loop until done() holds, at most 15 s; false on a time-out.
bool waitFor(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(15000, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

class Emulator
{
public:
    bool start(const QString &logPath)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(QV540_RADIO_SIM), {QStringLiteral("--log"), logPath});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead())
            return false;
        m_device = QString::fromLocal8Bit(m_process.readLine().trimmed());
        return true;
    }
    ~Emulator()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    const QString &device() const { return m_device; }

private:
    QProcess m_process;
    QString m_device;
};

// The window's sessions from the command to the result, in seconds: reads, then writes. The
// window opens its port when a session starts, which this includes.
struct WindowTimes
{
    QList<double> reads;
    QList<double> writes;
};

// Reads then writes through the window's own commands, as a user does.
bool runWindow(const QString &device, const QString &folder, int runs, WindowTimes &times)
{
    // The emulator is the only port: the machine's own serial devices are not looked at. The
    // sessions keep the program's own ticks.
    Desktop desktop = Desktop::real();
    desktop.machine.devices = [] { return QList<PortSlots::Device>(); };
    qputenv(PortSlots::EnvironmentVariable, device.toLocal8Bit());
    // A session that goes well asks nothing and says nothing.
    bool told = false;
    desktop.messageBoxes = [&told](QWidget *, const MessageBoxRequest &) {
        told = true;
        return MessageAnswer::Cancel;
    };
    MainWindow window(SettingsFile::locate(folder, folder), desktop);
    window.show();
    QAction *read = window.findChild<QAction *>(QStringLiteral("mnureadFre"));
    QAction *write = window.findChild<QAction *>(QStringLiteral("mnuwriteFre"));
    QElapsedTimer clock;
    double ended = 0;
    QObject::connect(&window.session().engine(), &ProtocolEngine::runningChanged, [&](bool running) {
        if (!running)
            ended = clock.nsecsElapsed() / 1e9;
    });
    for (int run = 0; run < runs; ++run) {
        for (QAction *command : {read, write}) {
            clock.start();
            command->trigger();
            // A session held the commands; they are back after its final status.
            if (command->isEnabled() || !waitFor([command] { return command->isEnabled(); }) || told)
                return false;
            (command == read ? times.reads : times.writes) << ended;
        }
    }
    return true;
}

// Reads then writes through the session driver alone.
bool runDriver(const QString &device, int runs)
{
    SessionDriver driver(SessionDriver::Ticks {}); // the program's own
    if (!driver.openPort(device, nullptr))
        return false;
    const RadioImage image = encodeImage(EditorState());
    driver.engine().setImageProvider([&image] { return image; });
    driver.engine().setWriteBandProvider([] { return 0; });
    ProtocolEngine &engine = driver.engine();
    for (int run = 0; run < runs; ++run) {
        bool finished = false;
        const auto done = [&finished] { finished = true; };
        const QMetaObject::Connection readDone = QObject::connect(&engine, &ProtocolEngine::readFinished, done);
        const QMetaObject::Connection writeDone = QObject::connect(&engine, &ProtocolEngine::writeFinished, done);
        for (const bool isRead : {true, false}) {
            finished = false;
            if (isRead)
                driver.startRead();
            else
                driver.startWrite(false);
            if (!waitFor([&finished] { return finished; }))
                return false;
            engine.abort(); // leave the final hold at once
        }
        QObject::disconnect(readDone);
        QObject::disconnect(writeDone);
    }
    driver.closePort();
    return true;
}

// The line as the bare loop uses it: a wait in poll() for each reply, one write a frame.
class BareLine
{
public:
    explicit BareLine(const QString &device) : m_fd(::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios settings {};
        if (m_fd >= 0 && tcgetattr(m_fd, &settings) == 0) {
            cfmakeraw(&settings);
            tcsetattr(m_fd, TCSANOW, &settings);
        }
    }
    ~BareLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    bool send(const QByteArray &frame)
    {
        return ::write(m_fd, frame.constData(), size_t(frame.size())) == frame.size();
    }
    // Waits for a reply of the given size, at most 2 s.
    bool expect(int size)
    {
        char buffer[256];
        for (int got = 0; got < size;) {
            pollfd readable {m_fd, POLLIN, 0};
            if (::poll(&readable, 1, 2000) != 1)
                return false;
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count <= 0)
                return false;
            got += int(count);
        }
        return true;
    }

private:
    int m_fd;
};

// Reads then writes by the bare loop: the floor under any program's turnaround.
bool runBare(const QString &device, int runs)
{
    BareLine line(device);
    if (!line.isOpen())
        return false;
    const QByteArray goOn(1, ProtocolEngine::GoOn);
    const QByteArray acknowledge(1, ProtocolEngine::Acknowledge);
    const QByteArray end(1, ProtocolEngine::End);
    QList<QByteArray> requests;
    for (int address = RadioImage::FirstAddress; address < ProtocolEngine::ReadEnd;
         address += ProtocolEngine::ReadBlockSize)
        requests << ProtocolEngine::readRequest(address);
    const RadioImage image = encodeImage(EditorState());
    QList<QByteArray> blocks;
    for (int address : ProtocolEngine::writeBlockAddresses(false))
        blocks << ProtocolEngine::writeBlock(address, image);
    constexpr int IdentitySize = 8; // the model, the band code and two zero bytes
    const auto handshake = [&] {
        return line.send(ProtocolEngine::wakeUpFrame()) && line.expect(1) && line.send(goOn)
            && line.expect(IdentitySize) && line.send(acknowledge) && line.expect(1);
    };
    for (int run = 0; run < runs; ++run) {
        if (!handshake())
            return false;
        for (const QByteArray &request : requests) {
            if (!line.send(request) || !line.expect(4 + ProtocolEngine::ReadBlockSize) || !line.send(acknowledge)
                || !line.expect(1))
                return false;
        }
        if (!line.send(end) || !handshake())
            return false;
        for (const QByteArray &block : blocks) {
            if (!line.send(block) || !line.expect(1))
                return false;
        }
        if (!line.send(end))
            return false;
        ::usleep(50'000);
    }
    return true;
}

void reportWall(const char *name, const QList<double> &seconds, double wire)
{
    if (seconds.isEmpty())
        return;
    const double mean = std::accumulate(seconds.cbegin(), seconds.cend(), 0.0) / double(seconds.size());
    std::printf("%-24s wire %.3f s  command to result %.3f s  ratio %.3f  (%lld runs)\n", name, wire, mean, mean / wire,
                qlonglong(seconds.size()));
}

// Splits a log's sessions into reads and writes, which alternate from a read.
void reportAlternating(const char *name, const QList<Session> &sessions)
{
    QList<Session> reads;
    QList<Session> writes;
    for (qsizetype i = 0; i < sessions.size(); ++i)
        (i % 2 ? writes : reads) << sessions.at(i);
    report(QByteArray(name).append(" read").constData(), reads);
    report(QByteArray(name).append(" write").constData(), writes);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir folder;

    const QString windowLog = folder.filePath(QStringLiteral("window.log"));
    WindowTimes windowTimes;
    const QString driverLog = folder.filePath(QStringLiteral("driver.log"));
    {
        Emulator radio;
        if (!radio.start(windowLog) || !runWindow(radio.device(), folder.path(), runs, windowTimes)) {
            std::fprintf(stderr, "the window's sessions failed\n");
            return 1;
        }
    }
    {
        Emulator radio;
        if (!radio.start(driverLog) || !runDriver(radio.device(), runs)) {
            std::fprintf(stderr, "the session driver's sessions failed\n");
            return 1;
        }
    }
    const QString bareLog = folder.filePath(QStringLiteral("bare.log"));
    {
        Emulator radio;
        if (!radio.start(bareLog) || !runBare(radio.device(), runs)) {
            std::fprintf(stderr, "the bare loop's sessions failed\n");
            return 1;
        }
    }
    reportAlternating("window", sessionsOf(windowLog));
    reportAlternating("session driver", sessionsOf(driverLog));
    reportAlternating("bare loop (floor)", sessionsOf(bareLog));
    // The wire time of the window's first read and write, which alternate from a read.
    const QList<Session> windowSessions = sessionsOf(windowLog);
    if (windowSessions.size() >= 2) {
        reportWall("window read", windowTimes.reads, windowSessions.at(0).wireBytes * ByteSeconds);
        reportWall("window write", windowTimes.writes, windowSessions.at(1).wireBytes * ByteSeconds);
    }
    return 0;
}
