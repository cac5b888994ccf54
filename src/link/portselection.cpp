/*
 * Lists and probes the machine's slots, picks one by the remembered identity or else by the stored
 * number, and opens its device through the session unless the session already holds that device
 * open.
 */
#include "link/portselection.h"

#include "link/sessiondriver.h"

PortSelection openPreferredPort(SessionDriver &session, const PortSlots::Machine &machine, int preferredSlot,
                                const PortIdentity &remembered)
{
    PortSelection selection;
    // The device the session holds is passed as in use, so the probe does not open it a second
    // time and find it busy.
    selection.table = PortSlots::list(machine, session.isPortOpen() ? session.link().device() : QString());
    if (remembered.isEmpty()) {
        selection.choice = PortSlots::choose(selection.table, preferredSlot);
    } else {
        selection.whereabouts = PortWhereabouts::locate(remembered, selection.table);
        const int found = selection.whereabouts.slot;
        // Slots are numbered from 1, so slot n sits at index n - 1. Kind is checked before the
        // index is used, because the slot number is 0 unless the port was Found. A found port that
        // is not usable is not opened.
        if (selection.whereabouts.kind == PortWhereabouts::Kind::Found && selection.table.at(found - 1).usable)
            selection.choice = {found, true};
    }
    if (selection.choice.slot == 0)
        return selection;
    const QString &device = selection.table[selection.choice.slot - 1].device;
    if (!session.isPortOpen() || session.link().device() != device)
        session.openPort(device);
    return selection;
}
