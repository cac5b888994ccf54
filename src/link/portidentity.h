#pragma once

#include "link/portslots.h"

#include <QStringList>
#include <optional>
#include <utility>

// What a port is known by from one run of the window to the next. A USB serial adapter is known
// by what stays when it is plugged in again: its vendor and product ids, its serial number and
// the USB port it hangs on. Its name (ttyUSB0) does not stay: it goes to whichever adapter the
// system finds first, and two cables come back under each other's names after a re-plug or a
// reboot. The commonest cable chip (CH340) has no serial number, and two such cables share their
// ids: the USB port tells them apart. A port on the board and a pseudo-terminal are known by
// their path.
struct PortIdentity
{
    QString device; // the path it was opened by last
    std::optional<std::pair<quint16, quint16>> usbIds;
    QString serial;
    QString usbPath;

    bool isEmpty() const { return device.isEmpty(); }
    bool isAdapter() const { return usbIds.has_value(); }

    // The identity of the device bound to a slot, as the system describes it now.
    static PortIdentity of(const PortSlots::Entry &slot);
    // The identity of a device as the machine lists it now; its path alone when it lists no
    // such device.
    static PortIdentity of(const QString &device, const PortSlots::Machine &machine);

    // The lines of the port-device file: the device first, which is all an earlier version
    // wrote and read, then what is known of its adapter as "key=value" lines.
    QStringList toLines() const;
    static PortIdentity fromLines(const QStringList &lines);
    // Empty when the file is missing or is no port-device file (ConfigFile::readPortDeviceLines).
    static PortIdentity read(const QString &path);
    bool write(const QString &path) const;

    bool operator==(const PortIdentity &) const = default;
};

// Where a remembered port stands now among the slots.
struct PortWhereabouts
{
    enum class Kind {
        Found,     // slot: the slot that carries the identity now, under whatever name
        Absent,    // nothing carries it, and nothing else stands under its old name
        Replaced,  // nothing carries it, and another adapter stands under its old name (others)
        Ambiguous, // several adapters carry it and nothing tells them apart (others: all of them)
    };
    Kind kind = Kind::Absent;
    int slot = 0;
    QList<PortSlots::Entry> others;

    // Where the port of identity stands in table. An adapter is found by its ids and serial
    // number, with the USB port to tell apart two alike, and by its USB port when it has no
    // serial number; never by its name alone, never in another adapter that took its name.
    static PortWhereabouts locate(const PortIdentity &identity, const QList<PortSlots::Entry> &table);
};
