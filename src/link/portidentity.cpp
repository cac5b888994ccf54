/*
 * Remembers a serial port from one run to the next and finds where that port stands among the
 * current slots. of() builds an identity from a slot's adapter as the system describes it now.
 * toLines() and fromLines() turn an identity into the lines of the port-device file, and read()
 * and write() pass those lines through ConfigFile. locate() matches a stored identity against a
 * freshly bound table. A serial number or USB port is kept only next to USB ids, both when an
 * identity is built and when it is read back, so an identity without ids is matched by its path
 * alone.
 */
#include "link/portidentity.h"

#include "storage/configfile.h"
#include "storage/usbids.h"

#include <algorithm>

namespace {

// The keys of the lines that follow the device line; fromLines matches each one by its prefix and
// takes the rest of the line as the value.
constexpr QLatin1StringView UsbIdsKey("usb-ids=");
constexpr QLatin1StringView SerialKey("serial=");
constexpr QLatin1StringView UsbPathKey("usb-path=");

} // namespace

PortIdentity PortIdentity::of(const PortSlots::Entry &slot)
{
    // The adapter facts are copied only when the slot has USB ids, so a board port or a
    // pseudo-terminal keeps its path alone and isAdapter() stays false for it.
    PortIdentity identity {slot.device, std::nullopt, {}, {}};
    if (slot.adapter.usbIds) {
        identity.usbIds = slot.adapter.usbIds;
        identity.serial = slot.adapter.serial;
        identity.usbPath = slot.adapter.usbPath;
    }
    return identity;
}

PortIdentity PortIdentity::of(const QString &device, const PortSlots::Machine &machine)
{
    // The devices are bound as the port list binds them, but not probed, so the slot found
    // describes the device as the system names it now.
    const QList<PortSlots::Entry> table =
        PortSlots::bind(machine.devices(), PortSlots::extraDevices(), PortSlots::systemNaming());
    for (const PortSlots::Entry &slot : table)
        if (PortSlots::sameDevice(slot.device, device))
            return of(slot);
    return {device, std::nullopt, {}, {}};
}

QStringList PortIdentity::toLines() const
{
    QStringList lines {device};
    if (usbIds)
        lines << UsbIdsKey + usbIdsText(*usbIds);
    // Serial and USB-path lines are written only after a usb-ids line, because fromLines drops
    // them when no ids were read.
    if (usbIds && !serial.isEmpty())
        lines << SerialKey + serial;
    if (usbIds && !usbPath.isEmpty())
        lines << UsbPathKey + usbPath;
    return lines;
}

PortIdentity PortIdentity::fromLines(const QStringList &lines)
{
    PortIdentity identity;
    if (lines.isEmpty())
        return identity;
    identity.device = lines.constFirst();
    // A line this version does not know is left for a later one; a malformed one is no fact.
    for (const QString &line : lines.sliced(1)) {
        // The last line of each key wins; a usb-ids line that usbIdsFromText cannot read leaves
        // the ids unset.
        if (line.startsWith(UsbIdsKey))
            identity.usbIds = usbIdsFromText(line.sliced(UsbIdsKey.size()));
        else if (line.startsWith(SerialKey))
            identity.serial = line.sliced(SerialKey.size());
        else if (line.startsWith(UsbPathKey))
            identity.usbPath = line.sliced(UsbPathKey.size());
    }
    // A serial number or a USB port of no adapter is no identity.
    if (!identity.usbIds) {
        identity.serial.clear();
        identity.usbPath.clear();
    }
    return identity;
}

PortIdentity PortIdentity::read(const QString &path)
{
    return fromLines(ConfigFile::readPortDeviceLines(path));
}

bool PortIdentity::write(const QString &path) const
{
    return ConfigFile::writePortDeviceLines(path, toLines());
}

PortWhereabouts PortWhereabouts::locate(const PortIdentity &identity, const QList<PortSlots::Entry> &table)
{
    QList<PortSlots::Entry> carriers;
    if (identity.isAdapter()) {
        for (const PortSlots::Entry &slot : table) {
            const PortSlots::Adapter &adapter = slot.adapter;
            // Ids and serial must both be equal, and an empty serial matches only an empty one. A
            // slot with no device carries nothing.
            if (slot.device.isEmpty() || adapter.usbIds != identity.usbIds || adapter.serial != identity.serial)
                continue;
            // Without a serial number the USB port is the adapter's identity; with one it only
            // tells apart two that carry the same number.
            if (identity.serial.isEmpty() && !identity.usbPath.isEmpty() && adapter.usbPath != identity.usbPath)
                continue;
            carriers << slot;
        }
        // Several carriers of the same ids and serial are narrowed by the USB port only when
        // exactly one of them sits on the remembered port. For example, with two cables of serial
        // "A1" on "1-1" and "1-2" and the remembered port "1-2", that one is Found; if neither
        // sits on the remembered port, both stay Ambiguous.
        if (carriers.size() > 1 && !identity.usbPath.isEmpty()) {
            QList<PortSlots::Entry> samePort;
            std::copy_if(carriers.cbegin(), carriers.cend(), std::back_inserter(samePort),
                         [&](const PortSlots::Entry &slot) { return slot.adapter.usbPath == identity.usbPath; });
            if (samePort.size() == 1)
                carriers = samePort;
        }
    } else {
        // One device under two names is still one device.
        for (const PortSlots::Entry &slot : table)
            if (PortSlots::sameDevice(slot.device, identity.device))
                return {Kind::Found, slot.number, {}};
    }
    if (carriers.size() == 1)
        return {Kind::Found, carriers.constFirst().number, {}};
    if (carriers.size() > 1)
        return {Kind::Ambiguous, 0, carriers};
    // A port that is not an adapter has already returned Found when a slot had its path. So this
    // only reports an adapter whose old path now belongs to another device.
    for (const PortSlots::Entry &slot : table)
        if (PortSlots::sameDevice(slot.device, identity.device))
            return {Kind::Replaced, 0, {slot}};
    // Absent, with slot 0.
    return {};
}
