/*
 * Wires a protocol engine, a serial link and two timers into one session: the engine starts and
 * stops its timers through signals, their timeouts return as ticks, outgoing frames go to the
 * link, and received bytes and line breaks go to the engine. A link failure becomes the engine's
 * portFailed(), with a flag set first that tells a lost port from a silent radio.
 */
#include "link/sessiondriver.h"

SessionDriver::SessionDriver(QObject *parent) : SessionDriver(Ticks {}, parent) {}

SessionDriver::SessionDriver(Ticks ticks, QObject *parent) : QObject(parent)
{
    m_sessionTimer.setInterval(ticks.session);
    m_blinkTimer.setInterval(ticks.blink);
    connect(&m_sessionTimer, &QTimer::timeout, &m_engine, &ProtocolEngine::sessionTick);
    connect(&m_blinkTimer, &QTimer::timeout, &m_engine, &ProtocolEngine::blinkTick);
    connect(&m_engine, &ProtocolEngine::sessionTimerChanged, this,
            [this](bool active) { run(m_sessionTimer, active); });
    connect(&m_engine, &ProtocolEngine::blinkTimerChanged, this, [this](bool active) { run(m_blinkTimer, active); });
    connect(&m_engine, &ProtocolEngine::frameToSend, &m_link, &SerialLink::write);
    connect(&m_link, &SerialLink::received, &m_engine, &ProtocolEngine::receive);
    connect(&m_link, &SerialLink::lineBreak, &m_engine, &ProtocolEngine::lineBreak);
    // Known before the engine reports the session's end, which its handlers then tell apart.
    connect(&m_link, &SerialLink::failed, this, [this] {
        // Only a failure during a running session counts as a lost port; an idle engine leaves the
        // flag false.
        m_portLost = !m_engine.isIdle();
        m_engine.portFailed();
    });
}

void SessionDriver::setTicks(Ticks ticks)
{
    m_sessionTimer.setInterval(ticks.session);
    m_blinkTimer.setInterval(ticks.blink);
}

void SessionDriver::closePort()
{
    // An idle engine is not aborted, so closing an unused port sends nothing; otherwise abort()
    // comes before the wait, so its frames are among those flushed.
    if (!m_engine.isIdle())
        m_engine.abort();
    m_link.waitForWritten(FlushTimeout); // closing would discard the end frame
    m_link.close();
}

SessionDriver::StartResult SessionDriver::startRead()
{
    if (!m_link.isOpen())
        return StartResult::PortNotOpen;
    // Cleared at each start, so portLost() describes only the session begun here.
    m_portLost = false;
    return started(m_engine.startRead());
}

SessionDriver::StartResult SessionDriver::startWrite(bool debugUnlocked)
{
    if (!m_link.isOpen())
        return StartResult::PortNotOpen;
    m_portLost = false;
    return started(m_engine.startWrite(debugUnlocked));
}

SessionDriver::StartResult SessionDriver::startDetect()
{
    if (!m_link.isOpen())
        return StartResult::PortNotOpen;
    m_portLost = false;
    return started(m_engine.startDetect());
}

SessionDriver::StartResult SessionDriver::started(bool accepted) const
{
    return accepted ? StartResult::Started : StartResult::Busy;
}

void SessionDriver::run(QTimer &timer, bool active)
{
    if (active)
        timer.start();
    else
        timer.stop();
}
