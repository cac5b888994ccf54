#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <bitset>
#include <deque>
#include <optional>

class QFile;
class QSocketNotifier;

// The radio's side of a programming session, on the master side of a pseudo-terminal. Replies
// are paced as on an 8N1 wire of 9600 baud, or another rate: a reply is written when its last byte would have
// arrived, and the bytes the program sends are charged their wire time before the radio answers,
// since a pseudo-terminal delivers them at once.
class RadioSimulator : public QObject
{
    Q_OBJECT

public:
    static constexpr int MemorySize = 1024; // radio addresses 0x0010 to 0x040F
    static constexpr int DefaultBaud = 9600;

    // Replies and read requests are counted from 1 over the emulator's whole run; 0 turns a
    // fault off.
    struct Faults
    {
        int silentAfter = -1;   // answer this many frames, then nothing; -1: always answer
        bool strayByte = false; // a byte before the identity
        int split = 0;          // write replies in pieces of this many bytes; 0: whole
        int ackForDataAt = 0;   // answer this read request with an acknowledge
        int wrongAddressAt = 0; // answer this read request with the next block
        int missingByteAt = 0;  // this reply lacks its last byte
        int extraByteAt = 0;    // this reply has one byte more at its end
    };

    // What the program did in one session, told when its end frame arrives.
    struct Session
    {
        bool identified = false; // the radio gave its identity
        bool dataPhase = false;  // the program went on with the acknowledge that opens a read or write
        bool wholeMemoryRead = false;
        int blocksWritten = 0;

        // The program only asked who is there: how it polls for a radio.
        bool handshakeOnly() const { return identified && !dataPhase; }
    };

    explicit RadioSimulator(QByteArray memory, QObject *parent = nullptr);
    ~RadioSimulator() override;

    // Creates the pseudo-terminal; false with the reason in error when it cannot.
    bool open(QString *error);
    QString devicePath() const { return m_devicePath; }

    void setPaced(bool paced) { m_paced = paced; }
    // The line's rate; a slow one keeps a session running long enough to try things beside it.
    void setBaud(int baud) { m_byteNanoseconds = 10'000'000'000 / baud; } // start, 8 data, stop bits
    void setBandCode(std::optional<quint8> code) { m_bandCode = code; }
    void setFaults(const Faults &faults) { m_faults = faults; }
    // Logs every frame in each direction, one line each, to an open file: a frame from the
    // program when the emulator has read it, a reply when its last byte has gone onto the line.
    void setLog(QFile *log) { m_log = log; }

    const QByteArray &memory() const { return m_memory; }
    bool memoryChanged() const { return m_changed; }
    // Another radio's memory, as when radios are swapped on the cable.
    void setMemory(QByteArray memory);

    // A radio that does not listen (taken off the cable, or dead) takes nothing in and answers
    // nothing; what it was still sending is lost. It listens again from a clean start.
    void setListening(bool listening);
    bool isListening() const { return m_listening; }
    // The next session that writes has its first `blocks` blocks acknowledged and stored, then the
    // radio stops listening, as when its cable comes loose; a write of no more blocks ends whole
    // and the radio stops listening at its end frame. Either way fellSilent() tells. -1: no cut.
    void cutOffNextWrite(int blocks) { m_cutOffAfter = blocks; }
    // Since the last byte of the last reply went onto the line; from the start before any reply.
    qint64 msSinceLastReply() const { return (m_clock.nsecsElapsed() - m_lastReplyAt) / 1'000'000; }

signals:
    // The program ended a session with its end frame.
    void sessionEnded(const RadioSimulator::Session &session);
    // The first block of a write has arrived, before it is stored.
    void writeStarted();
    // A cut-off write has made the radio stop listening.
    void fellSilent();

private:
    enum class State { Idle, Woken, Identified, Programming };

    void readAvailable();
    void parse();
    bool parseStart();
    bool parseSession();
    void endSession();
    bool writeBlock(qsizetype frameEnd, int address, int length);
    void cutOff();
    void take(qsizetype frameEnd); // a frame from the program, logged and consumed
    void answer(const QByteArray &reply, qsizetype frameEnd);
    QByteArray withFaults(QByteArray reply) const;
    void log(const char *sender, const QByteArray &frame);
    void consume(qsizetype count);
    QByteArray identity() const;
    QByteArray readData(int address, int length);
    void writeData(int address, const QByteArray &data);
    void schedule(qint64 due, const QByteArray &bytes, const QByteArray &completedReply = {});
    void flushDue();

    QByteArray m_memory;
    bool m_changed = false;
    bool m_paced = true;
    qint64 m_byteNanoseconds = 10'000'000'000 / DefaultBaud;
    std::optional<quint8> m_bandCode;
    Faults m_faults;
    bool m_listening = true;
    int m_cutOffAfter = -1;

    int m_master = -1;
    int m_slave = -1; // held open so that the master never sees the line hang up
    QString m_devicePath;
    QSocketNotifier *m_notifier = nullptr;

    State m_state = State::Idle;
    Session m_session;
    std::bitset<MemorySize> m_readBytes; // of the memory, in this session
    QByteArray m_input;
    std::deque<qint64> m_arrivals; // when each byte of m_input would have arrived on the wire
    int m_replies = 0;
    int m_readRequests = 0;
    QFile *m_log = nullptr;

    QElapsedTimer m_clock;
    qint64 m_inputFreeAt = 0;  // the inbound wire is busy until then
    qint64 m_outputFreeAt = 0; // the outbound wire is busy until then
    qint64 m_lastReplyAt = 0;
    struct Pending
    {
        qint64 due;
        QByteArray bytes;
        QByteArray completedReply; // the reply whose last piece these bytes are, logged when written
    };
    std::deque<Pending> m_pending;
    QTimer m_writeTimer;
};
