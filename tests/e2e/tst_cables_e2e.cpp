// Cables that stay themselves: the window against emulators standing for USB serial adapters,
// each describing itself in the device list the programs take for the machine's (with
// QV540_TEST_DEVICES), under names that change hands as the system's do after a re-plug. The
// remembered adapter is followed under its new name, or refused when nothing tells it from
// another; a radio on a cable plugged in after start-up is found when the port nobody chose
// stays silent.

#include "app/mainwindow.h"
#include "common/accessiblecontrols.h"
#include "common/files.h"
#include "common/radioemulator.h"
#include "common/scripteduser.h"
#include "common/specialfiles.h"
#include "common/windowonradio.h"
#include "common/windowparts.h"
#include "common/windowtest.h"
#include "link/portslots.h"

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

class TestCablesE2e : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::optional<ScriptedUser> m_user;

    MainWindow &w() { return *m_window; }
    QAction *action(const char *name) { return findPart<QAction>(m_window.get(), name); }
    // The folder of the device descriptions the programs list as the machine's serial devices.
    QString deviceList() const { return m_dir->filePath("devices"); }

    // An emulator standing for a CH340 cable plugged in as NAME: its terminal linked there and
    // described in the device list with its serial number and USB port, none when empty.
    void plugIn(Radio &radio, const QString &name, const QString &serial, const QString &usbPath,
                const QStringList &options = {})
    {
        QStringList arguments = options;
        arguments << "--unpaced"
                  << "--link" << m_dir->filePath(name) << "--device-list" << deviceList() << "--usb-ids"
                  << "1a86:7523";
        if (!serial.isEmpty())
            arguments << "--usb-serial" << serial;
        if (!usbPath.isEmpty())
            arguments << "--usb-path" << usbPath;
        QVERIFY(radio.start(arguments));
    }

    void startWindow(const QByteArray &settings = QByteArray("\x00\x00\x01", 3))
    {
        m_user->desktop.sessionTicks = ticksFor({"--unpaced"});
        m_user->desktop.machine.devices = PortSlots::Machine::real().devices;
        m_window = ::startWindow(m_dir->path(), settings, m_user->desktop);
    }

    // The read has ended and the commands are back.
    void waitUntilIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            findPart<QToolBar>(m_window.get(), "Toolbar1")->isEnabled() && action("mnureadFre")->isEnabled(), 15000);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_user.emplace();
        QVERIFY(QDir().mkpath(deviceList()));
        qputenv(PortSlots::TestDevicesVariable, deviceList().toLocal8Bit());
    }

    void cleanup()
    {
        m_window.reset();
        m_user.reset();
        qunsetenv(PortSlots::TestDevicesVariable);
    }

    // Two cables come back under each other's names. The window reads the radio on the cable it
    // remembers, wherever it is now; when nothing tells the two apart it reads neither, and
    // names both.
    void swappedCables_data()
    {
        QTest::addColumn<QString>("serialA");
        QTest::addColumn<QString>("serialB");
        QTest::addColumn<QString>("usbPathA");
        QTest::addColumn<QString>("usbPathB");
        QTest::addColumn<bool>("toldApart");
        QTest::newRow("serial numbers") << "A0001"
                                        << "B0002"
                                        << "1-1.2"
                                        << "1-1.3" << true;
        QTest::newRow("no serial numbers, USB ports") << ""
                                                      << ""
                                                      << "1-1.2"
                                                      << "1-1.3" << true;
        QTest::newRow("nothing tells them apart") << ""
                                                  << ""
                                                  << ""
                                                  << "" << false;
    }
    void swappedCables()
    {
        QFETCH(QString, serialA);
        QFETCH(QString, serialB);
        QFETCH(QString, usbPathA);
        QFETCH(QString, usbPathB);
        QFETCH(bool, toldApart);
        const QString logB = m_dir->filePath("b.log");
        {
            // The first run reads radio A on ttyUSB0, the first port: that cable is remembered.
            Radio radioA;
            Radio radioB;
            plugIn(radioA, "ttyUSB0", serialA, usbPathA, {"--band", "1"});
            plugIn(radioB, "ttyUSB1", serialB, usbPathB, {"--band", "2"});
            startWindow();
            action("mnureadFre")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(w().state().currentBand, 1, 10000);
            waitUntilIdle();
            QCOMPARE(w().portDevice(), m_dir->filePath("ttyUSB0"));
            QVERIFY(w().close());
            m_window.reset();
        }

        // A re-plug: the names change hands.
        Radio radioA;
        Radio radioB;
        plugIn(radioA, "ttyUSB1", serialA, usbPathA, {"--band", "1"});
        plugIn(radioB, "ttyUSB0", serialB, usbPathB, {"--band", "2", "--log", logB});
        startWindow({});
        action("mnureadFre")->trigger();
        if (toldApart) {
            QTRY_COMPARE_WITH_TIMEOUT(findPart<QLabel>(m_window.get(), "Label")->text(),
                                      QString("Read frequency success!"), 10000);
            QCOMPARE(w().state().currentBand, 1); // radio A's, on ttyUSB1 now
            QCOMPARE(w().portSlot(), 2);
            QCOMPARE(w().portDevice(), m_dir->filePath("ttyUSB1"));
            QVERIFY(m_user->messages.isEmpty());
        } else {
            QCOMPARE(m_user->messages.size(), 1);
            QCOMPARE(m_user->messageText(),
                     "The cable remembered for the communication port COM1 (WCH CH340/CH341 chip) cannot be told apart "
                     "from another one just like it: COM1 ("
                         + m_dir->filePath("ttyUSB0") + "), COM2 (" + m_dir->filePath("ttyUSB1")
                         + "). Leave only one of them plugged in and try again, or choose another port in the menu "
                           "'Communication port'.");
            QVERIFY(w().session().engine().isIdle());
        }
        QTest::qWait(200);
        QCOMPARE(QFile(logB).size(), 0); // radio B heard nothing
    }

    // The remembered cable is away and another stands under its name: the window says which it
    // expected and which it found, and sends nothing.
    void anotherCableUnderTheOldName()
    {
        const QString logB = m_dir->filePath("b.log");
        {
            Radio radioA;
            plugIn(radioA, "ttyUSB0", "", "1-1.2");
            startWindow();
            action("mnureadFre")->trigger();
            waitUntilIdle();
            QCOMPARE(w().portDevice(), m_dir->filePath("ttyUSB0"));
            QVERIFY(w().close());
            m_window.reset();
        }

        Radio radioB;
        plugIn(radioB, "ttyUSB0", "", "1-1.4", {"--log", logB});
        startWindow({});
        action("mnureadFre")->trigger();
        QCOMPARE(m_user->messageText(),
                 "The cable remembered for the communication port COM1 (WCH CH340/CH341 chip, USB port 1-1.2) is not "
                 "plugged in: "
                     + m_dir->filePath("ttyUSB0")
                     + " is now another cable (WCH CH340/CH341 chip, USB port 1-1.4). Plug the remembered cable in "
                       "and try again, or choose another port in the menu 'Communication port'.");
        QTest::qWait(200);
        QCOMPARE(QFile(logB).size(), 0);
    }

    // Nothing remembered and the first usable port silent (a built-in port): the radio on the
    // cable plugged in after start-up is found. A read goes on there, says so and keeps that
    // port; a write asks first, and No leaves the radio as it was. With two radios answering a
    // write goes to neither.
    void lateCable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("radios");
        QTest::newRow("read") << "mnureadFre" << MessageAnswer::Ok << 1;
        QTest::newRow("write, yes") << "mnuwriteFre" << MessageAnswer::Yes << 1;
        QTest::newRow("write, no") << "mnuwriteFre" << MessageAnswer::No << 1;
        QTest::newRow("write, two radios") << "mnuwriteFre" << MessageAnswer::Ok << 2;
    }
    void lateCable()
    {
        QFETCH(QString, command);
        QFETCH(MessageAnswer, answer);
        QFETCH(int, radios);
        const PseudoTerminal builtIn; // nobody answers on it
        QVERIFY(!builtIn.path().isEmpty());
        QVERIFY(writeFileBytes(QDir(deviceList()).filePath("ttyS0.device"), "path=" + builtIn.path().toUtf8()));
        startWindow();
        QTRY_COMPARE(w().portDevice(), builtIn.path()); // provisional: nobody chose it
        QCOMPARE(w().portSlot(), 1);

        Radio radio;
        Radio second;
        const QString log = m_dir->filePath("radio.log");
        QVERIFY(radio.start({"--unpaced", "--log", log}));
        const QString cable = m_dir->filePath("late-cable");
        const QString secondCable = m_dir->filePath("second-cable");
        QVERIFY(QFile::link(radio.device(), cable));
        QString ports = cable; // after the built-in port
        if (radios == 2) {
            QVERIFY(second.start({"--unpaced"}));
            QVERIFY(QFile::link(second.device(), secondCable));
            ports += ':' + secondCable;
        }
        qputenv(PortSlots::EnvironmentVariable, ports.toLocal8Bit());

        const NoticeRecorder notices(m_user->desktop);
        m_user->answers << answer; // the write's question
        action(command.toLatin1())->trigger();
        if (command == "mnureadFre") {
            QTRY_COMPARE_WITH_TIMEOUT(findPart<QLabel>(m_window.get(), "Label")->text(),
                                      QString("Read frequency success!"), 10000);
            QVERIFY(notices.recorded().contains("No radio answered on COM1 (" + builtIn.path().mid(5) // pts/N
                                                + "); trying the other ports…"));
            QVERIFY(notices.recorded().contains("A QV-540 answered on COM2 (" + cable
                                                + "): reading from it, and keeping that port."));
            // Still shown once the read's result has gone.
            QCOMPARE(w().statusBar()->currentMessage(),
                     "A QV-540 answered on COM2 (" + cable + "): reading from it, and keeping that port.");
            QCOMPARE(w().portSlot(), 2);
            QCOMPARE(w().portDevice(), cable);
            QVERIFY(m_user->messages.isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_user->messages.size(), 1, 10000);
        if (radios == 2) {
            QCOMPARE(m_user->messageText(0),
                     "More than one QV-540 answered: COM2 (" + cable + "), COM3 (" + secondCable
                         + "). Choose the port to write to in the menu 'Communication "
                           "port'.");
        } else {
            QCOMPARE(m_user->messageText(0), "A QV-540 answered on COM2 (" + cable + "); write to it?");
            QCOMPARE(m_user->messages[0].style.defaultButton, 1); // No
        }
        if (answer == MessageAnswer::Yes) {
            QTRY_COMPARE_WITH_TIMEOUT(findPart<QLabel>(m_window.get(), "Label")->text(),
                                      QString("Write frequency success!"), 10000);
            QCOMPARE(w().portDevice(), cable);
        } else {
            waitUntilIdle();
            QTest::qWait(200);
            QCOMPARE(w().portDevice(), builtIn.path()); // still provisional
            QVERIFY(!writeBlockSent(log));
        }
    }

    // Closing the window while the other ports are asked stops the search, also when the window
    // stays open after all for its unsaved changes: nothing found is shown later, and the
    // commands and the port are given back.
    void closingDuringTheSearch()
    {
        const PseudoTerminal builtIn; // nobody answers on either
        const PseudoTerminal other;
        QVERIFY(writeFileBytes(QDir(deviceList()).filePath("ttyS0.device"), "path=" + builtIn.path().toUtf8()));
        QVERIFY(writeFileBytes(QDir(deviceList()).filePath("ttyS1.device"), "path=" + other.path().toUtf8()));
        startWindow();
        QTRY_COMPARE(w().portDevice(), builtIn.path());
        m_user->desktop.sessionTicks = {200, 50};                          // the search's silent port takes 1.2 s
        findPart<QComboBox>(m_window.get(), "Combo9")->setCurrentIndex(4); // an unsaved change
        const NoticeRecorder notices(m_user->desktop);
        m_user->answers << MessageAnswer::No << MessageAnswer::Cancel; // read unsaved; then stay open
        action("mnureadFre")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(notices.recorded().contains("No radio answered on COM1 (" + builtIn.path().mid(5)
                                                             + "); trying the other ports…"),
                                 5000);
        QVERIFY(!w().close());
        QCOMPARE(m_user->messages.size(), 2); // the read's question and the closing's
        waitUntilIdle();
        QTest::qWait(1500); // past the search's time-out
        QCOMPARE(m_user->messages.size(), 2);
        QVERIFY(!w().session().isPortOpen());
        QVERIFY(w().statusBar()->currentMessage().isEmpty());
    }
};

QTEST_MAIN(TestCablesE2e)
#include "tst_cables_e2e.moc"
