#pragma once

#include "link/portslots.h"
#include "link/sessiondriver.h"

#include <QObject>

// Finds the radio: the slots of a table in turn, one at a time, with the handshake alone
// (wake-up, identity, end frame; never a read or a write), until a QV-540 answers. It returns at
// once and reports each slot as the search passes it, so that a window never waits; a
// command-line tool runs an event loop until finished(). It talks through a session of its own,
// so that a lent session (the window's) shows and says nothing of the ports that stay silent:
// the lent session's port is closed meanwhile and then holds the port where the radio answered,
// or else the port it held before.
class RadioFinder : public QObject
{
    Q_OBJECT

public:
    // A slot of the search's plan: tried, or skipped with why (slot.problem).
    struct Step
    {
        PortSlots::Entry slot;
        bool tried = false;
    };
    // Which slots a search takes, in the table's order: the one rule of both programs. A slot
    // without a device is no port and is left out. The port the lent session holds (held) is
    // tried, since only its holder kept a probe from opening it; any other slot is tried when
    // its probe found it usable and skipped, with the probe's reason, when not.
    static QList<Step> plan(const QList<PortSlots::Entry> &table, const QString &held = {});

    // Whether the search ends at the first slot where a QV-540 answers (the port dialog), or
    // asks on every slot of the plan (a report of which ports have a radio now).
    enum class Extent { FirstRadio, EverySlot };

    // How a slot tried and passed over ended.
    enum class Outcome {
        Skipped,  // it could not be tried: slot.problem says why
        Silent,   // no QV-540 answered, or it answered wrongly
        PortLost, // the port went away during the handshake
        Answered, // a QV-540 answered (EverySlot only; the first radio otherwise ends the search)
    };

    struct Result
    {
        int found = 0;                   // the (first) slot where a QV-540 answered, 0 when none did
        quint8 bandCode = 0;             // the band code of its identity
        QList<PortSlots::Entry> skipped; // the slots that could not be tried, with why
    };

    // ticks: the intervals of the search's own session. lent: a session whose port the search
    // borrows and gives back; none for a program without one.
    explicit RadioFinder(SessionDriver::Ticks ticks, SessionDriver *lent = nullptr, QObject *parent = nullptr);

    void start(const QList<PortSlots::Entry> &table, Extent extent = Extent::FirstRadio);
    // Stops the search, telling a radio in the handshake to leave programming mode; the lent
    // session gets its port back and finished() reports no radio.
    void abort();
    bool isRunning() const { return m_running; }

signals:
    void trying(const PortSlots::Entry &slot);
    // A slot of the plan passed over, in the table's order; bandCode: that of an Answered one.
    void passed(const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode = 0);
    void finished(const RadioFinder::Result &result);

private:
    void tryNext();
    void skip(PortSlots::Entry slot, const PortSlots::Problem &problem);
    void passOver(Outcome outcome, quint8 bandCode = 0);
    void finish(int found, quint8 bandCode = 0);

    SessionDriver *m_lent;
    SessionDriver m_probe;
    QList<Step> m_left;
    QList<PortSlots::Entry> m_skipped;
    PortSlots::Entry m_current;
    QString m_previous; // the lent session's port before the search
    bool m_running = false;
    Extent m_extent = Extent::FirstRadio;
    int m_found = 0; // EverySlot: the first slot where a QV-540 answered
    QString m_foundDevice;
    quint8 m_foundBandCode = 0;
};
