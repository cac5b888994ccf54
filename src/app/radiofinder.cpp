/*
 * Runs the search as a queue of slots. start splits the table into the ports to try and those
 * other programs hold, closes the window's port and calls tryNext. tryNext opens the next port on
 * the private probe session and starts the handshake. The engine's detectFinished ends the search
 * at the current slot, while communicationError or a failed open moves on to the next one. finish
 * gives the window's session a port again and reports the result.
 */
#include "app/radiofinder.h"

#include <QTimer>

RadioFinder::RadioFinder(SessionDriver &windowSession, QObject *parent) : QObject(parent), m_window(windowSession)
{
    ProtocolEngine &engine = m_probe.engine();
    // The port is let go once the engine has returned from its signal.
    connect(&engine, &ProtocolEngine::detectFinished, this, [this] {
        // Deferred by a zero timer so that the port is closed only after the engine has returned
        // from its signal. The m_running check drops a result that arrives after abort or finish.
        QTimer::singleShot(0, this, [this] {
            if (!m_running)
                return;
            m_probe.closePort();
            finish(m_current.number);
        });
    });
    connect(&engine, &ProtocolEngine::communicationError, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!m_running)
                return;
            m_probe.closePort();
            tryNext();
        });
    });
}

void RadioFinder::start(const QList<PortSlots::Slot> &table)
{
    if (m_running)
        return;
    m_left.clear();
    m_skipped.clear();
    m_previous = m_window.isPortOpen() ? m_window.link().device() : QString();
    for (const PortSlots::Slot &slot : table) {
        // The window's own port is tried even when not marked usable, since the window holds it
        // until the closePort below. Devices are compared in canonical form.
        if (slot.usable || PortSlots::canonicalDevice(slot.device) == PortSlots::canonicalDevice(m_previous))
            m_left << slot;
        else if (slot.problem.kind == PortSlots::Problem::Kind::InUse)
            m_skipped << slot;
    }
    m_running = true;
    m_window.closePort(); // the port it holds is tried too, by the search's own session
    tryNext();
}

void RadioFinder::tryNext()
{
    if (!m_running)
        return;
    if (m_left.isEmpty()) {
        finish(0);
        return;
    }
    m_current = m_left.takeFirst();
    emit trying(m_current);
    if (!m_probe.openPort(m_current.device) || m_probe.startDetect() != SessionDriver::StartResult::Started) {
        // The probe tells why the port failed; a port held by another program joins those reported
        // as skipped.
        m_current.problem = PortSlots::probeDevice(m_current.device);
        if (m_current.problem.kind == PortSlots::Problem::Kind::InUse)
            m_skipped << m_current;
        m_probe.closePort();
        // Queued rather than called directly, so a run of failing ports does not nest calls.
        QTimer::singleShot(0, this, &RadioFinder::tryNext);
    }
}

void RadioFinder::abort()
{
    if (!m_running)
        return;
    m_probe.closePort();
    finish(0);
}

void RadioFinder::finish(int found)
{
    m_running = false;
    // With no radio found, the window gets back the port it held before; an empty device means it
    // held none and stays closed.
    const QString device = found ? m_current.device : m_previous;
    if (!device.isEmpty())
        m_window.openPort(device);
    emit finished(found, m_skipped);
}
