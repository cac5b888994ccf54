#include "link/portselection.h"

#include "link/sessiondriver.h"

PortSelection openPreferredPort(SessionDriver &session, const PortSlots::Machine &machine, int preferredSlot,
                                const QString &rememberedDevice)
{
    PortSelection selection;
    selection.table = PortSlots::list(machine, session.isPortOpen() ? session.link().device() : QString());
    if (rememberedDevice.isEmpty()) {
        selection.choice = PortSlots::choose(selection.table, preferredSlot);
    } else {
        const QString wanted = PortSlots::canonicalDevice(rememberedDevice);
        for (const PortSlots::Entry &slot : std::as_const(selection.table))
            if (slot.usable && PortSlots::canonicalDevice(slot.device) == wanted) {
                selection.choice = {slot.number, true};
                break;
            }
    }
    if (selection.choice.slot == 0)
        return selection;
    const QString &device = selection.table[selection.choice.slot - 1].device;
    if (!session.isPortOpen() || session.link().device() != device)
        session.openPort(device);
    return selection;
}
