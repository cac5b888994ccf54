#pragma once

#include "link/protocolengine.h"
#include "link/seriallink.h"

#include <QObject>
#include <QTimer>

// A programming session without widgets: the protocol engine, the serial link and the two
// timers that drive it (session timer 500 ms, blink timer 200 ms). The window, the command-line
// tool and the end-to-end tests use it; they watch engine()'s signals for everything a session
// shows and answer its band question.
class SessionDriver : public QObject
{
    Q_OBJECT

public:
    enum class StartResult {
        Started,
        PortNotOpen, // show SessionMessage::PortNotOpen
        Busy,        // a session or its final hold still runs
    };

    static constexpr int SessionInterval = 500; // ms, the session timer
    static constexpr int BlinkInterval = 200;   // ms, the blink timer

    // The timers' intervals in milliseconds, given to a driver when it is made. The program keeps
    // the intervals above; the tests shorten them, so that a silent radio's time-out (six session
    // ticks) and a result's hold (ten blink ticks) pass in a fraction of a second.
    struct Ticks
    {
        int session = SessionInterval;
        int blink = BlinkInterval;
    };
    // The session tick in milliseconds of qv540-cli, which the tests start as a process; read by
    // its main(). Not a user option.
    static constexpr char TestTickVariable[] = "QV540_TEST_SESSION_TICK_MS";
    // How long a program about to end waits for its last frames to leave: the radio must get
    // the end frame, or it stays in programming mode.
    static constexpr int FlushTimeout = 2000; // ms

    // A driver on the program's own intervals.
    explicit SessionDriver(QObject *parent = nullptr);
    explicit SessionDriver(Ticks ticks, QObject *parent = nullptr);

    Ticks ticks() const { return {m_sessionTimer.interval(), m_blinkTimer.interval()}; }
    // New intervals for the sessions that start from now on: a poll for a radio waits less long
    // for an answer than a session does.
    void setTicks(Ticks ticks);

    ProtocolEngine &engine() { return m_engine; }
    const ProtocolEngine &engine() const { return m_engine; }
    SerialLink &link() { return m_link; }

    bool openPort(const QString &device, QString *error = nullptr) { return m_link.open(device, error); }
    // Closing the port ends a running session first, telling the radio to leave programming.
    void closePort();
    bool isPortOpen() const { return m_link.isOpen(); }

    StartResult startRead();
    StartResult startWrite(bool debugUnlocked);
    StartResult startDetect();
    void abort() { m_engine.abort(); }
    // Whether the session that ended last lost its port (the device vanished: a cable pulled)
    // rather than heard nothing or garbage from the radio. Both end in the engine's
    // communicationError; this tells them apart.
    bool portLost() const { return m_portLost; }

private:
    StartResult started(bool accepted) const;
    static void run(QTimer &timer, bool active);

    ProtocolEngine m_engine;
    SerialLink m_link;
    QTimer m_sessionTimer; // ends a silent session
    QTimer m_blinkTimer;   // blinks the status, ends the final hold
    bool m_portLost = false;
};
