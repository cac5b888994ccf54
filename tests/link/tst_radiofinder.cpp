#include "image/layout.h"
#include "link/radiofinder.h"
#include "radiosimulator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <unistd.h>

using Entry = PortSlots::Entry;
using Kind = PortSlots::Problem::Kind;

namespace {

Entry slotOf(int number, const QString &device, Kind problem = Kind::None)
{
    Entry slot;
    slot.number = number;
    slot.device = device;
    slot.label = QStringLiteral("COM%1").arg(number);
    slot.problem.kind = device.isEmpty() ? Kind::NoDevice : problem;
    slot.usable = slot.problem.isNone();
    return slot;
}

// A pseudo-terminal nobody answers on: a cable without a radio.
struct SilentPort
{
    SilentPort()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0)
            device = QString::fromLocal8Bit(ptsname(master));
    }
    ~SilentPort()
    {
        if (master >= 0)
            ::close(master);
    }
    int master = -1;
    QString device;
};

} // namespace

class TestRadioFinder : public QObject
{
    Q_OBJECT

private:
    // Short ticks: a silent port's time-out passes at once.
    static constexpr SessionDriver::Ticks Quick {5, 5};

private slots:
    // Which slots the search takes, and in what order: the rule both programs follow.
    void planTriesUsableAndHeldSkipsTheRest_data()
    {
        QTest::addColumn<QList<Entry>>("table");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("expected"); // slot number, then t (tried) or s (skipped)

        QTest::newRow("slots without a device are left out")
            << QList<Entry> {slotOf(1, {}), slotOf(2, "/dev/ttyUSB0"), slotOf(3, {})} << QString() << "2t";
        QTest::newRow("in the table's order, whatever the reason")
            << QList<Entry> {slotOf(1, "/dev/ttyS0", Kind::NoPermission), slotOf(2, "/dev/ttyUSB0"),
                             slotOf(3, "/dev/ttyUSB1", Kind::InUse), slotOf(4, "/dev/pts/9", Kind::Other),
                             slotOf(5, "/dev/ttyUSB2")}
            << QString() << "1s 2t 3s 4s 5t";
        QTest::newRow("the lent session's port is tried though its probe failed")
            << QList<Entry> {slotOf(1, "/dev/ttyUSB0", Kind::InUse), slotOf(2, "/dev/ttyUSB1", Kind::InUse)}
            << QString("/dev/ttyUSB1") << "1s 2t";
    }
    void planTriesUsableAndHeldSkipsTheRest()
    {
        QFETCH(QList<Entry>, table);
        QFETCH(QString, held);
        QFETCH(QString, expected);
        QStringList steps;
        for (const RadioFinder::Step &step : RadioFinder::plan(table, held))
            steps << QString::number(step.slot.number) + (step.tried ? u't' : u's');
        QCOMPARE(steps.join(u' '), expected);
    }

    // The port held under another name (a link in /dev/serial/by-id) is the same port.
    void planKnowsTheHeldPortByAnyName()
    {
        SilentPort port;
        QTemporaryDir dir;
        const QString link = dir.filePath("usb-cable");
        QVERIFY(QFile::link(port.device, link));
        const QList<RadioFinder::Step> steps = RadioFinder::plan({slotOf(1, link, Kind::InUse)}, port.device);
        QCOMPARE(steps.size(), 1);
        QVERIFY(steps.first().tried);
    }

    // A search without a radio passes every slot over in the table's order, says why each
    // skipped one was, and gives the lent session its port back.
    void searchPassesEachSlotOverInOrder()
    {
        SilentPort silent;
        QVERIFY(!silent.device.isEmpty());
        SessionDriver window(Quick);
        QVERIFY(window.openPort(silent.device));
        RadioFinder finder(Quick, &window);
        QSignalSpy passed(&finder, &RadioFinder::passed);
        QSignalSpy finished(&finder, &RadioFinder::finished);
        const QString gone = QStringLiteral("/nonexistent/ttyUSB7"); // pulled since the slots were probed
        finder.start({slotOf(1, gone), slotOf(2, {}), slotOf(3, "/dev/ttyUSB9", Kind::InUse),
                      slotOf(4, silent.device, Kind::InUse)});
        QVERIFY(!window.isPortOpen()); // lent to the search
        QTRY_COMPARE(finished.size(), 1);

        QList<std::pair<int, RadioFinder::Outcome>> seen;
        for (const QList<QVariant> &signal : std::as_const(passed))
            seen.append({signal.at(0).value<Entry>().number, signal.at(1).value<RadioFinder::Outcome>()});
        const QList<std::pair<int, RadioFinder::Outcome>> expected {
            {1, RadioFinder::Outcome::Skipped}, {3, RadioFinder::Outcome::Skipped}, {4, RadioFinder::Outcome::Silent}};
        QCOMPARE(seen, expected);
        const auto result = finished.first().first().value<RadioFinder::Result>();
        QCOMPARE(result.found, 0);
        QCOMPARE(result.skipped.size(), 2);
        QCOMPARE(result.skipped.at(0).problem.kind, Kind::Other); // what opening it now says
        QCOMPARE(result.skipped.at(1).problem.kind, Kind::InUse); // what its probe said
        QVERIFY(window.isPortOpen());
        QCOMPARE(window.link().device(), silent.device);
    }

    // Every slot asked, with a lent session: the ports are passed over in the table's order,
    // the first radio is the one found, and the lent session then holds its port, or the port it
    // held before when no radio answered. Slot 1 is the lent session's port, where nobody answers.
    void everySlotWithALentSession_data()
    {
        QTest::addColumn<QList<int>>("radios"); // slots 2 on: a radio's band code, or -1 for a silent port
        QTest::addColumn<QString>("passed");
        QTest::addColumn<int>("found");
        QTest::addColumn<int>("held"); // the slot whose port the lent session holds afterwards

        const int first = Layout::BandCodes[1], second = Layout::BandCodes[4];
        QTest::newRow("two radios among silent ports")
            << QList<int> {-1, first, -1, second}
            << QStringLiteral("1 silent, 2 silent, 3 answered %1, 4 silent, 5 answered %2").arg(first).arg(second) << 3
            << 3;
        QTest::newRow("no radio anywhere") << QList<int> {-1, -1} << "1 silent, 2 silent, 3 silent" << 0 << 1;
    }
    void everySlotWithALentSession()
    {
        QFETCH(QList<int>, radios);
        QFETCH(QString, passed);
        QFETCH(int, found);
        QFETCH(int, held);
        // Long enough for a radio in this process to answer however loaded the machine is.
        constexpr SessionDriver::Ticks ticks {20, 5};

        SilentPort lentPort;
        QList<std::shared_ptr<SilentPort>> silentPorts;
        QList<std::shared_ptr<RadioSimulator>> radioPorts;
        QList<Entry> table {slotOf(1, lentPort.device, Kind::InUse)};
        for (const int bandCode : std::as_const(radios)) {
            QString device;
            if (bandCode < 0) {
                device = silentPorts.emplace_back(std::make_shared<SilentPort>())->device;
            } else {
                auto radio = radioPorts.emplace_back(std::make_shared<RadioSimulator>(QByteArray()));
                radio->setPaced(false);
                radio->setBandCode(quint8(bandCode));
                QString error;
                QVERIFY2(radio->open(&error), qPrintable(error));
                device = radio->devicePath();
            }
            QVERIFY(!device.isEmpty());
            table << slotOf(int(table.size()) + 1, device);
        }

        SessionDriver window(ticks);
        QVERIFY(window.openPort(lentPort.device));
        RadioFinder finder(ticks, &window);
        QSignalSpy passedSpy(&finder, &RadioFinder::passed);
        QSignalSpy finishedSpy(&finder, &RadioFinder::finished);
        finder.start(table, RadioFinder::Extent::EverySlot);
        QTRY_COMPARE_WITH_TIMEOUT(finishedSpy.size(), 1, 10000);

        QStringList seen;
        for (const QList<QVariant> &signal : std::as_const(passedSpy)) {
            const auto outcome = signal.at(1).value<RadioFinder::Outcome>();
            QString step = QString::number(signal.at(0).value<Entry>().number);
            if (outcome == RadioFinder::Outcome::Silent)
                step += " silent";
            else if (outcome == RadioFinder::Outcome::Answered)
                step += " answered " + QString::number(signal.at(2).value<quint8>());
            else
                step += " passed otherwise";
            seen << step;
        }
        QCOMPARE(seen.join(", "), passed);
        const auto result = finishedSpy.first().first().value<RadioFinder::Result>();
        QCOMPARE(result.found, found);
        QCOMPARE(int(result.bandCode), found ? radios.at(found - 2) : 0);
        QVERIFY(result.skipped.isEmpty());
        QVERIFY(window.isPortOpen());
        QCOMPARE(window.link().device(), table.at(held - 1).device);
    }
};

QTEST_GUILESS_MAIN(TestRadioFinder)
#include "tst_radiofinder.moc"
