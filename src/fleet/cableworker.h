#pragma once

#include "fleet/fleetplan.h"
#include "fleet/fleetrow.h"
#include "link/sessiondriver.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <optional>

class FleetJob;

// Where a cable of a fleet job stands, as its line in a job view says it.
struct CableStatus
{
    enum class State {
        WaitingForCable, // the device is not there
        Unavailable,     // it cannot be opened: problem says why (another program holds it, say)
        WaitingForRadio,
        Reading,
        Writing,      // percent
        Verifying,    // percent
        NotAnswering, // a radio answered, then fell silent: asked again until it is given up
        TakeOff,      // done: row; the radio may be taken off
        Failed,       // row says why; the cable waits for the next radio
        Held,         // row says why the radio was left as it is (wrong band, verify failed): take it off
        Stopped,
    };
    State state = State::WaitingForCable;
    int percent = 0;
    int row = 0;
    PortSlots::Problem problem;
};

// The radio on a cable now, from its first answer to its row.
struct RadioOnCable
{
    QDateTime started;
    QElapsedTimer clock;
    QElapsedTimer sinceAnswer; // since its last session completed: it is given up after a while
    RadioImage before;
    Fingerprint fingerprint;
    QString keptCopy;
    const FleetProgramming *programming = nullptr;
    int closesRow = 0;
    int retries = 0;
    bool written = false;        // a write sent all its blocks
    bool readBackFailed = false; // the session that failed was the read back, asked again as such
};

// One cable of a fleet job: waits for a radio, reads and keeps it, writes it when it needs it,
// reads back what was written, logs a row, then waits for the radio to go before the next. Every
// step is a session of its own on the cable's session driver, driven by events; nothing waits.
class CableWorker : public QObject
{
    Q_OBJECT

public:
    CableWorker(FleetJob &job, int index, const FleetTiming &timing, QObject *parent = nullptr);

    void start();
    // Ends whatever runs, telling a radio to leave programming mode; a write cut short is logged.
    void stop();
    const CableStatus &status() const { return m_status; }
    // Whether the worker is between radios, so that a job that has done its count may end.
    bool isBetweenRadios() const { return !m_radio; }

signals:
    void statusChanged(const CableStatus &status);
    void stopped();

private:
    enum class Step { None, Poll, Read, Write, Verify };
    enum class Waiting { ForRadio, ForRemoval, ForRecovery };

    void openCable();
    void poll();
    void schedulePoll();
    void pollAnswered();
    void pollFailed();
    void radioArrived();
    void beginRadio();
    void startRead();
    void readDone(const RadioImage &image, int band);
    void recognise(const RadioImage &image, int band);
    void startWrite();
    void writeDone();
    void verifyDone(const RadioImage &image, int band);
    void sessionFailed();
    void bandRefusedMidWrite();
    void giveUp();
    void finishRadio(FleetRow row, CableStatus::State shown, Waiting next);
    FleetRow rowFor(FleetResult result, const FleetNote &note) const;
    FleetRow busyRow() const;
    void cableLost();
    void setStatus(CableStatus::State state, int percent = 0, int row = 0, PortSlots::Problem problem = {});
    void startSession(Step step);

    FleetJob &m_job;
    int m_index;
    FleetTiming m_timing;
    SessionDriver m_driver;
    QTimer m_timer; // the next poll or the next try to open the cable
    Step m_step = Step::None;
    Waiting m_waiting = Waiting::ForRadio;
    int m_silentPolls = 0;
    bool m_running = false;
    std::optional<RadioOnCable> m_radio;
    CableStatus m_status;
    QElapsedTimer m_pollClock;
};
