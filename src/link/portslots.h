#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// The 20 port slots the port dialog offers, "COM1" to "COM20". On Windows slot n is the port
// COMn. Elsewhere ports have no numbers, so the slots are bound in order to the serial devices
// the system lists (USB adapters first, then by name), followed by the devices named in the
// environment variable QV540_PORTS (for instance the emulator's pseudo-terminal, which the
// system does not list).
class PortSlots
{
public:
    static constexpr int Count = 20;
    static constexpr char EnvironmentVariable[] = "QV540_PORTS";
    // A test seam, not a user option: when it names a folder, the machine's serial devices are
    // the ones described there (listedDevices()) instead of those the system lists, so that the
    // end-to-end tests can stand emulators in for USB adapters with identities.
    static constexpr char TestDevicesVariable[] = "QV540_TEST_DEVICES";
    // A larger description file is no device's.
    static constexpr qint64 ListedDeviceMaxSize = 4096;

    enum class Naming {
        Numbered, // slot n is the port COMn
        ByDevice, // slots are bound to devices in order
    };

    // What the system says of a device's adapter: its maker and product as the adapter names
    // them, and its USB ids (none for a port on the board or a pseudo-terminal).
    struct Adapter
    {
        QString manufacturer;                              // "QinHeng Electronics"
        QString product;                                   // "USB Serial"
        std::optional<std::pair<quint16, quint16>> usbIds; // vendor and product id: 0x1a86, 0x7523
        QString serial;                                    // the adapter's serial number, where it has one
        QString usbPath; // where it is plugged in: "1-1.2" is port 2 of the hub on port 1 of bus 1

        bool isKnown() const { return !manufacturer.isEmpty() || !product.isEmpty() || usbIds; }
    };

    // A serial device as the system lists it.
    struct Device
    {
        QString name; // "ttyUSB0", "COM3"
        QString path; // what the port is opened by: "/dev/ttyUSB0", "COM3"
        bool usb = false;
        Adapter adapter;
    };

    // The family of a known USB serial chip by its ids ("WCH CH340/CH341", "Silicon Labs CP210x",
    // "FTDI", "Prolific PL2303"); empty for any other.
    static QString chipFamily(quint16 vendorId, quint16 productId);

    // A program holding a device: its name (empty when the system does not say) and process.
    struct Holder
    {
        QString program;
        qint64 process = 0;
    };

    // Why a device cannot be opened, as a value: the wording layer says it in the user's
    // language (PortWording).
    struct Problem
    {
        enum class Kind {
            None,         // it can be opened
            NoDevice,     // no device is bound to the slot
            InUse,        // another program holds it (holder names it where the system says which)
            NoPermission, // the account may not use it: it needs the serial-port group
            Other,        // the system's words say why
        };
        Kind kind = Kind::None;
        std::optional<Holder> holder; // InUse: the program holding it, where the system says which
        QString systemError;          // what the system said when the device was opened

        bool isNone() const { return kind == Kind::None; }
    };

    struct Entry
    {
        int number = 0; // 1 to Count
        QString device; // what SerialLink::open takes; empty when no device is bound
        QString label;  // "COM3" or "COM1 ttyUSB0"
        bool usable = false;
        Adapter adapter; // what the system says of the device's adapter
        Problem problem; // why it cannot be opened, when it is not usable
    };

    // The slot to open at start-up, and whether its button is checked: the remembered slot when
    // it is usable, else the first usable one (not checked). Slot 0: nothing usable, nothing
    // opened, the stored number stays. A stored number outside 1 to Count is no choice.
    struct Choice
    {
        int slot = 0;
        bool remembered = false;
    };

    // What the machine says of itself: the serial devices it lists and the programs it runs.
    // The program asks this machine (real()); a test gives another, so that it sees the same
    // slots on every machine. real() lists the devices a folder describes instead of the system's
    // when TestDevicesVariable names one, so that a test can do the same to the real programs.
    struct Machine
    {
        std::function<QList<Device>()> devices;
        std::function<QStringList()> programs; // their names: "brltty", "minicom"

        static Machine real();
    };

    static Naming systemNaming();
    // What this machine lists and runs (Machine::real()).
    static QList<Device> systemDevices();
    // The devices a folder describes, a file each, read in the order of their names: every
    // regular file named "*.device", of UTF-8 "key=value" lines. "path" is what the port is opened
    // by, and a file without it is skipped, as is one larger than ListedDeviceMaxSize; "name" is
    // the device's name (by default the last part of the path), "usb-ids" its vendor and product
    // ids in hexadecimal ("1a86:7523", which makes it a USB device), "serial", "usb-path",
    // "manufacturer" and "product" what the system would say of its adapter. Other keys, lines
    // without "=" and ids that do not read as two hexadecimal numbers are ignored.
    static QList<Device> listedDevices(const QString &directory);
    static QStringList runningPrograms();
    // Whether brltty, a braille display driver, may have taken a USB serial adapter: it claims
    // the common adapters' ids as they are plugged in, and their device vanishes. Said when no
    // USB serial device is present and brltty runs; nothing is changed on the system.
    static bool brlttyMayHoldAdapter(const QList<Device> &devices, const QStringList &programs);
    // The devices of QV540_PORTS: paths separated by ':' (';' on Windows).
    static QStringList extraDevices();
    static QStringList splitDeviceList(const QString &value, QChar separator);

    // The slots, without probing: each is usable until probe() says otherwise.
    static QList<Entry> bind(QList<Device> devices, const QStringList &extra, Naming naming);
    // Tries to open each bound device. The device the program holds open (inUse) counts as
    // usable without a try, since a second open of it would fail.
    static void probe(QList<Entry> &table, const QString &inUse = {});
    // The slots of a machine, probed.
    static QList<Entry> list(const Machine &machine, const QString &inUse = {});

    static Choice choose(const QList<Entry> &table, int stored);

    // Why a device cannot be opened; Kind::None when it can. A port another program holds is
    // told apart from one the account may not use, and names that program where the system does.
    // A probe removes no lock, however old, and opens no port another program's lock keeps.
    static Problem probeDevice(const QString &device);
    // The device a path names, its links resolved ("/dev/serial/by-id/usb-…" is "/dev/ttyUSB0"):
    // what the program opens, locks and compares, so that one device under two names has one
    // holder. A path that names nothing stays as it is.
    static QString canonicalDevice(const QString &device);
    // Whether two paths name one device, links resolved; never when either is empty.
    static bool sameDevice(const QString &a, const QString &b);
    // The program holding a device's lock file; none when no living process does, or when the
    // lock cannot be read (PortLock).
    static std::optional<Holder> holderOf(const QString &device);
};
