/*
 * Emulates a radio answering a programming tool over a pseudo-terminal. Bytes read from the master
 * side get a simulated wire arrival time and are appended to the input. A state machine (Idle,
 * Woken, Identified, Programming) then parses them frame by frame and answers each one. Replies
 * pass through fault injection and are split into timed pieces on a queue. flushDue writes the
 * pieces that are due and rearms a single-shot timer for the rest. m_input and m_arrivals must
 * stay the same length, because consume trims both and answer looks up the arrival of a frame's
 * last byte.
 */
#include "radiosimulator.h"

#include "image/layout.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace {

const QByteArray WakeUp = QByteArrayLiteral("PROGRAM");
constexpr char GoOn = 0x02;
constexpr char Acknowledge = 0x06;
constexpr char End = 'E';
constexpr int HeaderSize = 4;                 // mark, address high, address low, length
// In nanoseconds of m_clock, so unpaced pieces of one reply go out 2 ms apart.
constexpr qint64 UnpacedPieceGap = 2'000'000; // keeps split pieces apart without pacing

// Length is truncated to one byte and the address is split big-endian; for example, address 0x0123
// gives bytes 0x01 then 0x23.
QByteArray header(char mark, int address, int length)
{
    QByteArray bytes;
    bytes.append(mark).append(char(address >> 8)).append(char(address & 0xFF)).append(char(length));
    return bytes;
}

// The quint8 casts stop bytes of 0x80 and above from sign-extending; the caller must hold at least
// three bytes.
int addressAt(const QByteArray &bytes)
{
    return (quint8(bytes.at(1)) << 8) | quint8(bytes.at(2));
}

} // namespace

RadioSimulator::RadioSimulator(QByteArray memory, QObject *parent) : QObject(parent), m_memory(std::move(memory))
{
    // Pads a short image with 0xFF, or truncates a long one, so every offset below MemorySize is
    // valid.
    m_memory.resize(MemorySize, char(0xFF));
    m_clock.start();
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_writeTimer, &QTimer::timeout, this, &RadioSimulator::flushDue);
}

RadioSimulator::~RadioSimulator()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

// error must be non-null when a step fails. A master opened before a later failure stays in
// m_master and is closed by the destructor.
bool RadioSimulator::open(QString *error)
{
    auto failed = [error](const char *step) {
        *error = QStringLiteral("%1: %2").arg(QLatin1StringView(step), QString::fromLocal8Bit(strerror(errno)));
        return false;
    };
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return failed("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return failed("grantpt");
    const char *name = ptsname(m_master);
    if (!name)
        return failed("ptsname");
    m_devicePath = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return failed("open");
    termios settings {};
    if (tcgetattr(m_slave, &settings) == 0) {
        // Raw mode stops the slave side from echoing or translating bytes, so the program sees
        // only the radio's bytes.
        cfmakeraw(&settings);
        tcsetattr(m_slave, TCSANOW, &settings);
    }
    // Non-blocking, so the single read in readAvailable returns whatever is there instead of
    // waiting.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RadioSimulator::readAvailable);
    return true;
}

void RadioSimulator::readAvailable()
{
    char buffer[4096];
    const ssize_t count = ::read(m_master, buffer, sizeof buffer);
    // Bytes that arrive while the radio is not listening are still read, so they do not pile up,
    // and then dropped.
    if (count <= 0 || !m_listening)
        return;
    // The bytes went onto the wire one after another once it was free.
    const qint64 now = m_clock.nsecsElapsed();
    // Each byte follows the previous one once the wire is free. At 9600 baud a byte takes
    // 1,041,666 ns, so three bytes on an idle wire arrive at now plus about 1.04, 2.08 and 3.12
    // ms.
    qint64 arrival = std::max(now, m_inputFreeAt);
    for (ssize_t i = 0; i < count; ++i) {
        arrival += m_byteNanoseconds;
        m_arrivals.push_back(arrival);
    }
    m_inputFreeAt = arrival;
    m_input.append(buffer, count);
    parse();
}

void RadioSimulator::parse()
{
    // Stops when a handler needs more bytes, or when a cut-off turned listening off partway
    // through.
    while (m_listening && !m_input.isEmpty()) {
        const bool progressed = m_state == State::Idle ? parseStart() : parseSession();
        if (!progressed)
            return;
    }
}

// Waits for the wake-up text; whatever comes before it is noise.
bool RadioSimulator::parseStart()
{
    const qsizetype at = m_input.indexOf(WakeUp);
    if (at < 0) {
        // Keeps the last WakeUp.size()-1 bytes, which may begin a wake-up text split across reads.
        // With 10 unmatched bytes and a 7-byte text, 4 are dropped and 6 kept.
        consume(std::max<qsizetype>(0, m_input.size() - (WakeUp.size() - 1)));
        return false;
    }
    consume(at);
    m_state = State::Woken;
    m_session = {};
    m_readBytes.reset();
    // Consumes the wake-up text itself and acknowledges it from the arrival of its last byte.
    answer(QByteArray(1, Acknowledge), WakeUp.size());
    return true;
}

bool RadioSimulator::parseSession()
{
    const char first = m_input.at(0);
    // A wake-up text, or a prefix of one at the end of the buffer, restarts the session. A prefix
    // waits for more bytes; a whole text goes back to Idle unconsumed, so that parseStart finds
    // it.
    if (first == WakeUp.at(0) && WakeUp.startsWith(m_input.left(WakeUp.size()))) {
        if (m_input.size() < WakeUp.size())
            return false;
        m_state = State::Idle; // the program starts over
        return true;
    }
    if (first == End) {
        take(1);
        endSession();
        return true;
    }
    // The identity is given only right after the wake-up.
    if (m_state == State::Woken && first == GoOn) {
        m_state = State::Identified;
        m_session.identified = true;
        answer(identity(), 1);
        return true;
    }
    if ((m_state == State::Identified || m_state == State::Programming) && first == Acknowledge) {
        m_state = State::Programming;
        m_session.dataPhase = true;
        answer(QByteArray(1, Acknowledge), 1);
        return true;
    }
    if (m_state == State::Programming && (first == 'R' || first == 'W')) {
        if (m_input.size() < HeaderSize)
            return false;
        const int address = addressAt(m_input);
        // Frames are a mark, a big-endian address and a one-byte length; a read is answered with a
        // 'W' header and the data.
        const int length = quint8(m_input.at(3));
        if (first == 'R') {
            answer(readData(address, length), HeaderSize);
            return true;
        }
        return writeBlock(HeaderSize + length, address, length);
    }
    consume(1); // not what the radio expects here
    return true;
}

void RadioSimulator::endSession()
{
    m_state = State::Idle;
    // The session is reset before the signal, so a receiver that starts a new session begins
    // clean.
    Session session = std::exchange(m_session, {});
    // True only when every memory byte was read in this session.
    session.wholeMemoryRead = m_readBytes.all();
    m_readBytes.reset();
    emit sessionEnded(session);
    // Checked after the signal, whose receiver may have swapped the radio meanwhile.
    if (m_cutOffAfter >= 0 && session.blocksWritten > 0)
        cutOff();
}

// A write block of frameEnd bytes; false while it has not all arrived.
bool RadioSimulator::writeBlock(qsizetype frameEnd, int address, int length)
{
    if (m_input.size() < frameEnd)
        return false;
    if (m_session.blocksWritten == 0)
        emit writeStarted();
    // With cutOffNextWrite(2), blocks 0 and 1 are stored and acknowledged and the third is dropped
    // unanswered. With 0, even the first is dropped, after writeStarted.
    if (m_session.blocksWritten == m_cutOffAfter) {
        take(frameEnd); // it went down the cable, but the radio never took it
        cutOff();
        return true;
    }
    writeData(address, m_input.mid(HeaderSize, length));
    ++m_session.blocksWritten;
    answer(QByteArray(1, Acknowledge), frameEnd);
    return true;
}

void RadioSimulator::cutOff()
{
    // Cleared first, so the cut happens once and endSession does not repeat it.
    m_cutOffAfter = -1;
    setListening(false);
    emit fellSilent();
}

void RadioSimulator::setMemory(QByteArray memory)
{
    m_memory = std::move(memory);
    m_memory.resize(MemorySize, char(0xFF));
    // memoryChanged now reports only writes into this memory.
    m_changed = false;
}

void RadioSimulator::setListening(bool listening)
{
    m_listening = listening;
    m_state = State::Idle;
    m_session = {};
    m_readBytes.reset();
    m_input.clear();
    m_arrivals.clear();
    m_pending.clear();
    m_writeTimer.stop();
    // Queued replies are discarded, so the next reply is not held back by bytes that never went
    // out.
    m_outputFreeAt = std::min(m_outputFreeAt, m_clock.nsecsElapsed()); // nothing more goes out of what was sent
}

void RadioSimulator::take(qsizetype frameEnd)
{
    log("program", m_input.left(frameEnd));
    consume(frameEnd);
}

// Answers the frame that makes up the first frameEnd bytes of the input.
void RadioSimulator::answer(const QByteArray &frameReply, qsizetype frameEnd)
{
    // Read before take, which removes this frame's arrival times.
    const qint64 received = m_arrivals.at(frameEnd - 1);
    take(frameEnd);
    // Once silent, frames are still consumed but not answered or counted.
    if (m_faults.silentAfter >= 0 && m_replies >= m_faults.silentAfter)
        return;
    // Replies are numbered from 1 before the faults are checked, matching the counts in Faults.
    ++m_replies;
    const QByteArray reply = withFaults(frameReply);
    // A one-byte acknowledge that lost its byte sends nothing but still counts as a reply.
    if (reply.isEmpty())
        return;
    const int piece = m_faults.split > 0 ? m_faults.split : int(reply.size());
    // Paced, the reply starts when both the frame has arrived and the outbound wire is free. Each
    // piece is due after its own wire time, so a one-byte acknowledge is due 1,041,666 ns after
    // the frame's last byte at 9600 baud.
    qint64 due = m_paced ? std::max(received, m_outputFreeAt) : m_clock.nsecsElapsed();
    for (qsizetype at = 0; at < reply.size(); at += piece) {
        const QByteArray bytes = reply.mid(at, piece);
        due += m_paced ? bytes.size() * m_byteNanoseconds : (at > 0 ? UnpacedPieceGap : 0);
        // Only the last piece carries the whole reply, so the reply is logged once, when it is
        // complete.
        schedule(due, bytes, at + piece >= reply.size() ? reply : QByteArray());
    }
    m_outputFreeAt = due;
}

QByteArray RadioSimulator::withFaults(QByteArray reply) const
{
    if (m_replies == m_faults.missingByteAt)
        reply.chop(1);
    if (m_replies == m_faults.extraByteAt)
        reply.append('\0');
    return reply;
}

// One line a frame: seconds since the start (to the microsecond, so that the program's own
// turnaround between a reply and its next frame can be measured), who sent it, its bytes in
// hexadecimal.
void RadioSimulator::log(const char *sender, const QByteArray &frame)
{
    if (!m_log)
        return;
    const QString line = QStringLiteral("%1 %2 %3\n")
                             .arg(m_clock.nsecsElapsed() / 1e9, 0, 'f', 6)
                             .arg(QLatin1StringView(sender), QString::fromLatin1(frame.toHex(' ').toUpper()));
    m_log->write(line.toLatin1());
    m_log->flush(); // tests read it while the emulator runs
}

void RadioSimulator::consume(qsizetype count)
{
    m_input.remove(0, count);
    // Trims arrival times in step with the input.
    m_arrivals.erase(m_arrivals.begin(), m_arrivals.begin() + count);
}

QByteArray RadioSimulator::identity() const
{
    // The configured band code overrides the one stored in memory.
    const quint8 code = m_bandCode.value_or(quint8(m_memory.at(Layout::BandCode)));
    QByteArray bytes = QByteArrayLiteral("QVX54") + char(code) + QByteArray(2, '\0');
    // The stray fault puts a zero byte ahead of the identity.
    return m_faults.strayByte ? QByteArray(1, '\0') + bytes : bytes;
}

QByteArray RadioSimulator::readData(int address, int length)
{
    // Counted over the whole run, including requests answered by a fault.
    ++m_readRequests;
    if (m_readRequests == m_faults.ackForDataAt)
        return QByteArray(1, Acknowledge);
    // Radio address 0x0010 is memory offset 0. A read at 0x0400 of 16 bytes covers offsets 1008 to
    // 1023, while addresses beyond 0x040F read as 0xFF.
    const int offset = address - 0x0010;
    QByteArray data(length, char(0xFF));
    for (int i = 0; i < length; ++i) {
        if (offset + i >= 0 && offset + i < MemorySize) {
            data[i] = m_memory.at(offset + i);
            m_readBytes.set(offset + i);
        }
    }
    // The wrong-address fault echoes the block that follows the requested one.
    const int echoed = m_readRequests == m_faults.wrongAddressAt ? address + length : address;
    return header('W', echoed, length) + data;
}

void RadioSimulator::writeData(int address, const QByteArray &data)
{
    const int offset = address - 0x0010;
    // Bytes outside memory are ignored; m_changed is set whenever a byte lands, even with an
    // unchanged value.
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (offset + i >= 0 && offset + i < MemorySize) {
            m_memory[offset + i] = data.at(i);
            m_changed = true;
        }
    }
}

void RadioSimulator::schedule(qint64 due, const QByteArray &bytes, const QByteArray &completedReply)
{
    m_pending.push_back({due, bytes, completedReply});
    // Flushed at once, so a piece that is already due goes out without waiting for the timer.
    flushDue();
}

void RadioSimulator::flushDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    // Writes front pieces whose time has passed and stops at the first that is not due yet.
    while (!m_pending.empty() && m_pending.front().due <= now) {
        const QByteArray &bytes = m_pending.front().bytes;
        // Nobody may be listening: what the line cannot take is lost, as on a real line.
        [[maybe_unused]] const ssize_t written = ::write(m_master, bytes.constData(), size_t(bytes.size()));
        if (!m_pending.front().completedReply.isEmpty()) {
            m_lastReplyAt = now;
            log("radio", m_pending.front().completedReply);
        }
        m_pending.pop_front();
    }
    if (m_pending.empty())
        return;
    const qint64 wait = m_pending.front().due - now;
    // Rounds up to whole milliseconds so the timer never fires early: 1,041,666 ns waits 2 ms.
    m_writeTimer.start(int((wait + 999'999) / 1'000'000));
}
