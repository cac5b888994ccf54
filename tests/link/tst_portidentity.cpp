#include "link/portidentity.h"

#include <QTemporaryDir>
#include <QtTest>

using Entry = PortSlots::Entry;
using Kind = PortWhereabouts::Kind;

namespace {

constexpr std::pair<quint16, quint16> Ch340 {0x1a86, 0x7523};
constexpr std::pair<quint16, quint16> Cp2102 {0x10c4, 0xea60};

// A slot holding a USB adapter: ids, serial number (may be empty) and USB port.
Entry adapterSlot(int number, const QString &device, std::pair<quint16, quint16> ids, const QString &serial,
                  const QString &usbPath)
{
    Entry slot;
    slot.number = number;
    slot.device = device;
    slot.usable = true;
    slot.adapter.usbIds = ids;
    slot.adapter.serial = serial;
    slot.adapter.usbPath = usbPath;
    return slot;
}

Entry portSlot(int number, const QString &device)
{
    Entry slot;
    slot.number = number;
    slot.device = device;
    slot.usable = true;
    return slot;
}

PortIdentity adapter(const QString &device, std::pair<quint16, quint16> ids, const QString &serial,
                     const QString &usbPath)
{
    return {device, ids, serial, usbPath};
}

} // namespace

class TestPortIdentity : public QObject
{
    Q_OBJECT

private slots:
    // Where a remembered port is found after the cables were plugged anew: the adapter, under
    // whatever name it has, never another that took its name.
    void locate_data()
    {
        QTest::addColumn<PortIdentity>("remembered");
        QTest::addColumn<QList<Entry>>("table");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("others");

        const QString usb0 = "/dev/ttyUSB0";
        const QString usb1 = "/dev/ttyUSB1";
        // Two FTDI-like adapters with serial numbers came back under each other's names.
        QTest::newRow("serial number, names swapped")
            << adapter(usb0, Cp2102, "A1", "1-1.2")
            << QList<Entry> {adapterSlot(1, usb0, Cp2102, "B2", "1-1.3"), adapterSlot(2, usb1, Cp2102, "A1", "1-1.2")}
            << int(Kind::Found) << 2 << QStringList();
        // A serial number goes with the adapter to another hub port.
        QTest::newRow("serial number, another USB port")
            << adapter(usb0, Cp2102, "A1", "1-1.2") << QList<Entry> {adapterSlot(1, usb0, Cp2102, "A1", "1-1.4")}
            << int(Kind::Found) << 1 << QStringList();
        // Two CH340 cables: no serial number, the hub port tells them apart.
        QTest::newRow("no serial number, names swapped")
            << adapter(usb0, Ch340, "", "1-1.2")
            << QList<Entry> {adapterSlot(1, usb0, Ch340, "", "1-1.3"), adapterSlot(2, usb1, Ch340, "", "1-1.2")}
            << int(Kind::Found) << 2 << QStringList();
        QTest::newRow("no serial number, other cable under the old name")
            << adapter(usb0, Ch340, "", "1-1.2") << QList<Entry> {adapterSlot(1, usb0, Ch340, "", "1-1.3")}
            << int(Kind::Replaced) << 0 << QStringList {usb0};
        QTest::newRow("another chip under the old name")
            << adapter(usb0, Ch340, "", "1-1.2") << QList<Entry> {adapterSlot(1, usb0, Cp2102, "Z9", "1-1.2")}
            << int(Kind::Replaced) << 0 << QStringList {usb0};
        QTest::newRow("absent") << adapter(usb1, Ch340, "", "1-1.2")
                                << QList<Entry> {adapterSlot(1, usb0, Ch340, "", "1-1.3")} << int(Kind::Absent) << 0
                                << QStringList();
        // Nothing tells these apart: neither is taken.
        QTest::newRow("alike, no serial number, no USB port")
            << adapter(usb0, Ch340, "", "")
            << QList<Entry> {adapterSlot(1, usb0, Ch340, "", ""), adapterSlot(2, usb1, Ch340, "", "")}
            << int(Kind::Ambiguous) << 0 << QStringList {usb0, usb1};
        QTest::newRow("alike, one serial number for both")
            << adapter(usb0, Cp2102, "0001", "")
            << QList<Entry> {adapterSlot(1, usb0, Cp2102, "0001", "1-1.2"),
                             adapterSlot(2, usb1, Cp2102, "0001", "1-1.3")}
            << int(Kind::Ambiguous) << 0 << QStringList {usb0, usb1};
        QTest::newRow("one serial number for both, the USB port decides")
            << adapter(usb0, Cp2102, "0001", "1-1.3")
            << QList<Entry> {adapterSlot(1, usb0, Cp2102, "0001", "1-1.2"),
                             adapterSlot(2, usb1, Cp2102, "0001", "1-1.3")}
            << int(Kind::Found) << 2 << QStringList();
        QTest::newRow("the only one of its kind, nothing more known")
            << adapter(usb0, Ch340, "", "") << QList<Entry> {adapterSlot(3, usb1, Ch340, "", "")} << int(Kind::Found)
            << 3 << QStringList();
        // A port on the board and a pseudo-terminal are their path.
        QTest::newRow("built-in port by path")
            << PortIdentity {"/dev/ttyS0", std::nullopt, {}, {}}
            << QList<Entry> {adapterSlot(1, usb0, Ch340, "", "1-1.2"), portSlot(2, "/dev/ttyS0")} << int(Kind::Found)
            << 2 << QStringList();
    }
    void locate()
    {
        QFETCH(PortIdentity, remembered);
        QFETCH(QList<Entry>, table);
        QFETCH(int, kind);
        QFETCH(int, slot);
        QFETCH(QStringList, others);
        const PortWhereabouts where = PortWhereabouts::locate(remembered, table);
        QCOMPARE(int(where.kind), kind);
        QCOMPARE(where.slot, slot);
        QStringList devices;
        for (const Entry &entry : where.others)
            devices << entry.device;
        QCOMPARE(devices, others);
    }

    // The port-device file: the device on the first line, which an earlier version reads alone,
    // then the adapter's identity; an earlier version's file is a path identity.
    void fileKeepsTheIdentity()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("config/port-device");
        const PortIdentity ch340 = adapter("/dev/ttyUSB1", Ch340, "", "3-2.1");
        QVERIFY(ch340.write(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("/dev/ttyUSB1\nusb-ids=1a86:7523\nusb-path=3-2.1\n"));
        QCOMPARE(PortIdentity::read(path), ch340);

        QCOMPARE(PortIdentity::fromLines({"/dev/ttyS0"}), (PortIdentity {"/dev/ttyS0", std::nullopt, {}, {}}));
        // Unknown lines are a later version's; a malformed id is no identity, and a serial
        // number without ids belongs to no adapter.
        QCOMPARE(PortIdentity::fromLines({"/dev/ttyUSB0", "colour=blue", "usb-ids=zz:1", "serial=Q"}),
                 (PortIdentity {"/dev/ttyUSB0", std::nullopt, {}, {}}));
        QCOMPARE(PortIdentity::fromLines({"/dev/ttyUSB0", "serial=A 1", "usb-ids=10c4:ea60"}),
                 adapter("/dev/ttyUSB0", Cp2102, "A 1", ""));
        QVERIFY(PortIdentity::read(dir.filePath("missing")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPortIdentity)
#include "tst_portidentity.moc"
