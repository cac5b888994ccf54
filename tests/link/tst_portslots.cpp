/*
 * Tests PortSlots and PortLock. PortSlots binds the system's devices and the listed paths to at
 * most twenty numbered slots, chooses a slot from a stored number, and probes why a device cannot
 * be opened. PortLock reads and judges the lock files that serial programs leave. Pseudo-terminals
 * stand in for cables. A PortHolder process plays another program that holds a lock, and
 * SerialLink::open shows when a leftover lock is taken over. Environment variables are set only
 * around calls to Machine::real(), so tests that run later see the system's own devices.
 */
#include "link/portlock.h"
#include "link/portslots.h"
#include "link/seriallink.h"

#include <QSerialPort>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"
#include "common/portholder.h"

using Entry = PortSlots::Entry;
using Device = PortSlots::Device;

namespace {

// Binds no devices at all, then marks as usable only the given slot numbers. This lets choose()
// see any pattern of free slots without real ports.
QList<Entry> usableAt(const QList<int> &numbers)
{
    // Numbered naming, the same as in numberedSlots below.
    QList<Entry> slotList = PortSlots::bind({}, {}, PortSlots::Naming::Numbered);
    for (Entry &slot : slotList)
        slot.usable = numbers.contains(slot.number);
    return slotList;
}

// A pseudo-terminal standing for a cable, and the lock file QSerialPort takes for it.
struct PseudoTerminal
{
    PseudoTerminal()
    {
        // If any of these steps fails, device stays empty and lockedWhereLooked() fails, which
        // stops the test early.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            device = QString::fromLocal8Bit(ptsname(master));
    }
    ~PseudoTerminal()
    {
        // Removes the lock this test left, so that it cannot hold a pseudo-terminal that a later
        // test gets under the same name.
        QFile::remove(PortLock::pathOf(device));
        if (master >= 0)
            ::close(master);
    }
    // Whether QSerialPort takes its lock where PortLock looks for it first.
    bool lockedWhereLooked() const
    {
        QSerialPort port(device);
        // The lock is checked while the port is still open, before the destructor closes it.
        // Without this match, tests that write a lock at PortLock::pathOf() would not block
        // QSerialPort.
        return port.open(QIODevice::ReadWrite) && QFileInfo::exists(PortLock::pathOf(device));
    }

    // -1 means that no terminal was opened; the destructor only closes a descriptor of zero or
    // more.
    int master = -1;
    QString device;
};

// A lock file as another program left it, written a minute ago: QLockFile takes a lock older than
// 30 s for a stale one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable lock reads as empty bytes, so comparisons still run after an open
    // removed the file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A device as one line: name, path, "usb" and what is said of its adapter.
QString described(const Device &device)
{
    // Ids are shown as four lowercase hex digits each, padded with zeros, so {0x1A86, 0x7523}
    // becomes "1a86:7523". A missing pair becomes "-", while missing strings stay empty, as in
    // "ttyUSB1|/tmp/x/ttyUSB1|-|-||||".
    const auto &ids = device.adapter.usbIds;
    return QStringList {
        device.name,
        device.path,
        device.usb ? QStringLiteral("usb") : QStringLiteral("-"),
        ids ? QStringLiteral("%1:%2").arg(ids->first, 4, 16, QLatin1Char('0')).arg(ids->second, 4, 16, QLatin1Char('0'))
            : QStringLiteral("-"),
        device.adapter.serial,
        device.adapter.usbPath,
        device.adapter.manufacturer,
        device.adapter.product}
        .join(u'|');
}

QStringList described(const QList<Device> &devices)
{
    QStringList lines;
    for (const Device &device : devices)
        lines << described(device);
    return lines;
}

} // namespace

class TestPortSlots : public QObject
{
    Q_OBJECT

private slots:
    void bindsDevicesInOrder();
    void numberedSlots();
    void splitsTheDeviceList();
    void choice_data();
    void choice();
    void probeTellsWhyAPortCannotBeOpened();
    void lockContents_data();
    void lockContents();
    void liveHoldersLockIsKeptHoweverOld_data();
    void liveHoldersLockIsKeptHoweverOld();
    void lockThatIsNoFileHoldsThePort();
    void leftoverLockIsTakenOverOnlyByAnOpen_data();
    void leftoverLockIsTakenOverOnlyByAnOpen();
    void brlttyHint_data();
    void brlttyHint();
    void listedDevice_data();
    void listedDevice();
    void listedDevicesOfAFolder();
};

// One description file and the device it describes, if any.
void TestPortSlots::listedDevice_data()
{
    // In the rows, a device needs a non-empty path. Without a name, the last part of the path
    // stands in, so "/dev/pts/4" gives "4". Ids are read in either case, and "usb" is only set
    // with valid ids.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("every key") << QByteArray("path=/tmp/x/ttyUSB0\nname=cable\nusb-ids=1A86:7523\nserial=A1B2\n"
                                             "usb-path=1-1.2\nmanufacturer=QinHeng\nproduct=USB 串口\n")
                               << QStringList {"cable|/tmp/x/ttyUSB0|usb|1a86:7523|A1B2|1-1.2|QinHeng|USB 串口"};
    QTest::newRow("path alone") << QByteArray("path=/tmp/x/ttyUSB1") << QStringList {"ttyUSB1|/tmp/x/ttyUSB1|-|-||||"};
    QTest::newRow("no path") << QByteArray("name=cable\nusb-ids=1a86:7523\nserial=A1B2\n") << QStringList {};
    QTest::newRow("an empty path") << QByteArray("path=\nusb-ids=1a86:7523\n") << QStringList {};
    // Each malformed id is passed over, and the serial number is still shown without ids.
    QTest::newRow("ids that are no ids, and a serial without them")
        << QByteArray("path=/dev/pts/4\nusb-ids=1a86-7523\nusb-ids=12345:1\nusb-ids=g:1\nusb-ids=:\nserial=7\n")
        << QStringList {"4|/dev/pts/4|-|-|7|||"};
    // A later bad value leaves the ids read earlier in place; keys may come in any order.
    QTest::newRow("good ids stay when bad ones follow")
        << QByteArray("usb-ids=10c4:ea60\npath=/dev/ttyUSB3\nusb-ids=0x10c4:0xea60\n")
        << QStringList {"ttyUSB3|/dev/ttyUSB3|usb|10c4:ea60||||"};
    // Comments, blank lines, CR LF ends and spaces around key and value are allowed. Unknown keys,
    // lines without "=" and lines with an empty key are skipped.
    QTest::newRow("other keys, comments, blanks and line ends")
        << QByteArray("# a cable\r\n\r\n path = /tmp/x/ttyACM0 \r\ncolour=blue\nnonsense\n=ttyS0\n")
        << QStringList {"ttyACM0|/tmp/x/ttyACM0|-|-||||"};
}

void TestPortSlots::listedDevice()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, devices);
    QTemporaryDir dir;
    // The file name must end in ".device" to be read, as the next test shows.
    QVERIFY(writeFileBytes(dir.filePath("cable.device"), contents));
    QCOMPARE(described(PortSlots::listedDevices(dir.path())), devices);
}

// The files named "*.device" in the order of their names, none too large or no regular file;
// the real machine lists them in place of the system's devices while the variable names the
// folder.
void TestPortSlots::listedDevicesOfAFolder()
{
    QTemporaryDir dir;
    QVERIFY(writeFileBytes(dir.filePath("b.device"), "path=/tmp/b\n"));
    QVERIFY(writeFileBytes(dir.filePath("a.device"), "path=/tmp/a\n"));
    QVERIFY(writeFileBytes(dir.filePath("c.txt"), "path=/tmp/c\n"));
    QVERIFY(writeFileBytes(dir.filePath("b.device.tmp"), "path=/tmp/partly\n"));
    QByteArray padded = "path=/tmp/large\n";
    // Exactly ListedDeviceMaxSize bytes, so this file is still read and the "e" file, one byte
    // more, is not. The limit counts as allowed.
    padded.append(PortSlots::ListedDeviceMaxSize - padded.size(), '#');
    QVERIFY(writeFileBytes(dir.filePath("d-at-most.device"), padded));
    QVERIFY(writeFileBytes(dir.filePath("e-too-large.device"), padded + '#'));
    // A FIFO and a folder carry the right suffix but are not regular files, so both are passed
    // over; reading the FIFO could block.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("f-fifo.device")).constData(), 0600) == 0);
    QVERIFY(QDir(dir.path()).mkdir("g-folder.device"));
    // The order of the file names sets the order: a, b, then the "d" file, named "large" after its
    // path. "c.txt" and "b.device.tmp" lack the suffix.
    const QStringList expected {"a|/tmp/a|-|-||||", "b|/tmp/b|-|-||||", "large|/tmp/large|-|-||||"};
    QCOMPARE(described(PortSlots::listedDevices(dir.path())), expected);
    // A folder that does not exist lists nothing.
    QCOMPARE(described(PortSlots::listedDevices(dir.filePath("missing"))), QStringList());

    // Set only around this call, so later tests go back to the system's real devices.
    qputenv(PortSlots::TestDevicesVariable, QFile::encodeName(dir.path()));
    const QList<Device> listed = PortSlots::Machine::real().devices();
    qunsetenv(PortSlots::TestDevicesVariable);
    QCOMPARE(described(listed), expected);
}

// brltty is named when it runs and no USB serial device is present: it may have taken one.
void TestPortSlots::brlttyHint_data()
{
    QTest::addColumn<QList<Device>>("devices");
    QTest::addColumn<QStringList>("programs");
    QTest::addColumn<bool>("hint");
    // Device fields in order: name, path, whether it is USB.
    const Device board {"ttyS0", "/dev/ttyS0", false};
    const Device adapter {"ttyUSB0", "/dev/ttyUSB0", true};
    // Only the exact name "brltty" counts, not "brltty-udev", and any USB device rules the hint
    // out. An empty device list still gives the hint.
    QTest::newRow("brltty, only a port on the board") << QList {board} << QStringList {"systemd", "brltty"} << true;
    QTest::newRow("brltty, no port at all") << QList<Device>() << QStringList {"brltty"} << true;
    QTest::newRow("brltty, an adapter present") << QList {board, adapter} << QStringList {"brltty"} << false;
    QTest::newRow("no brltty") << QList {board} << QStringList {"systemd", "brltty-udev"} << false;
}

void TestPortSlots::brlttyHint()
{
    QFETCH(QList<Device>, devices);
    QFETCH(QStringList, programs);
    QFETCH(bool, hint);
    QCOMPARE(PortSlots::brlttyMayHoldAdapter(devices, programs), hint);
}

void TestPortSlots::bindsDevicesInOrder()
{
    const QList<Device> devices {{"ttyS10", "/dev/ttyS10", false},
                                 {"ttyUSB1", "/dev/ttyUSB1", true},
                                 {"ttyS2", "/dev/ttyS2", false},
                                 {"ttyACM0", "/dev/ttyACM0", true}};
    // The expected labels show the order of binding. USB devices come first (ttyACM0, then
    // ttyUSB1), then board ports in number order, so ttyS2 comes before ttyS10. Listed paths
    // follow: "/dev/ttyS2", already a system device, gets no second slot, and "/dev/pts/7" is
    // labelled without "/dev/".
    const QList<Entry> slotList = PortSlots::bind(devices, {"/dev/pts/7", "/dev/ttyS2"}, PortSlots::Naming::ByDevice);
    QCOMPARE(slotList.size(), 20);
    QStringList labels;
    for (const Entry &slot : slotList.first(6))
        labels << slot.label;
    QCOMPARE(labels, QStringList({"COM1 ttyACM0", "COM2 ttyUSB1", "COM3 ttyS2", "COM4 ttyS10", "COM5 pts/7", "COM6"}));
    QCOMPARE(slotList.at(4).device, "/dev/pts/7");
    QVERIFY(slotList.at(3).usable);
    // The slots after the last device exist but have no device and cannot be chosen.
    QVERIFY(slotList.at(5).device.isEmpty());
    QVERIFY(!slotList.at(5).usable);

    // Never more than 20 slots.
    QList<Device> many;
    // 25 board ports for 20 slots: ttyS0 to ttyS19 fill them, and the listed "/dev/pts/1" gets
    // none.
    for (int i = 0; i < 25; ++i)
        many.append({QStringLiteral("ttyS%1").arg(i), QStringLiteral("/dev/ttyS%1").arg(i), false});
    const QList<Entry> full = PortSlots::bind(many, {"/dev/pts/1"}, PortSlots::Naming::ByDevice);
    QCOMPARE(full.size(), 20);
    QCOMPARE(full.last().label, "COM20 ttyS19");
}

void TestPortSlots::numberedSlots()
{
    // With Numbered naming, a system port named COM3 takes slot number 3 (index 2), and its label
    // is just its name.
    const QList<Entry> slotList =
        PortSlots::bind({{"COM3", "\\\\.\\COM3", false}}, {"CNCA0"}, PortSlots::Naming::Numbered);
    QCOMPARE(slotList.at(2).device, "COM3");
    QCOMPARE(slotList.at(2).label, "COM3");
    // A listed device takes the first number no port of the system has.
    QCOMPARE(slotList.at(0).device, "CNCA0");
    QCOMPARE(slotList.at(0).label, "COM1 CNCA0");
    QVERIFY(slotList.at(1).device.isEmpty());
}

void TestPortSlots::splitsTheDeviceList()
{
    // Splitting trims spaces, drops empty parts and keeps only the first of duplicate paths.
    QCOMPARE(PortSlots::splitDeviceList(" /dev/pts/3::/dev/pts/4:/dev/pts/3 ", u':'),
             QStringList({"/dev/pts/3", "/dev/pts/4"}));
    // An empty string gives no paths at all, not one empty path.
    QCOMPARE(PortSlots::splitDeviceList("", u':'), QStringList());
}

void TestPortSlots::choice_data()
{
    QTest::addColumn<QList<int>>("usable");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("remembered");
    // The rows show that the stored slot is kept, and marked remembered, only when it is usable
    // and within 1 to 20. Otherwise the first usable slot is taken, or 0 when none is. Stored 0
    // and 21 count as nothing stored.
    QTest::newRow("no ports") << QList<int> {} << 3 << 0 << false;
    QTest::newRow("stored slot absent") << QList<int> {1, 4} << 3 << 1 << false;
    QTest::newRow("stored slot present") << QList<int> {1, 2, 4} << 4 << 4 << true;
    QTest::newRow("first run") << QList<int> {5, 9} << 0 << 5 << false;
    QTest::newRow("stored above 20") << QList<int> {2} << 21 << 2 << false;
    QTest::newRow("stored 20") << QList<int> {2, 20} << 20 << 20 << true;
}

void TestPortSlots::choice()
{
    QFETCH(QList<int>, usable);
    QFETCH(int, stored);
    QFETCH(int, slot);
    QFETCH(bool, remembered);
    const PortSlots::Choice choice = PortSlots::choose(usableAt(usable), stored);
    QCOMPARE(choice.slot, slot);
    QCOMPARE(choice.remembered, remembered);
}

void TestPortSlots::probeTellsWhyAPortCannotBeOpened()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString pty = QString::fromLocal8Bit(ptsname(master));

    QTemporaryDir dir;
    const QString missing = dir.filePath("ttyMissing");
    // Three listed paths: a working pseudo-terminal, a file that does not exist, and a name that
    // is passed to probe as the port this program already holds.
    QList<Entry> slotList = PortSlots::bind({}, {pty, missing, "/dev/pts/in-use"}, PortSlots::Naming::ByDevice);
    // The port named here counts as usable without being opened again.
    PortSlots::probe(slotList, "/dev/pts/in-use");
    QVERIFY2(slotList.at(0).usable, qPrintable(slotList.at(0).problem.systemError));
    QVERIFY(!slotList.at(1).usable);
    // A path that cannot be opened for a reason other than a lock gets Kind::Other and carries the
    // system's error text.
    QCOMPARE(slotList.at(1).problem.kind, PortSlots::Problem::Kind::Other);
    QVERIFY(!slotList.at(1).problem.systemError.isEmpty());
    QVERIFY(slotList.at(2).usable); // the program's own port
    QVERIFY(!slotList.at(3).usable);
    // The slot after the listed paths has no device at all.
    QCOMPARE(slotList.at(3).problem.kind, PortSlots::Problem::Kind::NoDevice);

    // Through the environment, after the system's own devices.
    qputenv(PortSlots::EnvironmentVariable, pty.toLocal8Bit());
    const QList<Entry> listed = PortSlots::list(PortSlots::Machine::real());
    QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [&](const Entry &s) { return s.device == pty && s.usable; }));

    // A port another program holds is no question of permission: the holder is named.
    QSerialPort holder(pty);
    QVERIFY(holder.open(QIODevice::ReadWrite));
    const PortSlots::Problem held = PortSlots::probeDevice(pty);
    QCOMPARE(held.kind, PortSlots::Problem::Kind::InUse);
    QVERIFY(held.holder);
    QCOMPARE(held.holder->program, QString("tst_portslots"));
    QCOMPARE(held.holder->process, QCoreApplication::applicationPid());
    holder.close();
    // Once the port is closed, the probe finds no problem.
    QVERIFY(PortSlots::probeDevice(pty).isNone());
    ::close(master);
}

// Every format serial programs write their locks in names its holder's process.
void TestPortSlots::lockContents_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("process");
    QTest::addColumn<QString>("program");
    // Written as four raw bytes in the machine's byte order for the binary row.
    const qint32 binary = 4321;
    // clang-format off
    QTest::newRow("QLockFile") << QByteArray("4321\nqv540-cli\nhost\n\n") << qint64(4321) << "qv540-cli";
    QTest::newRow("UUCP HDB") << QByteArray("      4321\n") << qint64(4321) << "";
    QTest::newRow("UUCP binary") << QByteArray(reinterpret_cast<const char *>(&binary), 4) << qint64(4321) << "";
    QTest::newRow("minicom") << QByteArray("      4321 minicom alice\n") << qint64(4321) << "minicom";
    QTest::newRow("no newline") << QByteArray("4321") << qint64(4321) << "";
    QTest::newRow("garbage") << QByteArray("locked!\n") << qint64(0) << "";
    QTest::newRow("empty") << QByteArray() << qint64(0) << "";
    QTest::newRow("process 0") << QByteArray("         0\n") << qint64(0) << "";
    QTest::newRow("negative") << QByteArray("-1\n") << qint64(0) << "";
    // clang-format on
}

void TestPortSlots::lockContents()
{
    QFETCH(QByteArray, contents);
    QFETCH(qint64, process);
    QFETCH(QString, program);
    const std::optional<PortSlots::Holder> holder = PortLock::parse(contents);
    // Rows use process 0 for "no holder", so a value must be present exactly when that column is
    // not 0.
    QCOMPARE(holder.has_value(), process != 0);
    if (holder) {
        QCOMPARE(holder->process, process);
        QCOMPARE(holder->program, program);
    }
}

void TestPortSlots::liveHoldersLockIsKeptHoweverOld_data()
{
    // %1 is replaced by the id right-justified in ten columns, for example "      4321".
    QTest::addColumn<QByteArray>("format"); // %1: the holder's process id
    QTest::addColumn<bool>("binary");
    QTest::newRow("QLockFile") << QByteArray("%1\nsleep\nlocalhost\n") << false;
    QTest::newRow("UUCP HDB") << QByteArray("%1\n") << false;
    QTest::newRow("UUCP binary") << QByteArray() << true;
    QTest::newRow("minicom") << QByteArray("%1 minicom alice\n") << false;
}

// A program holding the port for more than 30 s keeps it: neither a probe nor an open breaks its
// lock, and the holder is named from the system.
void TestPortSlots::liveHoldersLockIsKeptHoweverOld()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, binary);
    PseudoTerminal pty;
    // Without this match, the lock written below would not be the one QSerialPort checks.
    QVERIFY(pty.lockedWhereLooked());
    PortHolder holder;
    QVERIFY(holder.isRunning());
    const qint32 pid = qint32(holder.process());
    const QByteArray contents = binary ? QByteArray(reinterpret_cast<const char *>(&pid), sizeof pid)
                                       : QString::fromLatin1(format).arg(pid, 10).toLatin1();
    const QString lock = PortLock::pathOf(pty.device);
    QVERIFY(holder.lock(lock, contents));

    const PortSlots::Problem problem = PortSlots::probeDevice(pty.device);
    QCOMPARE(problem.kind, PortSlots::Problem::Kind::InUse);
    QVERIFY(problem.holder);
    // The binary and UUCP formats carry no name, so "sleep" shows that the name is taken from the
    // running process, not from the file.
    QCOMPARE(problem.holder->program, QString("sleep"));
    QCOMPARE(problem.holder->process, qint64(pid));
    qputenv(PortSlots::EnvironmentVariable, pty.device.toLocal8Bit());
    const QList<Entry> listed = PortSlots::list(PortSlots::Machine::real());
    qunsetenv(PortSlots::EnvironmentVariable);
    // list() probes the listed device too and marks it not usable.
    QVERIFY(std::any_of(listed.cbegin(), listed.cend(),
                        [&](const Entry &s) { return s.device == pty.device && !s.usable; }));
    SerialLink link;
    QString error;
    QVERIFY(!link.open(pty.device, &error));
    QCOMPARE(error, PortLock::heldError());
    // A failed open must leave another program's lock exactly as it was.
    QCOMPARE(fileBytes(lock), contents); // untouched
}

// A FIFO in a lock's place (anybody may write to the lock folder) holds the port for an unknown
// program; nobody waits on it.
void TestPortSlots::lockThatIsNoFileHoldsThePort()
{
    PseudoTerminal pty;
    QVERIFY(pty.lockedWhereLooked());
    const QString lock = PortLock::pathOf(pty.device);
    // Anybody may write mode 0666, as in the shared lock folder; the probe must not wait for a
    // writer on it.
    QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0666) == 0);
    const PortSlots::Problem problem = PortSlots::probeDevice(pty.device);
    QCOMPARE(problem.kind, PortSlots::Problem::Kind::InUse);
    // No holder can be named, because the FIFO is never read.
    QVERIFY(!problem.holder);
    SerialLink link;
    QVERIFY(!link.open(pty.device));
    // The failed open leaves the FIFO in place, not replaced by a lock file.
    QVERIFY(QFileInfo(lock).exists() && !QFileInfo(lock).isFile());
}

void TestPortSlots::leftoverLockIsTakenOverOnlyByAnOpen_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("age"); // seconds
    QTest::addColumn<bool>("held");
    QProcess gone;
    gone.start("true");
    gone.waitForStarted();
    // The id is read while the process runs; waiting for it to finish then leaves an id that
    // belongs to no process. It is written in UUCP's ten-column format.
    const QByteArray dead = QByteArray::number(gone.processId()).rightJustified(10) + '\n';
    gone.waitForFinished();
    // A dead holder never holds the port, whatever its age. Unreadable contents hold it only while
    // fresh, the 60-second rows standing for a long-left lock. An empty fresh file also holds it.
    QTest::newRow("process gone, new") << dead << 0 << false;
    QTest::newRow("process gone, old") << dead << 60 << false;
    QTest::newRow("garbage, new") << QByteArray("locked!\n") << 0 << true;
    QTest::newRow("garbage, old") << QByteArray("locked!\n") << 60 << false;
    QTest::newRow("empty, new") << QByteArray() << 0 << true; // its writer is still at it
}

// A lock whose process has gone, or garbage left for long, is taken over by an open, never by a
// probe: the probe still finds the port usable. Fresh garbage holds the port.
void TestPortSlots::leftoverLockIsTakenOverOnlyByAnOpen()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, age);
    QFETCH(bool, held);
    PseudoTerminal pty;
    QVERIFY(pty.lockedWhereLooked());
    const QString lock = PortLock::pathOf(pty.device);
    QFile file(lock);
    // The bytes are flushed before the time is set, so that a later write at close cannot move the
    // modification time back to now.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    file.close();

    const PortSlots::Problem problem = PortSlots::probeDevice(pty.device);
    QVERIFY2(problem.kind == (held ? PortSlots::Problem::Kind::InUse : PortSlots::Problem::Kind::None),
             qPrintable(problem.systemError));
    // A probe only reads; the lock stays byte for byte.
    QCOMPARE(fileBytes(lock), contents);
    SerialLink link;
    QCOMPARE(link.open(pty.device), !held);
    const QByteArray now = fileBytes(lock);
    // After a takeover, the lock names this process. A lock that still holds has no readable
    // holder, so value_or yields process 0.
    QCOMPARE(PortLock::parse(now).value_or(PortSlots::Holder {}).process,
             held ? 0 : QCoreApplication::applicationPid());
}

QTEST_GUILESS_MAIN(TestPortSlots)
#include "tst_portslots.moc"
