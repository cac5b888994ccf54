#pragma once

#include "link/portslots.h"
#include "link/sessiondriver.h"

#include <QObject>

// Finds the radio: each usable port slot in turn, one at a time, with the handshake alone
// (wake-up, identity, end frame; never a read or a write), until a QV-540 answers. It talks
// through a session of its own, so that the window's session shows and says nothing of the
// ports that stay silent; the window's port is closed meanwhile and then holds the port where
// the radio answered, or else the port it held before. Ports other programs hold are skipped.
class RadioFinder : public QObject
{
    Q_OBJECT

public:
    explicit RadioFinder(SessionDriver &windowSession, QObject *parent = nullptr);

    void start(const QList<PortSlots::Slot> &table);
    // Stops the search; the window's session gets its port back.
    void abort();
    bool isRunning() const { return m_running; }

signals:
    void trying(const PortSlots::Slot &slot);
    // found: the slot where a QV-540 answered, 0 when none did; skipped: the slots other programs
    // hold, with why.
    void finished(int found, const QList<PortSlots::Slot> &skipped);

private:
    void tryNext();
    void finish(int found);

    SessionDriver &m_window;
    SessionDriver m_probe;
    QList<PortSlots::Slot> m_left;
    QList<PortSlots::Slot> m_skipped;
    PortSlots::Slot m_current;
    QString m_previous; // the window's port before the search
    bool m_running = false;
};
