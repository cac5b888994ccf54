#pragma once

#include "link/portidentity.h"
#include "link/portslots.h"

class SessionDriver;

// The slots of a machine, probed, and the slot whose port the session now holds open.
struct PortSelection
{
    QList<PortSlots::Entry> table;
    PortSlots::Choice choice;    // slot 0: nothing usable, no port opened
    PortWhereabouts whereabouts; // where the remembered port stands, when one was given
};

// Probes the machine's port slots and opens the preferred one: the given slot when it is usable, else the
// first usable one (PortSlots::choose). A port the session already holds on the chosen device
// stays open as it is; the slot the session holds counts as usable without a second open.
// Start-up and the port dialog both choose this way. A remembered port is opened where its
// identity stands now, under whatever number it has; when it is absent, or cannot be told apart
// from another adapter, nothing is opened, never another device that took its number.
PortSelection openPreferredPort(SessionDriver &session, const PortSlots::Machine &machine, int preferredSlot,
                                const PortIdentity &remembered = {});
