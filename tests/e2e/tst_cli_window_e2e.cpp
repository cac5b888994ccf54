// qv540-cli and the window read the same radio: the data file the tool saves and the one the
// window saves after its read are the same, byte for byte.

#include "app/mainwindow.h"
#include "common/files.h"
#include "common/radioemulator.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "dialogs/datafiledialog.h"
#include "image/codec.h"
#include "image/layout.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

namespace {

// A radio's memory: channels and settings in band 2, with bytes out of every range in between.
QByteArray radioMemory()
{
    EditorState s;
    s.channel(1) = Channel::on(mhz(u"405.12500"));
    s.channel(1)->rxTone = tone(u"D023N");
    s.channel(3) = Channel::on(mhz(u"420.00000"));
    s.channel(3)->tx = mhz(u"421.00000");
    s.currentBand = 2;
    s.timeout = 5;
    s.embeddedTexts[1] = "WINDOW";
    QByteArray memory = encodeImage(s).bytes() + memoryPattern(176, 4);
    memory[Layout::Timeout] = char(0xEE);      // out of range: the start value stays
    memory[Layout::KeyFunction2] = char(0x30); // likewise
    memory[16 * 5] = char(0x12);               // a channel of odd digits
    return memory;
}

} // namespace

class TestCliWindowE2e : public QObject
{
    Q_OBJECT

private:
    std::optional<ScriptedUser> m_user; // every box answered OK, the file dialogs as each test says

private slots:
    void init() { m_user.emplace(); }
    void cleanup() { m_user.reset(); }

    void sameFileAsTheWindow_data()
    {
        QTest::addColumn<QStringList>("radioBand");
        QTest::newRow("radio reports the memory's band") << QStringList {};
        QTest::newRow("radio reports another band") << QStringList {"--band", "6"};
        QTest::newRow("radio names no band") << QStringList {"--band-code", "0x99"};
    }

    void sameFileAsTheWindow()
    {
        QFETCH(QStringList, radioBand);
        QTemporaryDir dir;
        QVERIFY(writeFileBytes(dir.filePath("memory.bin"), radioMemory()));
        Radio radio;
        QVERIFY(radio.start(QStringList {"--unpaced", "--memory", dir.filePath("memory.bin")} + radioBand));

        QProcess cli;
        cli.start(QStringLiteral(QV540_CLI), {"read", "--port", radio.device(), "-o", dir.filePath("cli.DAT")});
        QVERIFY(cli.waitForFinished(15000));
        QCOMPARE(cli.exitCode(), 0);

        qputenv(PortSlots::EnvironmentVariable, radio.device().toLocal8Bit());
        writeFileBytes(dir.filePath("parameter"), QByteArray("\x00\x00\x01", 3));
        MainWindow window(SettingsFile::locate(dir.path(), dir.filePath("user")), m_user->desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clickToolbarButton(&window, "mnureadFre");
        QTRY_COMPARE_WITH_TIMEOUT(findPart<QLabel>(&window, "Label")->text(), QString("Read frequency success!"),
                                  10000);
        m_user->fileNames << dir.filePath("window.DAT");
        QTRY_VERIFY_WITH_TIMEOUT(findPart<QToolBar>(&window, "Toolbar1")->isEnabled(), 10000);
        clickToolbarButton(&window, "mnuAssave");
        window.session().closePort();

        const QByteArray saved = readFileBytes(dir.filePath("window.DAT"));
        QCOMPARE(saved.size(), 853);
        QCOMPARE(readFileBytes(dir.filePath("cli.DAT")), saved);
    }

    // A window opened only to look at a file holds no port: a script's write on its cable goes
    // through, and the window's next Read opens the port again, reads what the script wrote and
    // lets the port go for the script's next command.
    void idleWindowLeavesTheCableToAScript()
    {
        QTemporaryDir dir;
        Radio radio;
        QVERIFY(radio.start({"--unpaced"}));
        qputenv(PortSlots::EnvironmentVariable, radio.device().toLocal8Bit());
        writeFileBytes(dir.filePath("parameter"), QByteArray("\x00\x00\x01", 3));
        MainWindow window(SettingsFile::locate(dir.path(), dir.filePath("user")), m_user->desktop);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Start-up found the radio's port and remembered it, and let it go.
        QTRY_COMPARE(window.portDevice(), radio.device());
        QCOMPARE(window.portSlot(), 1);
        QVERIFY(!window.session().isPortOpen());

        const QString file = dir.filePath("script.DAT");
        QVERIFY(DataFile::write(file, encodeImage(richChannels(0))));
        QProcess cli;
        cli.start(QStringLiteral(QV540_CLI), {"write", "--port", radio.device(), file});
        QVERIFY(cli.waitForFinished(15000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

        clickToolbarButton(&window, "mnureadFre");
        QTRY_COMPARE_WITH_TIMEOUT(findPart<QLabel>(&window, "Label")->text(), QString("Read frequency success!"),
                                  10000);
        QVERIFY(m_user->messages.isEmpty());
        EditorState written = richChannels(0), shown = window.state();
        QCOMPARE(shown.currentBand, 0);
        for (int row = 1; row <= ChannelCount; ++row)
            QVERIFY(shown.channel(row) == written.channel(row));
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isPortOpen(), 5000); // let go after the session
        cli.start(QStringLiteral(QV540_CLI), {"read", "--port", radio.device(), "-o", dir.filePath("after.DAT")});
        QVERIFY(cli.waitForFinished(15000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        qunsetenv(PortSlots::EnvironmentVariable);
    }

    // One device, one holder, whatever it is called: the window holding the radio's terminal by a
    // link to it, the tool asking for it by its own name is refused with the window named; the
    // tool holding it by its own name, the window cannot open it by the link.
    void oneDeviceOneHolder()
    {
        QTemporaryDir dir;
        Radio radio;
        QVERIFY(radio.start({"--baud", "1200"})); // a read of about ten seconds
        const QString link = dir.filePath("radio-cable");
        QVERIFY(QFile::link(radio.device(), link));
        qputenv(PortSlots::EnvironmentVariable, link.toLocal8Bit());
        writeFileBytes(dir.filePath("parameter"), QByteArray("\x00\x00\x01", 3));
        MainWindow window(SettingsFile::locate(dir.path(), dir.filePath("user")), m_user->desktop);

        QVERIFY(window.session().openPort(link));
        QProcess cli;
        cli.start(QStringLiteral(QV540_CLI), {"read", "--port", radio.device(), "-o", dir.filePath("cli.DAT")});
        QVERIFY(cli.waitForFinished(15000));
        QVERIFY(cli.exitCode() != 0);
        const QString refusal = QString::fromLocal8Bit(cli.readAllStandardError());
        QVERIFY2(refusal.contains("the port is in use by"), qPrintable(refusal));
        QVERIFY2(refusal.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(refusal));
        window.session().closePort();

        cli.start(QStringLiteral(QV540_CLI), {"read", "--port", radio.device(), "-o", dir.filePath("cli.DAT")});
        QTRY_VERIFY_WITH_TIMEOUT(PortSlots::holderOf(link).has_value(), 5000); // the tool holds it
        QVERIFY(!window.session().openPort(link));
        QCOMPARE(PortSlots::probeDevice(link).kind, PortSlots::Problem::Kind::InUse);
        cli.terminate();
        QVERIFY(cli.waitForFinished(15000));
        qunsetenv(PortSlots::EnvironmentVariable);
    }

    // The window's Import CSV then Save gives the file the tool's import gives, onto the file
    // the window had open, whatever the window's language.
    void importThenSaveIsTheCliImport()
    {
        QTemporaryDir dir;
        QVERIFY(DataFile::write(dir.filePath("base.DAT"), encodeImage(richChannels(3))));
        QVERIFY(writeFileBytes(
            dir.filePath("list.csv"),
            "\xEF\xBB\xBFLocation,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
            "CrossMode,Mode,Skip,Power,BusyLock\r\n"
            "# repeaters\r\n"
            "2,371.12345,+,1,TSQL,,103.5,,,,NFM,S,1W,carrier\r\n"
            "5,380.00625,split,381,Cross,100.0,,754,NR,Tone->DTCS,FM,,5W,\r\n"
            "5,382,,,,,,,,,,,,\r\n"
            "7,420,,,,,,,,,,,,\r\n"
            ",389.99,-,0.6,DTCS,,,023,RN,,,,,off\r\n"));
        QProcess cli;
        cli.start(
            QStringLiteral(QV540_CLI),
            {"import", dir.filePath("list.csv"), "--base", dir.filePath("base.DAT"), "-o", dir.filePath("cli.DAT")});
        QVERIFY(cli.waitForFinished(15000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(cli.readAllStandardError().count('\n'), 2); // the row for a taken channel, the row out of band

        writeFileBytes(dir.filePath("parameter"), QByteArray("\x00\x00\x00", 3));
        MainWindow window(SettingsFile::locate(dir.path(), dir.filePath("user")), m_user->desktop);
        QVERIFY(window.openDataFile(dir.filePath("base.DAT")));
        m_user->fileNames << dir.filePath("list.csv") << dir.filePath("window.DAT");
        findPart<QAction>(&window, "mnuImportCsv")->trigger();
        findPart<QAction>(&window, "mnuAssave")->trigger();
        QCOMPARE(readFileBytes(dir.filePath("window.DAT")), readFileBytes(dir.filePath("cli.DAT")));
    }
};

QTEST_MAIN(TestCliWindowE2e)
#include "tst_cli_window_e2e.moc"
