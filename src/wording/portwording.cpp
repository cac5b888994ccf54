/*
 * Names serial ports for messages: why one cannot be opened, which program holds it, which adapter
 * lies behind it, and its COM-style slot. Each function takes its patterns from Messages through
 * the MessageWording it is given, so one code path serves both the window's language and the
 * command line's English. Devices, serial numbers and USB paths pass through
 * ConfigFile::shownDevice before they are shown, and lists of parts are joined with the chosen
 * language's ListSeparator.
 */
#include "wording/portwording.h"

#include "storage/configfile.h"
#include "storage/usbids.h"

namespace PortWording {

QString holderText(const PortSlots::Holder &holder, const MessageWording &wording)
{
    const QString process = QString::number(holder.process);
    // PortHolderUnnamed holds only %2, matching PortHolder's numbering, and replace puts the
    // number there directly. A holder with process 1234 and no program name gives "process 1234".
    if (holder.program.isEmpty())
        return wording(Messages::PortHolderUnnamed).replace(QLatin1StringView("%2"), process);
    return wording(Messages::PortHolder).arg(holder.program, process);
}

QString reasonText(const PortSlots::Problem &problem, const MessageWording &wording)
{
    using Kind = PortSlots::Problem::Kind;
    // None yields an empty string, and InUse names the holder only when one is known.
    switch (problem.kind) {
    case Kind::None: return {};
    case Kind::NoDevice: return wording(Messages::PortNoDevice);
    case Kind::InUse:
        if (problem.holder)
            return wording(Messages::PortInUseBy).arg(problem.systemError, holderText(*problem.holder, wording));
        return wording(Messages::PortInUse).arg(problem.systemError);
    case Kind::NoPermission: return wording(Messages::PortNoPermission).arg(problem.systemError);
    case Kind::Other: return wording(Messages::PortOtherProblem).arg(problem.systemError);
    }
    // A kind that no case names falls back to the system's own words.
    return problem.systemError;
}

QString adapterText(const PortSlots::Adapter &adapter, const MessageWording &wording)
{
    QStringList parts;
    // Joining before trimming drops the stray space left when only one of the two names is known.
    // With neither name, no part is added.
    if (const QString names = QStringList {adapter.manufacturer, adapter.product}.join(u' ').trimmed();
        !names.isEmpty())
        parts << names;
    if (adapter.usbIds) {
        const auto [vendor, product] = *adapter.usbIds;
        parts << QStringLiteral("USB ") + usbIdsText({vendor, product});
        // The chip family is added only when chipFamily knows the vendor and product pair.
        if (const QString family = PortSlots::chipFamily(vendor, product); !family.isEmpty())
            parts << wording(Messages::AdapterChip).arg(family);
    }
    // What tells two cables of one kind apart.
    if (!adapter.serial.isEmpty())
        parts << wording(Messages::AdapterSerial).arg(ConfigFile::shownDevice(adapter.serial));
    if (!adapter.usbPath.isEmpty())
        parts << wording(Messages::AdapterUsbPort).arg(ConfigFile::shownDevice(adapter.usbPath));
    // With no known part at all, the result is an empty string.
    return parts.join(wording(Messages::ListSeparator));
}

QString identityText(const PortIdentity &identity, const MessageWording &wording)
{
    if (!identity.usbIds)
        return ConfigFile::shownDevice(identity.device);
    const auto [vendor, product] = *identity.usbIds;
    QStringList parts;
    // Unlike adapterText, this shows the raw USB ids only when no chip family is known, and leaves
    // out the maker and product names.
    if (const QString family = PortSlots::chipFamily(vendor, product); !family.isEmpty())
        parts << wording(Messages::AdapterChip).arg(family);
    else
        parts << QStringLiteral("USB ") + usbIdsText({vendor, product});
    // What the system says of the adapter is shown with its control characters escaped.
    if (!identity.serial.isEmpty())
        parts << wording(Messages::AdapterSerial).arg(ConfigFile::shownDevice(identity.serial));
    if (!identity.usbPath.isEmpty())
        parts << wording(Messages::AdapterUsbPort).arg(ConfigFile::shownDevice(identity.usbPath));
    return parts.join(wording(Messages::ListSeparator));
}

QString deviceText(const QString &device)
{
    // The five characters of "/dev/" are cut before escaping, so "/dev/ttyUSB0" gives "ttyUSB0"
    // while "/tmp/pty" stays whole.
    return ConfigFile::shownDevice(device.startsWith(u"/dev/") ? device.mid(5) : device);
}

QString slotText(const PortSlots::Entry &slot)
{
    // The number is filled first and adds only digits, so the second arg finds %2 untouched. Slot
    // 3 on /dev/ttyUSB0 gives "COM3 (ttyUSB0)".
    return QStringLiteral("COM%1 (%2)").arg(slot.number).arg(deviceText(slot.device));
}

} // namespace PortWording
