/*
 * Searches a table of port slots for a radio, one port at a time, through its own session, whose
 * engine signals drive each next step. start() plans the slots, closes the lent session's port and
 * calls tryNext(), which reports untried slots as skipped and opens the next port for a handshake.
 * Each answer or error closes the probe port and then either finishes or moves on. finish() clears
 * the running flag, gives the lent session a port and reports the result.
 */
#include "link/radiofinder.h"

#include <QTimer>

QList<RadioFinder::Step> RadioFinder::plan(const QList<PortSlots::Entry> &table, const QString &held)
{
    QList<Step> steps;
    for (const PortSlots::Entry &slot : table) {
        if (slot.device.isEmpty())
            continue;
        // A slot is tried when its probe found it usable or when it is the lent session's own
        // port; tryNext() only reports the others as skipped.
        steps.append({slot, slot.usable || PortSlots::sameDevice(slot.device, held)});
    }
    return steps;
}

RadioFinder::RadioFinder(SessionDriver::Ticks ticks, SessionDriver *lent, QObject *parent)
    : QObject(parent)
    , m_lent(lent)
    , m_probe(ticks)
{
    ProtocolEngine &engine = m_probe.engine();
    // The port is let go once the engine has returned from its signal.
    connect(&engine, &ProtocolEngine::detectFinished, this, [this](quint8 bandCode) {
        // The m_running check drops an answer that is handled after abort() or an earlier
        // finish().
        QTimer::singleShot(0, this, [this, bandCode] {
            if (!m_running)
                return;
            m_probe.closePort();
            if (m_extent == Extent::FirstRadio) {
                finish(m_current.number, bandCode);
                return;
            }
            // Only the first answering slot is kept, so EverySlot reports the lowest table slot
            // with a radio; later answers appear only through passed().
            if (!m_found) {
                m_found = m_current.number;
                m_foundDevice = m_current.device;
                m_foundBandCode = bandCode;
            }
            passOver(Outcome::Answered, bandCode);
        });
    });
    connect(&engine, &ProtocolEngine::communicationError, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!m_running)
                return;
            // Read before closing, so the outcome tells a vanished device from a silent radio.
            const Outcome outcome = m_probe.portLost() ? Outcome::PortLost : Outcome::Silent;
            m_probe.closePort();
            passOver(outcome);
        });
    });
}

void RadioFinder::start(const QList<PortSlots::Entry> &table, Extent extent)
{
    if (m_running)
        return;
    m_extent = extent;
    m_found = 0;
    m_foundBandCode = 0;
    m_skipped.clear();
    m_previous = m_lent && m_lent->isPortOpen() ? m_lent->link().device() : QString();
    m_left = plan(table, m_previous);
    m_running = true;
    if (m_lent)
        m_lent->closePort(); // the port it holds is tried too, by the search's own session
    tryNext();
}

void RadioFinder::tryNext()
{
    while (m_running && !m_left.isEmpty() && !m_left.first().tried) {
        const PortSlots::Entry slot = m_left.takeFirst().slot;
        skip(slot, slot.problem);
    }
    if (!m_running)
        return;
    if (m_left.isEmpty()) {
        finish(m_found, m_foundBandCode);
        return;
    }
    m_current = m_left.takeFirst().slot;
    emit trying(m_current);
    QString error;
    // A failed open or start skips the slot, and the next try is queued, so each failing slot
    // returns to the event loop first.
    if (!m_probe.openPort(m_current.device, &error) || m_probe.startDetect() != SessionDriver::StartResult::Started) {
        m_probe.closePort();
        // What holds it or forbids it now, as the probe before the search would have said.
        PortSlots::Problem problem = PortSlots::probeDevice(m_current.device);
        if (problem.isNone())
            problem = {PortSlots::Problem::Kind::Other, std::nullopt, error};
        skip(m_current, problem);
        QTimer::singleShot(0, this, &RadioFinder::tryNext);
    }
}

void RadioFinder::skip(PortSlots::Entry slot, const PortSlots::Problem &problem)
{
    slot.problem = problem;
    slot.usable = false;
    m_skipped << slot;
    emit passed(slot, Outcome::Skipped);
}

void RadioFinder::passOver(Outcome outcome, quint8 bandCode)
{
    emit passed(m_current, outcome, bandCode);
    tryNext();
}

void RadioFinder::abort()
{
    if (!m_running)
        return;
    m_probe.closePort();
    finish(0);
}

void RadioFinder::finish(int found, quint8 bandCode)
{
    m_running = false;
    // No radio found gives back m_previous; FirstRadio stops on the answering slot, so
    // m_current.device is its port, while EverySlot has moved past it and uses m_foundDevice.
    const QString device = !found ? m_previous : m_extent == Extent::EverySlot ? m_foundDevice : m_current.device;
    if (m_lent && !device.isEmpty())
        m_lent->openPort(device);
    emit finished({found, bandCode, m_skipped});
}
