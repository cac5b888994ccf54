// The window against the radio emulator through a real pseudo-terminal: the port dialog, a
// read, a write, the band question and a radio that does not answer.

#include "app/channelgrid.h"
#include "app/channelsheet.h"
#include "app/mainwindow.h"
#include "common/accessiblecontrols.h"
#include "common/files.h"
#include "common/portholder.h"
#include "common/radioemulator.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowonradio.h"
#include "common/windowparts.h"
#include "common/windowtest.h"
#include "dialogs/comparewindow.h"
#include "dialogs/datafiledialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/portdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "i18n/celltexts.h"
#include "image/codec.h"
#include "link/portlock.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"
#include "storage/backups.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

const CellTexts English = CellTexts::forLanguage(Language::English);

} // namespace

class TestWindowE2e : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Radio> m_radio;
    std::unique_ptr<MainWindow> m_window;
    std::optional<ScriptedUser> m_user;

    // The emulator with the given options, then the window in English, whose only port slot
    // beside a missing device is the emulator's terminal.
    MainWindow &start(const QStringList &radioOptions, const QString &otherPorts = "/dev/qv540-missing")
    {
        return startTimed(radioOptions, ticksFor(radioOptions), otherPorts);
    }

    // The same with the session driver's ticks given.
    MainWindow &startTimed(const QStringList &radioOptions, SessionDriver::Ticks ticks,
                           const QString &otherPorts = "/dev/qv540-missing")
    {
        m_radio = std::make_unique<Radio>();
        m_window = startWindowOnRadio(*m_radio, radioOptions, m_dir->path(), m_user->desktop, ticks, otherPorts);
        [&] { QVERIFY(m_window); }();
        return *m_window;
    }

    // The emulator behind a link standing for a cable, the link the window's only further port:
    // the cable's path, once the window has found its port there.
    QString startOnCable()
    {
        const QString cable = m_dir->filePath("cable");
        m_radio = std::make_unique<Radio>();
        [&] {
            QVERIFY(m_radio->start({"--unpaced"}));
            QVERIFY(QFile::link(m_radio->device(), cable));
        }();
        m_user->desktop.sessionTicks = ticksFor({"--unpaced"});
        qputenv(PortSlots::EnvironmentVariable, cable.toLocal8Bit());
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x00\x01", 3), m_user->desktop);
        [&] { QTRY_COMPARE(w().portDevice(), cable); }(); // once the first frame is shown
        return cable;
    }

    template <class T>
    T *find(const char *name)
    {
        return findPart<T>(m_window.get(), name);
    }
    QComboBox *combo(const char *name) { return find<QComboBox>(name); }
    QAction *action(const char *name) { return find<QAction>(name); }
    QTableView *table() { return m_window->channelGrid().view(); }
    MainWindow &w() { return *m_window; }
    void clickToolbar(const char *actionName) { clickToolbarButton(m_window.get(), actionName); }

    QString cell(int row, int column) { return m_window->channelGrid().text(row, column); }

    // The session has ended and the commands are back.
    void waitUntilIdle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(find<QToolBar>("Toolbar1")->isEnabled() && action("mnureadFre")->isEnabled(), 15000);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_user.emplace();
    }

    void cleanup()
    {
        m_window.reset();
        m_radio.reset();
        m_user.reset();
    }

    void portDialog()
    {
        // A long device path is shortened on its button; the tooltip has it whole.
        const QString longPath = "/tmp/a folder of the radio emulator, far too long for a button/radio";
        MainWindow &w = start({"--unpaced"}, "/dev/qv540-missing:" + longPath);
        // The first usable slot, found after the first frame and let go.
        QTRY_COMPARE(w.portDevice(), m_radio->device());
        QCOMPARE(w.portSlot(), 1);
        QVERIFY(!w.session().isPortOpen());

        QStringList labels, tooltips;
        QList<bool> enabled;
        int dialogWidth = 0;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<PortDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (int slot = 1; slot <= PortSlots::Count; ++slot) {
                QRadioButton *button = dialog->portButton(slot);
                labels << button->text();
                tooltips << button->toolTip();
                enabled << button->isEnabled();
            }
            dialogWidth = dialog->sizeHint().width();
            auto *close = findPart<QPushButton>(dialog, "Command1");
            QCOMPARE(close->text(), QString("Close"));
            QVERIFY(close->isDefault());
            QTest::keyClick(dialog, Qt::Key_Return); // Enter presses Close
            QVERIFY(!dialog->isVisible());
        });
        action("mnucom")->trigger();
        QCOMPARE(labels.size(), 20);
        QCOMPARE(labels[0], "COM1 " + m_radio->device().mid(5));
        QVERIFY(labels[1].startsWith("COM2 "));
        QVERIFY(tooltips[1].startsWith("/dev/qv540-missing: ")); // and why it cannot be opened
        QVERIFY2(labels[2].startsWith("COM3 ") && labels[2].contains(QChar(0x2026)) && labels[2].endsWith("radio"),
                 qPrintable(labels[2]));
        QVERIFY(tooltips[2].startsWith(longPath + ": "));
        QCOMPARE(labels[3], QString("COM4"));
        QCOMPARE(enabled.mid(0, 4), (QList<bool> {true, false, false, false}));
        QVERIFY(dialogWidth < w.width());
        QCOMPARE(w.portDevice(), m_radio->device());
        QVERIFY(!w.session().isPortOpen()); // the dialog checked it and let it go
    }

    // While open, the dialog follows plugging: a cable appearing under a name of QV540_PORTS makes
    // its slot usable within a second or two, and pulling it greys the slot again; the choice and
    // the port in use stay as they are.
    void portDialogFollowsPlugging()
    {
        const QString cable = m_dir->filePath("cable");
        MainWindow &w = start({"--unpaced"}, cable); // slot 1: the radio, chosen; slot 2: the cable, absent
        QTRY_COMPARE(w.portDevice(), m_radio->device());
        PortDialog dialog(w.session(), m_user->desktop, w.portSlot(), w.language(), &w);
        dialog.show();
        QVERIFY(!dialog.portButton(2)->isEnabled());
        Radio second;
        QVERIFY(second.start({"--unpaced"}));
        QVERIFY(QFile::link(second.device(), cable));
        QTRY_VERIFY_WITH_TIMEOUT(dialog.portButton(2)->isEnabled(), 3000);
        QCOMPARE(dialog.portButton(2)->toolTip(), cable);
        QVERIFY(dialog.portButton(1)->isEnabled());
        QCOMPARE(dialog.slot(), 1);
        QCOMPARE(dialog.openedDevice(), m_radio->device());
        QVERIFY(QFile::remove(cable));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.portButton(2)->isEnabled(), 3000);
        QVERIFY(dialog.portButton(1)->isEnabled());
        QVERIFY(!w.session().isPortOpen());
    }

    // "Find the radio" tries each usable slot with the handshake alone and chooses the one where
    // the radio answers; a silent port says nothing to the user on the way, a held one is named.
    void portDialogFindsTheRadio()
    {
        Radio silent;
        QVERIFY(silent.start({"--silent-after", "0"}));
        MainWindow &w = start({"--unpaced"}); // slot 1: the radio
        QTRY_COMPARE(w.portDevice(), m_radio->device());
        qputenv(PortSlots::EnvironmentVariable, (silent.device() + ':' + m_radio->device()).toLocal8Bit());
        PortDialog dialog(w.session(), m_user->desktop, 1, w.language(), &w); // checks slot 1: the silent port
        dialog.show();
        QCOMPARE(dialog.openedDevice(), silent.device());
        QVERIFY(!w.session().isPortOpen());
        const NoticeRecorder notices(m_user->desktop);
        QTest::mouseClick(findPart<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
        QVERIFY(!dialog.portButton(2)->isEnabled()); // the slots wait for the search
        QTRY_COMPARE_WITH_TIMEOUT(dialog.slot(), 2, 10000);
        QVERIFY(dialog.portButton(2)->isChecked());
        QCOMPARE(dialog.openedDevice(), m_radio->device());
        QVERIFY(!w.session().isPortOpen()); // found, and let go
        QCOMPARE(findPart<QLabel>(&dialog, "LabelFind")->text(),
                 "A QV-540 answered on COM2 (" + m_radio->device() + "); that port is chosen.");
        QCOMPARE(notices.recorded().first(), "Trying COM1 (" + silent.device() + ")…");
        QVERIFY(m_user->messages.isEmpty());
        QVERIFY(find<QLabel>("Label")->isHidden()); // the window's status line showed nothing

        // The radio's port held by another program: skipped, named, and no radio found.
        QSerialPort held(m_radio->device());
        QVERIFY(held.open(QIODevice::ReadWrite));
        PortDialog again(w.session(), m_user->desktop, 1, w.language(), &w);
        QTest::mouseClick(findPart<QPushButton>(&again, "Command2"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(findPart<QPushButton>(&again, "Command2")->isEnabled(), 10000);
        const QStringList said = findPart<QLabel>(&again, "LabelFind")->text().split('\n');
        QCOMPARE(said.value(0), QString("No QV-540 answered on any port."));
        QVERIFY2(said.value(1).startsWith("Skipped COM2: ") && said.value(1).contains("in use by"),
                 qPrintable(said.value(1)));
        QCOMPARE(again.openedDevice(), silent.device()); // the port it checked before
        QVERIFY(!w.session().isPortOpen());
        qunsetenv(PortSlots::EnvironmentVariable);
    }

    // A result of three lines, no radio and two ports held by another program, is shown whole:
    // the dialog grows to it, so that what holds each port can be read.
    void portDialogShowsTheWholeResult()
    {
        Radio second;
        QVERIFY(second.start({"--unpaced"}));
        MainWindow &w = start({"--unpaced"});
        QTRY_COMPARE(w.portDevice(), m_radio->device());
        qputenv(PortSlots::EnvironmentVariable, (m_radio->device() + ':' + second.device()).toLocal8Bit());
        QSerialPort first(m_radio->device()), other(second.device());
        QVERIFY(first.open(QIODevice::ReadWrite));
        QVERIFY(other.open(QIODevice::ReadWrite));
        PortDialog dialog(w.session(), m_user->desktop, 1, w.language(), &w);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(findPart<QPushButton>(&dialog, "Command2"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(findPart<QPushButton>(&dialog, "Command2")->isEnabled(), 10000);
        const QLabel *result = findPart<QLabel>(&dialog, "LabelFind");
        QCOMPARE(result->text().count('\n'), 2);
        QTRY_VERIFY2(
            result->heightForWidth(result->width()) <= result->height(),
            qPrintable(QString("%1 of %2").arg(result->height()).arg(result->heightForWidth(result->width()))));
        QVERIFY(dialog.rect().contains(result->geometry()));
        qunsetenv(PortSlots::EnvironmentVariable);
    }

    // A slot's tooltip says what its adapter is, so that two adapters can be told apart.
    void portDialogDescribesAdapters()
    {
        MainWindow &w = start({"--unpaced"});
        m_user->desktop.machine.devices = [] {
            return QList<PortSlots::Device> {{"ttyUSB7",
                                              "/dev/qv540-unplugged-usb",
                                              true,
                                              {"QinHeng Electronics", "USB Serial", std::pair(0x1a86, 0x7523)}}};
        };
        PortDialog dialog(w.session(), m_user->desktop, w.portSlot(), w.language(), &w);
        const QStringList tooltip = dialog.portButton(1)->toolTip().split('\n');
        QCOMPARE(tooltip.size(), 2);
        QVERIFY2(tooltip[0].startsWith("/dev/qv540-unplugged-usb: "),
                 qPrintable(tooltip[0])); // and why it does not open
        QCOMPARE(tooltip[1], QString("QinHeng Electronics USB Serial, USB 1a86:7523, WCH CH340/CH341 chip"));
        QCOMPARE(dialog.portButton(2)->toolTip(), m_radio->device());  // a terminal: nothing to say of it
        QVERIFY(findPart<QLabel>(&dialog, "LabelBrltty")->isHidden()); // an adapter is present

        // No adapter, and brltty runs: the dialog says it may have taken the adapter.
        m_user->desktop.machine.devices = [] { return QList<PortSlots::Device>(); };
        m_user->desktop.machine.programs = [] { return QStringList {"systemd", "brltty"}; };
        PortDialog hinted(w.session(), m_user->desktop, w.portSlot(), w.language(), &w);
        QVERIFY(!findPart<QLabel>(&hinted, "LabelBrltty")->isHidden());
        QVERIFY(findPart<QLabel>(&hinted, "LabelBrltty")
                    ->text()
                    .startsWith("No USB serial adapter is present, and brltty"));
    }

    void readFillsTheWindow()
    {
        const EditorState radio = threeChannels136To174();
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(radio)));
        start({"--memory", memory}); // paced as a real radio
        const NoticeRecorder notices(m_user->desktop);
        clickToolbar("mnureadFre");
        QVERIFY(!find<QToolBar>("Toolbar1")->isEnabled());
        QVERIFY(!table()->isEnabled());
        QCOMPARE(find<QLabel>("Label")->text(), QString("Is communication, please later……"));
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Read frequency success!"), 10000);
        QVERIFY(table()->isEnabled()); // the table is back at once; the commands after the result showed
        QVERIFY(!find<QToolBar>("Toolbar1")->isEnabled());
        waitUntilIdle();
        QVERIFY(!find<QLabel>("Label")->isVisible());
        QVERIFY(m_user->messages.isEmpty()); // no band question, no error

        for (int row = 1; row <= 16; ++row)
            for (int column = 1; column <= 8; ++column)
                QCOMPARE(cell(row, column), cellText(radio, row, column, English));
        QCOMPARE(combo("Combo1")->currentIndex(), 5);
        QCOMPARE(combo("Combo3")->currentIndex(), 7);
        QCOMPARE(combo("Combo9")->currentIndex(), 9);
        QCOMPARE(combo("Combo7")->currentIndex(), 0);
        QVERIFY(table()->isEnabled());
        // A screen reader hears the status line, and the focus is back on the grid's cell.
        QCOMPARE(notices.recorded(), (QStringList {"Is communication, please later……", "Read frequency success!"}));
        QCOMPARE(QApplication::focusWidget(), table());
    }

    // After a session, keys go on in the grid: Down, Tab and Return move the current cell and
    // open its editor, and nothing of what was read or shown changes. During the session the
    // band list is greyed with the grid: keys meant for it change nothing.
    void keysAfterASession_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("radio");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("bandTriedDuringTheSession");
        QTest::addColumn<bool>("fromTheFile"); // what is shown still came from the file opened
        QTest::newRow("read") << QStringList {"--unpaced"} << false << false << false;
        QTest::newRow("failed read") << QStringList {"--silent-after", "3"} << false << false << true;
        QTest::newRow("band tried during a read") << QStringList {} << false << true << false;
        QTest::newRow("write refused at the band question") << QStringList {"--unpaced", "--band", "0"} << true << false << true;
        // clang-format on
    }
    void keysAfterASession()
    {
        QFETCH(QStringList, radio);
        QFETCH(bool, write);
        QFETCH(bool, bandTriedDuringTheSession);
        QFETCH(bool, fromTheFile);
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        MainWindow &w = start(radio + QStringList {"--memory", memory});
        QVERIFY(w.openDataFile(memory)); // three channels in band 5
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_user->answers << MessageAnswer::No; // the band question of a write
        const NoticeRecorder notices(m_user->desktop);
        QTest::keyClick(&w, write ? Qt::Key_W : Qt::Key_R, Qt::ControlModifier);
        if (bandTriedDuringTheSession) {
            QVERIFY(!combo("Combo1")->isEnabled());
            QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier); // the way into the band frame is shut
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
                QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(m_user->messages.isEmpty());
        }
        waitUntilIdle();
        // Declining the band question is said: nothing went to the radio.
        QCOMPARE(notices.recorded().contains(Messages::NothingWritten.text(w.language())), write);
        const EditorState shown = w.state();
        QCOMPARE(shown.channel(2)->rx.text(), QString("150.00000"));
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return})
            QTest::keyClick(w.focusWidget(), key);
        QCOMPARE(w.state(), shown);
        QCOMPARE(combo("Combo1")->currentIndex(), 5);
        QCOMPARE(w.channelGrid().currentChannel(), 2);
        QCOMPARE(w.channelGrid().currentField(), 2);
        QCOMPARE(w.channelGrid().openEditorWidget(), w.channelGrid().toneEditor());
        // A read's channels came from no file: the title and the sheet say so.
        QCOMPARE(w.windowTitle(), fromTheFile ? "Lumeo-" + memory : QString("QV-540 Radio Software V1.20"));
        QCOMPARE(w.channelSheet().facts.value(0).second, fromTheFile ? memory : QString("not saved to a file"));
    }

    // A radio on another band than its channels: they are read as they are, and marked.
    void readMarksChannelsOutsideTheBand()
    {
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174()))); // channels of 136-174MHz
        start({"--unpaced", "--memory", memory, "--band", "0"});
        action("mnureadFre")->trigger();
        waitUntilIdle();
        QCOMPARE(combo("Combo1")->currentIndex(), 0);
        QCOMPARE(cell(1, 1), QString("145.02500"));
        QCOMPARE(m_window->channelGrid().toolTip(1, 1), QString("Beyond the frequency range: 400-500MHz"));
        QCOMPARE(m_window->channelGrid().toolTip(3, 3), QString()); // no TX frequency: nothing to mark
    }

    // A read replaces the editor: unsaved changes are offered for saving first.
    void readAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<QStringList>("radio");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("read");  // the radio's channels replace the typed one
        QTest::addColumn<bool>("saved"); // the typed channel went to a file first
        QTest::newRow("yes") << QStringList {"--unpaced"} << MessageAnswer::Yes << true << true;
        QTest::newRow("no") << QStringList {"--unpaced"} << MessageAnswer::No << true << false;
        QTest::newRow("cancel") << QStringList {"--unpaced"} << MessageAnswer::Cancel << false << false;
        QTest::newRow("no, radio silent") << QStringList {"--silent-after", "0"} << MessageAnswer::No << false << false;
    }
    void readAsksAboutUnsavedChanges()
    {
        QFETCH(QStringList, radio);
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, read);
        QFETCH(bool, saved);
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        MainWindow &w = start(radio + QStringList {"--memory", memory});
        combo("Combo9")->setCurrentIndex(4); // an unsaved change
        const QString savePath = m_dir->filePath("before read.DAT");
        m_user->fileNames << savePath;
        m_user->answers << answer;
        action("mnureadFre")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].text, QString("The channel data or settings have changed. Save them?"));
        QCOMPARE(w.session().engine().isIdle(), answer == MessageAnswer::Cancel);
        waitUntilIdle();
        QCOMPARE(QFileInfo::exists(savePath), saved);
        QCOMPARE(combo("Combo9")->currentIndex(), read ? 9 : 4);
        m_user->answers << MessageAnswer::No; // closing asks only while the change is still unsaved
        const qsizetype asked = m_user->messages.size();
        QVERIFY(w.close());
        QCOMPARE(m_user->messages.size() - asked, read || saved ? 0 : 1);
    }

    // "Abort and quit?" is taken back when the read ends while it is open; the closing then goes
    // on as from an idle window.
    void closingQuestionEndsWithTheRead()
    {
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        MainWindow &w = start({"--memory", memory}); // paced: the question is up while the read goes on
        action("mnureadFre")->trigger();
        m_user->whileOpen = [&](const MessageBoxRequest &request) {
            QVERIFY(request.withdrawal);
            QSignalSpy withdrawn(request.withdrawal, &MessageBoxWithdrawal::withdrawn);
            QVERIFY(withdrawn.wait(10000));
        };
        m_user->answers << MessageAnswer::No; // never given: the question is gone by then
        QVERIFY(w.close());
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(m_user->messages[0].text.startsWith("A session with the radio is running"));
        QCOMPARE(cell(1, 1), QString("145.02500")); // the read completed
        QCOMPARE(readFileBytes(m_dir->filePath("user/parameter")), QByteArray("\x00\x01\x01", 3));
    }

    // Values set in every dialog reach the radio with a write in debug mode (the calibration
    // block included, after the question naming it) and come back with a read; an open dialog
    // cannot confirm during the session, keeps a choice not yet confirmed through the read, and
    // shows what was read once its OK has said that the programming changed meanwhile.
    void dialogValuesSurviveWriteAndRead()
    {
        const QString memory = m_dir->filePath("radio.bin");
        QByteArray before = encodeImage(EditorState()).bytes() + memoryPattern(176, 7);
        before[371] = char(0x33); // calibration of its own, which the write replaces
        QVERIFY(writeFileBytes(memory, before));
        MainWindow &w = start({"--unpaced", "--memory", memory, "--save", memory});
        double now = 500;
        m_user->desktop.clock = [&now] { return now; };
        auto confirm = [](QDialog &dialog) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        };

        action("mnudtmf")->trigger();
        OptionsDialog &options = w.optionsDialog();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        for (int caption = 1; caption <= 3; ++caption, now += 1) // the debug mode's gesture
            QTest::mouseClick(options.unlockCaption(caption), Qt::LeftButton);
        findPart<QComboBox>(&options, "Combo13")->setCurrentIndex(91);
        findPart<QLineEdit>(&options, "Text5")->setText("250");
        confirm(options);
        action("Key_enactment")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w.keysDialog()));
        findPart<QComboBox>(&w.keysDialog(), "Combo1")->setCurrentIndex(6);
        confirm(w.keysDialog());
        action("mnusetin")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w.embeddedTextsDialog()));
        QTest::keyClicks(w.embeddedTextsDialog().focusWidget(), "Fleet 9");
        confirm(w.embeddedTextsDialog());
        action("mnudebug")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w.powerTuningDialog()));
        findPart<QSlider>(&w.powerTuningDialog(), "Slider1")->setValue(177);
        confirm(w.powerTuningDialog());
        action("mnutestfre")->trigger();
        auto &tests = w.testFrequencyDialog();
        QVERIFY(QTest::qWaitForWindowActive(&tests));
        QTest::keyClick(tests.table(), Qt::Key_Return);
        QTest::keyClicks(tests.focusWidget(), "446.00625");
        confirm(tests);
        const EditorState written = w.state();
        QCOMPARE(written.powerTuning1, 177);
        QCOMPARE(written.testFrequencyTable[0].tx, QString("446.00625"));

        m_user->answers << MessageAnswer::Yes; // the calibration values, named, go too
        clickToolbar("mnuwriteFre");
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Write frequency success!"), 10000);
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(m_user->messages[0].text.contains("177") && m_user->messages[0].text.contains("92"));
        waitUntilIdle();
        QTRY_COMPARE_WITH_TIMEOUT(readFileBytes(memory), memoryAfterWrite(before, encodeImage(written).bytes(), true),
                                  5000);

        action("mnudtmf")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        findPart<QComboBox>(&options, "Combo13")->setCurrentIndex(0); // not confirmed
        action("mnureadFre")->trigger();                              // nothing unsaved: the write counts as saved
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(!findPart<QPushButton>(&options, "Command1")->isEnabled());
        waitUntilIdle();
        QVERIFY(findPart<QPushButton>(&options, "Command1")->isEnabled());
        QCOMPARE(findPart<QComboBox>(&options, "Combo13")->currentText(), QString("Empty"));
        options.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        confirm(options);
        QCOMPARE(m_user->messages.size(), 2);
        QVERIFY(m_user->messages[1].text.contains("changed while it was open"));
        QCOMPARE(findPart<QComboBox>(&options, "Combo13")->currentText(), QString("5.00 S")); // as read
        QCOMPARE(findPart<QLineEdit>(&options, "Text5")->text(), QString("250"));
        const EditorState &read = w.state();
        QCOMPARE(read.keyFunction1, 6);
        QCOMPARE(read.embeddedTexts[0], QString("Fleet 9"));
        QCOMPARE(read.powerTuning1, 177);
        QCOMPARE(read.testFrequencyTable[0].rx, QString("446.00625"));
        QVERIFY(!w.document().isDebugUnlocked()); // a read locks the debug mode again
        QVERIFY(!action("Korvu")->isVisible());
    }

    void writeLeavesTheImageInTheRadio()
    {
        const QString saved = m_dir->filePath("after.bin");
        MainWindow &w = start({"--unpaced", "--save", saved});
        const QString file = m_dir->filePath("radio.DAT");
        EditorState programming = threeChannels136To174();
        programming.currentBand = 0;
        programming.channel(1)->rx = programming.channel(1)->tx = mhz(u"436.12500");
        programming.channel(2)->rx = programming.channel(2)->tx = mhz(u"445.00625");
        programming.channel(3)->rx = mhz(u"470.00000");
        QVERIFY(DataFile::write(file, encodeImage(programming)));
        QVERIFY(w.openDataFile(file));
        clickToolbar("mnuwriteFre");
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Write frequency success!"), 10000);
        QVERIFY(m_user->messages.isEmpty());
        waitUntilIdle();
        w.session().closePort();
        QVERIFY(m_radio->stop());

        const QByteArray after = readFileBytes(saved);
        const QByteArray image = encodeImage(w.state()).bytes();
        QCOMPARE(after.size(), 1024);
        QCOMPARE(addressRange(after, 0x0010, 0x017F), addressRange(image, 0x0010, 0x017F));
        QCOMPARE(addressRange(after, 0x01B8, 0x01C7), addressRange(image, 0x01B8, 0x01C7));
        QCOMPARE(addressRange(after, 0x0200, 0x035F), addressRange(image, 0x0200, 0x035F));
    }

    // The radio holds band 0, the window band 5: the write asks, and No leaves the radio as it was.
    void bandQuestionNo()
    {
        const QString saved = m_dir->filePath("after.bin");
        const QByteArray before = encodeImage(EditorState()).bytes() + QByteArray(176, '\xFF');
        QVERIFY(writeFileBytes(m_dir->filePath("before.bin"), before));
        MainWindow &w = start({"--unpaced", "--memory", m_dir->filePath("before.bin"), "--save", saved});
        const QString file = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(file, encodeImage(threeChannels136To174())));
        QVERIFY(w.openDataFile(file));
        m_user->answers << MessageAnswer::No;
        clickToolbar("mnuwriteFre");
        QTRY_COMPARE_WITH_TIMEOUT(m_user->messages.size(), 1, 5000);
        QCOMPARE(m_user->messages[0].text, QString("Frequency band with discrepancies, do you wish to continue?"));
        QCOMPARE(m_user->messages[0].buttons, (QStringList {"Yes", "No"}));
        QTRY_COMPARE(find<QLabel>("Label")->text(), m_user->messages[0].text);
        waitUntilIdle();
        QCOMPARE(m_user->messages.size(), 1); // no error follows
        w.session().closePort();
        QVERIFY(m_radio->stop());
        QCOMPARE(readFileBytes(saved), before);
    }

    // An edit still open when Write is clicked is written; the lock holds during and after a
    // session.
    void openEditIsWrittenAndLockSurvives()
    {
        const QString saved = m_dir->filePath("after.bin");
        MainWindow &w = start({"--unpaced", "--save", saved});
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, m_window->channelGrid().cellRect(1, 1).center());
        QTest::keyClicks(QApplication::focusWidget(), "436.125"); // no Enter: the editor stays open
        clickToolbar("mnuwriteFre");
        // The band, the table and the settings hold still during a session.
        QVERIFY(!find<QGroupBox>("Frame1")->isEnabled() && !table()->isEnabled()
                && !find<QGroupBox>("Frame2")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Write frequency success!"), 10000);
        waitUntilIdle();
        QCOMPARE(cell(1, 1), QString("436.12500"));

        action("mnulock")->trigger();
        clickToolbar("mnureadFre");
        // The lock keeps the band selector closed during a session too.
        QVERIFY(!find<QGroupBox>("Frame1")->isEnabled() && !table()->isEnabled()
                && !find<QGroupBox>("Frame2")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Read frequency success!"), 10000);
        waitUntilIdle();
        QVERIFY(!find<QGroupBox>("Frame1")->isEnabled() && !table()->isEnabled()
                && !find<QGroupBox>("Frame2")->isEnabled());

        w.session().closePort();
        QVERIFY(m_radio->stop());
        QCOMPARE(addressRange(readFileBytes(saved), 0x0010, 0x0013), QByteArray::fromHex("00256143"));
    }

    // Compare reads the radio into an image of its own: under the lock, with an unsaved edit, it
    // asks nothing and changes nothing of the programming, its history, title or backups; it lists
    // what a write would change, and Write there writes it. A silent radio reports as a read does.
    void compareWithTheRadio()
    {
        const QString data = m_dir->filePath("data");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        MainWindow &w = start({"--unpaced", "--memory", memory});
        QVERIFY(w.openDataFile(memory));
        combo("Combo9")->setCurrentIndex(4); // squelch: an unsaved change
        m_window->channelGrid().setCurrentCell(2, 1);
        QTest::keyClick(table(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), "150.5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        action("mnulock")->trigger();
        const EditorState before = w.state();
        const QString title = w.windowTitle();
        const bool undoable = w.document().canUndo();

        const NoticeRecorder notices(m_user->desktop);
        action("mnuCompare")->trigger();
        CompareWindow &compare = w.compareWindow();
        QTRY_VERIFY_WITH_TIMEOUT(compare.isVisible(), 10000);
        waitUntilIdle();
        QCOMPARE(compare.windowTitle(), QString("Compare")); // the program's own window, in its language
        QTreeWidget *list = compare.list();
        QCOMPARE(list->topLevelItemCount(), 2);
        auto row = [&](int index) {
            QTreeWidgetItem *item = list->topLevelItem(index);
            return QStringList {item->text(0), item->text(1), item->text(2)};
        };
        QCOMPARE(row(0), (QStringList {"Channel 2 RX frequency", "150.50000", "150.00000"}));
        QCOMPARE(row(1), (QStringList {"Squelch Grade", "4 Group", "9 Group"}));
        QCOMPARE(list->headerItem()->text(2), QString("Radio"));
        QVERIFY(m_user->messages.isEmpty()); // no unsaved-changes question
        QCOMPARE(w.state(), before);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(w.document().canUndo(), undoable);
        QVERIFY(w.document().isLocked());
        QVERIFY(Backups::list(Backups::folder()).isEmpty());

        QTest::mouseClick(findPart<QPushButton>(&compare, "Command1"), Qt::LeftButton); // Write
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Write frequency success!"), 10000);
        waitUntilIdle();
        action("mnuCompare")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(compare.sameLine()->isVisible(), 10000);
        QCOMPARE(compare.sameLine()->text(), QString("No differences."));
        waitUntilIdle();
        // What a screen reader hears: each session's status, and each comparison's count.
        QCOMPARE(notices.recorded().filter("differences"), (QStringList {"2 differences.", "No differences."}));
        QVERIFY(notices.recorded().contains("Write frequency success!"));
        QTest::keyClick(compare.focusWidget(), Qt::Key_Escape);
        QVERIFY(!compare.isVisible());
        qunsetenv("XDG_DATA_HOME");

        w.session().closePort();
        QVERIFY(m_radio->stop());
        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--silent-after", "0"}));
        QVERIFY(w.session().openPort(m_radio->device()));
        action("mnuCompare")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_user->messages.size(), 1, 6000);
        QVERIFY(m_user->messages[0].text.startsWith("Communication error"));
        waitUntilIdle();
        QVERIFY(!compare.isVisible());
        QCOMPARE(w.state(), before);
    }

    // The program's own timing: the time-out comes about three seconds after the command.
    void silentRadio()
    {
        startTimed({"--silent-after", "0"}, SessionDriver::Ticks {});
        QElapsedTimer clock;
        clock.start();
        action("mnureadFre")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_user->messages.size(), 1, 6000);
        QVERIFY(clock.elapsed() >= 2500);
        QCOMPARE(m_user->messages[0].text,
                 QString("Communication error, please check the intercom model, fault, "
                         "attachment and computer serial choice!"));
        QCOMPARE(m_user->messages[0].style.icon, MessageIcon::Critical);
        waitUntilIdle();
        QVERIFY(!find<QLabel>("Label")->isVisible());
        QVERIFY(!find<QProgressBar>("ProgressBar1")->isVisible());
        QVERIFY(table()->isEnabled());
    }

    // The status line speaks the language in force: at once after a switch during a session, and
    // from the start of a new session after a switch, even with the same status as before.
    void statusFollowsTheLanguage()
    {
        start({"--silent-after", "0"}); // English
        QLabel *status = find<QLabel>("Label");
        action("mnureadFre")->trigger();
        QCOMPARE(status->text(), QString("Is communication, please later……"));
        action("mnuChineseJ")->trigger();
        QCOMPARE(status->text(), QString("正在通信,请稍后……"));
        QTRY_COMPARE_WITH_TIMEOUT(m_user->messages.size(), 1, 6000); // the time-out
        QCOMPARE(m_user->messages[0].buttons, QStringList {"确定"});
        waitUntilIdle();
        action("mnuChineseF")->trigger();
        action("mnureadFre")->trigger();
        QCOMPARE(status->text(), QString("正在通信,請稍後……"));
        w().session().abort();
        waitUntilIdle();
    }

    // A read keeps a backup, the data file that Save then writes; one that cannot be kept says so
    // on the status line and fails nothing.
    void readKeepsABackup()
    {
        const QString data = m_dir->filePath("data");
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
        const QString memory = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(memory, encodeImage(threeChannels136To174())));
        MainWindow &w = start({"--unpaced", "--memory", memory});
        action("mnureadFre")->trigger();
        waitUntilIdle();
        const QStringList backups = Backups::list(Backups::folder());
        QCOMPARE(backups.size(), 1);
        m_user->fileNames << m_dir->filePath("saved.DAT");
        action("mnuAssave")->trigger();
        QCOMPARE(readFileBytes(backups.first()), readFileBytes(m_dir->filePath("saved.DAT")));
        QVERIFY(!w.statusBar()->isVisible());

        QVERIFY(QDir(data).removeRecursively() && writeFileBytes(data, "in the way"));
        action("mnureadFre")->trigger();
        waitUntilIdle();
        qunsetenv("XDG_DATA_HOME");
        QVERIFY(w.statusBar()->isVisible());
        QVERIFY(w.statusBar()->currentMessage().startsWith("Read complete, but no backup of it could be kept: "));
        QCOMPARE(cell(1, 1), QString("145.02500"));
        QVERIFY(m_user->messages.isEmpty());
        // The notice goes as its time runs out (which clears the message), and so does the bar.
        w.statusBar()->clearMessage();
        QVERIFY(!w.statusBar()->isVisible());
    }

    // Every fault of the emulator (emulatorFaults()), early and in the middle of a read and of a
    // write; replies in pieces still succeed.
    void radioFaults_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<bool>("fails");
        for (bool write : {false, true}) {
            const char *verb = write ? "write" : "read";
            for (const RadioFault &mode : emulatorFaults())
                if (!write || !mode.readOnly)
                    QTest::addRow("%s, %s", verb, mode.name) << write << mode.options << true;
            QTest::addRow("%s, replies in pieces", verb) << write << QStringList {"--split", "3"} << false;
        }
    }

    // A failed session shows the communication error, tells the radio to leave programming mode
    // and gives the window back as it was: channels, settings and dialog tables (the whole editor
    // state), and the changes not yet saved still unsaved.
    void radioFaults()
    {
        QFETCH(bool, write);
        QFETCH(QStringList, fault);
        QFETCH(bool, fails);
        const QString log = m_dir->filePath("radio.log");
        MainWindow &w = start(QStringList {"--unpaced", "--band", "5", "--log", log} + fault);
        const QString file = m_dir->filePath("radio.DAT");
        QVERIFY(DataFile::write(file, encodeImage(threeChannels136To174())));
        QVERIFY(w.openDataFile(file));
        combo("Combo9")->setCurrentIndex(4); // a change not yet saved
        const EditorState before = w.state();
        if (!write)
            m_user->answers << MessageAnswer::No; // the read may replace it unsaved
        clickToolbar(write ? "mnuwriteFre" : "mnureadFre");
        waitUntilIdle();
        QTRY_COMPARE_WITH_TIMEOUT(framesFromProgram(log).value(framesFromProgram(log).size() - 1), QString("45"), 2000);
        QCOMPARE(framesFromProgram(log).count("45"), 1);
        if (!fails) {
            QCOMPARE(m_user->messages.size(), write ? 0 : 1);
            QCOMPARE(w.state() == before, write);
            return;
        }
        // After a write cut off once a block has gone out, the radio may hold some blocks new and
        // the rest old; before that it holds what it held.
        const bool blockSent = write && writeBlockSent(log);
        QCOMPARE(m_user->messages.last().text,
                 QString("Communication error, please check the intercom model, fault, "
                         "attachment and computer serial choice!")
                     + (blockSent ? "\nThe radio may now hold part of the new programming and "
                                    "part of the old: write it again before use."
                                  : ""));
        QVERIFY(w.state() == before);
        QCOMPARE(combo("Combo9")->currentIndex(), 4);
        QCOMPARE(cell(1, 1), QString("145.02500"));
        QVERIFY(action("mnuwriteFre")->isEnabled() && find<QGroupBox>("Frame2")->isEnabled() && table()->isEnabled());
        QVERIFY(!find<QLabel>("Label")->isVisible() && !find<QProgressBar>("ProgressBar1")->isVisible());
        m_user->answers << MessageAnswer::Cancel;
        QVERIFY(!w.close()); // the change is still unsaved: closing asks
        QCOMPARE(m_user->messages.last().text, QString("The channel data or settings have changed. Save them?"));
    }

    // The port is opened once the window's first frame is on the screen; a read or write given
    // before then opens it first and goes on, never saying that no port is open.
    void sessionBeforeTheFirstFrame_data()
    {
        // clang-format off
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::newRow("read") << "mnureadFre" << "Read frequency success!";
        QTest::newRow("write") << "mnuwriteFre" << "Write frequency success!";
        // clang-format on
    }
    void sessionBeforeTheFirstFrame()
    {
        QFETCH(QString, command);
        QFETCH(QString, result);
        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--unpaced"}));
        qputenv(PortSlots::EnvironmentVariable, m_radio->device().toLocal8Bit());
        writeFileBytes(m_dir->filePath("parameter"), QByteArray("\x00\x00\x01", 3));
        m_window =
            std::make_unique<MainWindow>(SettingsFile::locate(m_dir->path(), m_dir->filePath("user")), m_user->desktop);
        QVERIFY(w().portDevice().isEmpty()); // not shown yet: no port found
        action(command.toLatin1())->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), result, 10000);
        QVERIFY(m_user->messages.isEmpty());
        QCOMPARE(w().portDevice(), m_radio->device());
    }

    // The port follows the cable: a cable pulled and plugged back under the same name is opened
    // again by the next session, without the port dialog; while it is away the message names
    // the slot and the device.
    void cablePulledAndPluggedBack()
    {
        const QString cable = startOnCable();
        if (QTest::currentTestFailed())
            return;

        QVERIFY(QFile::remove(cable)); // pulled
        QVERIFY(m_radio->stop());
        action("mnureadFre")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].text,
                 "The communication port COM1 (" + cable
                     + ") is not there: the cable may be unplugged. Plug it in and try again, or choose another "
                       "port in the menu 'Communication port'.");

        m_radio = std::make_unique<Radio>(); // plugged back
        QVERIFY(m_radio->start({"--unpaced"}));
        QVERIFY(QFile::link(m_radio->device(), cable));
        action("mnureadFre")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Read frequency success!"), 10000);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(w().session().link().device(), cable);
    }

    // The port held by another program (a terminal program, for a minute), since after start-up
    // or from before it, when no port could be taken: the message names the holder, as the port
    // dialog does, and its lock stays.
    void portHeldByAnotherProgram_data()
    {
        QTest::addColumn<bool>("fromStart");
        QTest::newRow("after start-up") << false;
        QTest::newRow("from before start-up") << true;
    }
    void portHeldByAnotherProgram()
    {
        QFETCH(bool, fromStart);
        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--unpaced"}));
        qputenv(PortSlots::EnvironmentVariable, m_radio->device().toLocal8Bit());
        PortHolder holder;
        QVERIFY(holder.isRunning());
        const QString lock = PortLock::pathOf(m_radio->device());
        const QByteArray contents = QByteArray::number(holder.process()).rightJustified(10) + '\n';
        if (fromStart)
            QVERIFY(holder.lock(lock, contents));
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x00\x01", 3), m_user->desktop);
        if (fromStart) {
            QTest::qWait(100); // the first frame's probe finds no port it may take
        } else {
            QTRY_COMPARE(w().portDevice(), m_radio->device()); // found, and let go: another program may take it
            QVERIFY(holder.lock(lock, contents));
        }

        action("mnureadFre")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        const QString said = m_user->messages[0].text;
        QVERIFY2(said.startsWith("The communication port COM")
                     && said.endsWith(" (" + m_radio->device()
                                      + ") cannot be opened: Permission error while locking the device: the port is "
                                        "in use by sleep (process "
                                      + QString::number(holder.process()) + ")."),
                 qPrintable(said));
        QVERIFY(!w().session().isPortOpen());
        QCOMPARE(readFileBytes(lock), contents);
    }

    void cableGoesWhileAQuestionIsOpen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("result"); // once the cable is back
        QTest::addColumn<bool>("back");
        for (const bool back : {false, true}) {
            const char *when = back ? "gone and back" : "gone";
            QTest::addRow("Read, %s", when) << "mnureadFre"
                                            << "Save them?"
                                            << "Read frequency success!" << back;
            QTest::addRow("debug-mode Write, %s", when) << "mnuwriteFre"
                                                        << "Debug mode: also write"
                                                        << "Write frequency success!" << back;
        }
    }

    // The cable pulled (and maybe plugged back) while a command's question is open: once answered,
    // the command opens the port again or says why it cannot, as a command given then would.
    void cableGoesWhileAQuestionIsOpen()
    {
        QFETCH(QString, command);
        QFETCH(QString, question);
        QFETCH(QString, result);
        QFETCH(bool, back);
        const QString cable = startOnCable();
        if (QTest::currentTestFailed())
            return;
        if (command == "mnureadFre")
            combo("Combo9")->setCurrentIndex(4); // a change not yet saved
        else
            w().document().setDebugUnlocked(true);

        m_user->whileOpen = [&](const MessageBoxRequest &request) {
            if (!request.text.contains(question))
                return;
            QVERIFY(!w().session().isPortOpen()); // not held while the question stands
            QVERIFY(QFile::remove(cable));        // pulled
            m_radio->kill();
            if (!back)
                return;
            m_radio = std::make_unique<Radio>(); // plugged back
            QVERIFY(m_radio->start({"--unpaced"}));
            QVERIFY(QFile::link(m_radio->device(), cable));
        };
        m_user->answers << MessageAnswer::No; // not saved; no calibration
        action(command.toLatin1())->trigger();
        if (back) {
            QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), result, 10000);
            QCOMPARE(m_user->messages.size(), 1);
            return;
        }
        QCOMPARE(m_user->messages.size(), 2);
        QCOMPARE(m_user->messages[1].text,
                 "The communication port COM1 (" + cable
                     + ") is not there: the cable may be unplugged. Plug it in and try again, or choose another "
                       "port in the menu 'Communication port'.");
        QVERIFY(w().session().engine().isIdle());
    }

    // A cable plugged in after start-up is found by the first session; with no port at all the
    // message asks for the port dialog, as before any port was chosen.
    void cablePluggedInAfterStart()
    {
        const QString cable = m_dir->filePath("cable");
        m_user->desktop.sessionTicks = ticksFor({"--unpaced"});
        qputenv(PortSlots::EnvironmentVariable, cable.toLocal8Bit());
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x00\x01", 3), m_user->desktop);
        QTest::qWait(100); // the first frame's probe finds nothing
        action("mnuwriteFre")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(m_user->messages[0].text.startsWith("Communication port not open"));
        QVERIFY(find<QToolBar>("Toolbar1")->isEnabled());

        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--unpaced"}));
        QVERIFY(QFile::link(m_radio->device(), cable));
        action("mnureadFre")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Read frequency success!"), 10000);
        QCOMPARE(m_user->messages.size(), 1);
    }

    // The device where a radio answered is remembered beside the settings: after the cables
    // were plugged anew, the next start opens it under its new number, never the device that
    // took its old one.
    void theRememberedDeviceAcrossRuns()
    {
        Radio other;
        QVERIFY(other.start({"--unpaced"}));
        m_radio = std::make_unique<Radio>();
        QVERIFY(m_radio->start({"--unpaced"}));
        qputenv(PortSlots::EnvironmentVariable, m_radio->device().toLocal8Bit());
        m_user->desktop.sessionTicks = ticksFor({"--unpaced"});
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x00\x01", 3), m_user->desktop);
        action("mnureadFre")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(find<QLabel>("Label")->text(), QString("Read frequency success!"), 10000);
        waitUntilIdle();
        QCOMPARE(w().portDevice(), m_radio->device());
        QCOMPARE(w().portSlot(), 1);
        QVERIFY(w().close());
        m_window.reset();

        qputenv(PortSlots::EnvironmentVariable, (other.device() + ':' + m_radio->device()).toLocal8Bit());
        m_window = startWindow(m_dir->path(), {}, m_user->desktop); // the settings just saved: slot 1
        QTRY_COMPARE(w().portSlot(), 2);
        QCOMPARE(w().portDevice(), m_radio->device());
    }

    // The end frame sent when the window closes during a session reaches the radio, although the
    // window and its port go at once, as when the program ends.
    void closingDuringASessionSendsTheEndFrame()
    {
        const QString log = m_dir->filePath("radio.log");
        MainWindow &w = start({"--log", log}); // paced: the read still runs when the window closes
        action("mnureadFre")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(framesFromProgram(log).size() >= 4, 5000); // in the data phase
        m_user->answers << MessageAnswer::Yes;
        QVERIFY(w.close());
        m_window.reset();
        QTRY_COMPARE_WITH_TIMEOUT(framesFromProgram(log).value(framesFromProgram(log).size() - 1), QString("45"), 2000);
    }

    void closingDuringASessionAsks()
    {
        MainWindow &w = start({"--split", "1"});
        action("mnureadFre")->trigger();
        m_user->answers << MessageAnswer::No;
        QVERIFY(!w.close());
        QVERIFY(!w.session().engine().isIdle());
        m_user->answers << MessageAnswer::Yes;
        QVERIFY(w.close());
        QVERIFY(w.session().engine().isIdle());
        QVERIFY(m_user->messages[0].text.startsWith("A session with the radio is running"));
    }
};

QTEST_MAIN(TestWindowE2e)
#include "tst_window_e2e.moc"
