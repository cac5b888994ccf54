/*
 * Builds the table of numbered port slots and finds out which of them can be opened. Devices come
 * from QSerialPortInfo, or, when an environment variable names a directory, from "*.device"
 * description files in it; another variable adds extra paths. bind() lays them into slots 1 to
 * Count. Where ports are numbered, a COM port keeps its own number. Elsewhere USB devices come
 * first, sorted by name. list() binds and then probes each slot through its locks and a trial
 * open, and choose() picks a usable slot from the result.
 */
#include "link/portslots.h"

#include "link/portlock.h"
#include "storage/configfile.h"
#include "storage/usbids.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// "ttyS2" before "ttyS10": names compare by their text, then by their trailing number.
bool nameLess(const QString &a, const QString &b)
{
    // Splits off the trailing digits: "ttyS10" gives ("ttyS", 10) and "ttyS2" gives ("ttyS", 2),
    // so ttyS2 sorts first. A name without trailing digits gets the number 0.
    auto split = [](const QString &name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair(name.left(digits), name.mid(digits).toLongLong());
    };
    return split(a) < split(b);
}

QString shortName(const QString &path)
{
    return path.startsWith(u"/dev/") ? path.mid(5) : path;
}

QString comName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

} // namespace

PortSlots::Naming PortSlots::systemNaming()
{
#ifdef Q_OS_WIN
    return Naming::Numbered;
#else
    return Naming::ByDevice;
#endif
}

PortSlots::Machine PortSlots::Machine::real()
{
    // The variable is looked at on every listing, as the system's devices are.
    auto devices = [] {
        // An unset variable, or one that names no directory, falls back to the system's own list.
        const QString listed = qEnvironmentVariable(TestDevicesVariable);
        return !listed.isEmpty() && QFileInfo(listed).isDir() ? listedDevices(listed) : systemDevices();
    };
    return {devices, &PortSlots::runningPrograms};
}

QStringList PortSlots::runningPrograms()
{
    QStringList programs;
#ifdef Q_OS_LINUX
    for (const QString &process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile command(QStringLiteral("/proc/%1/comm").arg(process));
        // Only the entries of /proc whose names begin with a digit are processes; comm holds each
        // process's program name.
        if (process.front().isDigit() && command.open(QIODevice::ReadOnly))
            programs << QString::fromLocal8Bit(command.readAll().trimmed());
    }
#endif
    return programs;
}

bool PortSlots::brlttyMayHoldAdapter(const QList<Device> &devices, const QStringList &programs)
{
    // True only when no listed device is on USB while a process named brltty runs; any USB device
    // makes it false.
    const bool usbPresent = std::any_of(devices.cbegin(), devices.cend(), [](const Device &d) { return d.usb; });
    return !usbPresent && programs.contains(QStringLiteral("brltty"));
}

namespace {

// The USB port path of a serial device ("1-1.2"), from where the system places it; empty for a
// device on no USB port or a system that does not say.
QString usbPathOf(const QString &portName)
{
    // Walks the canonical sysfs path from its end, so the deepest USB port wins. In
    // ".../1-1/1-1.2/1-1.2:1.0/ttyUSB0", the part "1-1.2:1.0" fails on its colon and "1-1.2" is
    // returned. A missing path resolves to empty and gives no parts.
    static const QRegularExpression usbPort(QStringLiteral("^[0-9]+-[0-9.]+$"));
    const QString place = QFileInfo(QStringLiteral("/sys/class/tty/%1/device").arg(portName)).canonicalFilePath();
    const QStringList parts = place.split(u'/', Qt::SkipEmptyParts);
    for (auto part = parts.crbegin(); part != parts.crend(); ++part)
        if (usbPort.match(*part).hasMatch())
            return *part;
    return {};
}

} // namespace

QList<PortSlots::Device> PortSlots::systemDevices()
{
    QList<Device> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        Adapter adapter {info.manufacturer(), info.description(), std::nullopt, info.serialNumber(), {}};
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            adapter.usbIds = std::pair(info.vendorIdentifier(), info.productIdentifier());
        if (adapter.usbIds)
            adapter.usbPath = usbPathOf(info.portName());
        // The device's usb flag follows the vendor id alone, while the adapter's ids need both
        // ids.
        devices.append({info.portName(), info.systemLocation(), info.hasVendorIdentifier(), adapter});
    }
    return devices;
}

namespace {

std::optional<PortSlots::Device> describedDevice(const QByteArray &bytes)
{
    PortSlots::Device device;
    // Reads "key=value" lines with trimmed keys and values. Lines without '=' and unknown keys are
    // skipped, and a repeated key keeps its last value.
    for (const QString &line : QString::fromUtf8(bytes).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"path")
            device.path = value;
        else if (key == u"name")
            device.name = value;
        else if (key == u"usb-ids") {
            if (const auto ids = usbIdsFromText(value)) // ids that are no ids change nothing
                device.adapter.usbIds = ids;
        } else if (key == u"serial")
            device.adapter.serial = value;
        else if (key == u"usb-path")
            device.adapter.usbPath = value;
        else if (key == u"manufacturer")
            device.adapter.manufacturer = value;
        else if (key == u"product")
            device.adapter.product = value;
    }
    // A description without a path is no device. The name falls back to the path's file name, and
    // then to the path itself.
    if (device.path.isEmpty())
        return std::nullopt;
    if (device.name.isEmpty())
        device.name = QFileInfo(device.path).fileName();
    if (device.name.isEmpty())
        device.name = device.path;
    device.usb = device.adapter.usbIds.has_value();
    return device;
}

} // namespace

QList<PortSlots::Device> PortSlots::listedDevices(const QString &directory)
{
    QList<Device> devices;
    // Files are taken in name order, so the listing is the same on every run.
    const QFileInfoList files = QDir(directory).entryInfoList({QStringLiteral("*.device")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // One byte more than the largest description tells a larger file apart.
        const QByteArray bytes = ConfigFile::read(file.filePath(), ListedDeviceMaxSize + 1);
        // A file larger than ListedDeviceMaxSize is skipped whole rather than read in part.
        if (bytes.size() > ListedDeviceMaxSize)
            continue;
        if (const std::optional<Device> device = describedDevice(bytes))
            devices.append(*device);
    }
    return devices;
}

QStringList PortSlots::extraDevices()
{
#ifdef Q_OS_WIN
    const QChar separator = u';';
#else
    const QChar separator = u':';
#endif
    // Windows paths hold colons, so the list is split on ';' there.
    return splitDeviceList(qEnvironmentVariable(EnvironmentVariable), separator);
}

QStringList PortSlots::splitDeviceList(const QString &value, QChar separator)
{
    QStringList devices;
    // Parts are trimmed, and empty or repeated ones are dropped in first-seen order: "a: b:a"
    // gives ["a", "b"].
    for (const QString &part : value.split(separator, Qt::SkipEmptyParts)) {
        const QString device = part.trimmed();
        if (!device.isEmpty() && !devices.contains(device))
            devices.append(device);
    }
    return devices;
}

QList<PortSlots::Entry> PortSlots::bind(QList<Device> devices, const QStringList &extra, Naming naming)
{
    QList<Entry> table;
    // Every slot from 1 to Count exists, labelled COMn, and stays unusable until a device is bound
    // to it.
    for (int number = 1; number <= Count; ++number)
        table.append({number, {}, comName(number), false, {}});

    if (naming == Naming::Numbered) {
        // Devices of the list take the numbers no port of the system has.
        QStringList present;
        for (const Device &device : devices)
            present.append(device.name.toUpper());
        auto next = extra.cbegin();
        for (Entry &slot : table) {
            // A slot takes the system port whose upper-cased name equals its label. The other
            // slots take the extra devices in order, and any extra devices left over get no slot.
            // For example, with COM3 present and one extra "X", slot 1 gets X and slot 3 gets
            // COM3.
            if (const qsizetype at = present.indexOf(slot.label); at >= 0) {
                slot.device = slot.label;
                slot.adapter = devices.at(at).adapter;
            } else if (next != extra.cend()) {
                slot.device = *next++;
                slot.label += u' ' + slot.device;
            }
            slot.usable = !slot.device.isEmpty();
        }
        return table;
    }

    // USB devices come first and the rest follow in name order; the stable sort keeps the listed
    // order of equal names.
    std::stable_sort(devices.begin(), devices.end(), [](const Device &a, const Device &b) {
        if (a.usb != b.usb)
            return a.usb;
        return nameLess(a.name, b.name);
    });
    // Extra paths the system already lists are not added twice. The others follow unsorted, as
    // devices that are not on USB and have no adapter, and devices past Count get no slot.
    for (const QString &path : extra) {
        const bool listed =
            std::any_of(devices.cbegin(), devices.cend(), [&](const Device &d) { return d.path == path; });
        if (!listed)
            devices.append({shortName(path), path, false});
    }
    for (qsizetype i = 0; i < devices.size() && i < Count; ++i) {
        table[i].device = devices.at(i).path;
        table[i].label += u' ' + devices.at(i).name;
        table[i].usable = true;
        table[i].adapter = devices.at(i).adapter;
    }
    return table;
}

QString PortSlots::chipFamily(quint16 vendorId, quint16 productId)
{
    // The USB serial chips of programming cables, by the ids their makers give them.
    struct Chip
    {
        quint16 vendor;
        std::initializer_list<quint16> products;
        const char *family;
    };
    static const Chip chips[] = {
        {0x1a86, {0x7523, 0x7522, 0x5523, 0x55d3, 0x55d4}, "WCH CH340/CH341"},
        {0x10c4, {0xea60, 0xea61, 0xea63, 0xea70, 0xea71, 0xea80}, "Silicon Labs CP210x"},
        {0x0403, {0x6001, 0x6010, 0x6011, 0x6014, 0x6015}, "FTDI"},
        {0x067b, {0x2303, 0x23a3, 0x23b3, 0x23c3, 0x23d3, 0x23e3, 0x23f3}, "Prolific PL2303"},
    };
    // An unknown vendor or product gives an empty text.
    for (const Chip &chip : chips)
        if (chip.vendor == vendorId
            && std::find(chip.products.begin(), chip.products.end(), productId) != chip.products.end())
            return QLatin1StringView(chip.family);
    return {};
}

QString PortSlots::canonicalDevice(const QString &device)
{
    const QString canonical = QFileInfo(device).canonicalFilePath();
    // A path that does not resolve, such as a missing file, is kept as written.
    return canonical.isEmpty() ? device : canonical;
}

bool PortSlots::sameDevice(const QString &a, const QString &b)
{
    // Empty paths never match; paths that resolve to the same file match.
    return !a.isEmpty() && !b.isEmpty() && canonicalDevice(a) == canonicalDevice(b);
}

std::optional<PortSlots::Holder> PortSlots::holderOf(const QString &path)
{
    return PortLock::of(canonicalDevice(path)).holder;
}

namespace {

#ifdef Q_OS_UNIX
// The device opened and closed at once without QSerialPort, whose open would take a stale lock
// over: a probe leaves every lock as it found it.
PortSlots::Problem probeWithoutLocking(const QString &device)
{
    using Problem = PortSlots::Problem;
    // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    const int error = errno;
    const QString system = qt_error_string(error);
    switch (error) {
    case EACCES:
    case EPERM: return {Problem::Kind::NoPermission, std::nullopt, system};
    case EBUSY: return {Problem::Kind::InUse, std::nullopt, system};
    default: return {Problem::Kind::Other, std::nullopt, system};
    }
}
#endif

} // namespace

PortSlots::Problem PortSlots::probeDevice(const QString &path)
{
    const QString device = canonicalDevice(path);
    // The locks first: QSerialPort's open breaks a lock older than 30 s even while its holder lives.
    const PortLock::State lock = PortLock::of(device);
    // A held lock means in use, with QSerialPort's own words, and the port is not opened at all.
    if (lock.kind == PortLock::State::Kind::Held)
        return {Problem::Kind::InUse, lock.holder, PortLock::heldError()};
#ifdef Q_OS_UNIX
    if (lock.kind == PortLock::State::Kind::Stale)
        return probeWithoutLocking(device);
#endif
    QSerialPort port(device);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return {};
    }
    const QString system = port.errorString();
    // Only a permission error is looked into further; every other failure is reported as it is.
    if (port.error() != QSerialPort::PermissionError)
        return {Problem::Kind::Other, std::nullopt, system};
    // Qt reports a port another program holds as a permission error too: tell the two apart.
    if (const std::optional<Holder> holder = holderOf(device))
        return {Problem::Kind::InUse, holder, system};
#ifdef Q_OS_UNIX
    // When the process may read and write the device, the permission error came from a lock it
    // could not see the holder of.
    if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) == 0)
        return {Problem::Kind::InUse, std::nullopt, system};
#endif
    return {Problem::Kind::NoPermission, std::nullopt, system};
}

void PortSlots::probe(QList<Entry> &table, const QString &inUse)
{
    for (Entry &slot : table) {
        // The slot the session holds counts as having no problem and is not opened again. Usable
        // means exactly that no problem was found.
        if (slot.device.isEmpty())
            slot.problem = {Problem::Kind::NoDevice, std::nullopt, {}};
        else if (sameDevice(slot.device, inUse))
            slot.problem = {};
        else
            slot.problem = probeDevice(slot.device);
        slot.usable = slot.problem.isNone();
    }
}

QList<PortSlots::Entry> PortSlots::list(const Machine &machine, const QString &inUse)
{
    QList<Entry> table = bind(machine.devices(), extraDevices(), systemNaming());
    probe(table, inUse);
    return table;
}

PortSlots::Choice PortSlots::choose(const QList<Entry> &table, int stored)
{
    // A stored slot in range and usable is kept and flagged as the stored one. Otherwise the first
    // usable slot is chosen without that flag, and the default choice, slot 0, is returned when
    // none is usable.
    if (stored >= 1 && stored <= table.size() && table.at(stored - 1).usable)
        return {stored, true};
    for (const Entry &slot : table)
        if (slot.usable)
            return {slot.number, false};
    return {};
}
